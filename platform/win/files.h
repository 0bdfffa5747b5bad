#pragma once
// Files and folders. Paths are this system's paths (see MapPath in
// paths.h for the program's Windows-style texts). Calls that can fail take
// an optional `error` that receives a sentence naming the path and the
// reason, e.g. "cannot open \"/x/y.bin\": No such file or directory".

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/win/atomic_file_writer.h"

namespace win {

struct FileAttributes {
  bool exists = false;
  bool is_directory = false;
  uint64_t size = 0;         // bytes, for a file
  std::time_t modified = 0;  // last modification, seconds since 1970
};

// Follows links. A missing path gives exists == false (not an error).
FileAttributes GetFileAttributes(const std::string& path);
// A file that is not a folder (devices count as files).
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// What a path names, links followed: nothing, a regular file, a folder, or
// something else (a device, pipe or socket).
enum class PathKind { Missing, RegularFile, Folder, Other };
PathKind KindOfPath(const std::string& path);

// True when `path` names a regular file (links followed) of at most
// `max_bytes` bytes. Otherwise `*reason` (when asked for) receives what the
// path is instead, as words that follow its name: "does not exist", "is a
// folder, not a file", "is not a regular file", "is larger than 4 MiB".
bool IsRegularFileWithin(const std::string& path, uint64_t max_bytes,
                         std::string* reason = nullptr);
// The whole of a regular file of at most `max_bytes` bytes. A folder,
// device, pipe or larger file is refused before anything is read (and a
// file that grows past the limit while it is read); `*error` then names the
// path and what it is. `*data` changes only on success.
bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::string* data,
                     std::string* error = nullptr);
bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::vector<uint8_t>* data,
                     std::string* error = nullptr);
// Why a read failed, for callers that word it in their own messages.
enum class ReadFailure {
  kNone,
  kMissing,
  kFolder,
  kNotRegular,
  kTooLarge,
  kCannotOpen,
  kCannotRead
};
struct FileReadError {
  ReadFailure kind = ReadFailure::kNone;
  int system_error = 0;  // errno of kMissing, kCannotOpen and kCannotRead
  std::string text;      // the sentence the calls above give
};
bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::string* data,
                     FileReadError* error);
// "4 MiB", "64 KiB", "100 bytes": a size limit as messages state it.
std::string SizeLimitText(uint64_t bytes);
// Whole files are written through atomic_file_writer.h (included above).
// The file a save of `path` replaces: a link at the path is followed along
// its chain of links to the end, so that the file it finally names is
// replaced and the links stay (the writer itself replaces a link at the
// path it is given, never follows it). A path that is no link is itself;
// a chain that ends at no file gives the path a new file would take. Empty,
// with `*error`, when the links loop (or the path is empty).
std::string SaveTargetOf(const std::string& path, std::string* error = nullptr);

// One folder level; its parent must exist. `*existed` (when asked for)
// tells a folder that was already there, which is a success.
bool CreateFolder(const std::string& path, bool* existed = nullptr, std::string* error = nullptr);
// The folder and its missing parents.
bool CreateFolders(const std::string& path, std::string* error = nullptr);

struct FolderEntry {
  std::string name;
  bool is_directory = false;
};
// The entries of a folder (without "." and ".."), sorted by name.
bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                std::string* error = nullptr);
// Names of the entries of `folder` that are files and match `pattern`
// ("*" any run of characters, "?" one character, case-sensitive), sorted.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Copies a regular file's bytes and permissions (atomically at the
// destination); with
// `fail_if_exists` an existing destination is an error and stays untouched.
bool CopyFile(const std::string& from, const std::string& to, bool fail_if_exists,
              std::string* error = nullptr);
// Flushes a folder's entries to the disk, so that a file made, renamed or
// removed in it stays so after a crash. An empty path is the current folder.
void SyncFolder(const std::string& folder);
// Renames within a file system, replacing an existing file; the folder of
// `to` is flushed, so that the rename survives a crash.
bool RenamePath(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace win
