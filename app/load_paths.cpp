#include "app/load_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/files.h"
#include "platform/win/paths.h"

AnsiString FolderPart(const AnsiString& path) {
  const std::string& text = path.str();
  const size_t slash = text.rfind('/');
  if (slash == std::string::npos) return AnsiString();
  return AnsiString(text.substr(0, slash));
}

AnsiString JoinPath(const AnsiString& folder, const AnsiString& name) {
  return folder + "/" + name;
}

uint32_t GetLongPathFileAttributes(const AnsiString& path) {
  struct stat info {};
  const std::string mapped = win::MapPath(path.str());
  if (path.IsEmpty() || stat(mapped.c_str(), &info) != 0) {
    if (errno == 0) errno = ENOENT;
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

AnsiString GetSystemErrorText(int code) {
  char text[256];
  // The GNU strerror_r returns its text, which may not be `text`.
  const char* message = strerror_r(code, text, sizeof text);
  return AnsiString(message);
}

bool ProgramFileExists(const AnsiString& path) {
  return !path.IsEmpty() && win::FileExists(win::MapPath(path.str()));
}

bool ProgramFolderExists(const AnsiString& path) {
  return !path.IsEmpty() && win::DirectoryExists(win::MapPath(path.str()));
}
