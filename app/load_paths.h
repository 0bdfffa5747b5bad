#pragma once
// Path pieces of the load code. The program's path texts split on "/"
// only (a "\" of a Windows text is mapped to "/" when a file is reached).

#include <cstdint>

#include "platform/vcl/ansi_string.h"

using vcl::AnsiString;

// Attributes of a missing file, as GetLongPathFileAttributes answers them.
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;

// The text before the last "/", or empty when there is none.
AnsiString FolderPart(const AnsiString& path);
// `folder` + "/" + `name`.
AnsiString JoinPath(const AnsiString& folder, const AnsiString& name);
// The attributes of a file or folder, all ones when it is missing (the
// system's error code is then in errno).
uint32_t GetLongPathFileAttributes(const AnsiString& path);
// The system's message for an error code.
AnsiString GetSystemErrorText(int code);
// A file (not a folder) exists at the program path.
bool ProgramFileExists(const AnsiString& path);
bool ProgramFolderExists(const AnsiString& path);
