/*
 * Answers questions about paths, reads and copies whole files, and makes, lists and renames
 * folders and files. Reads of each flavour end in ReadInto, which opens the file once, checks its
 * type and size on the open descriptor and then reads within the limit; CopyFile feeds the result
 * to AtomicFileWriter. Failures are mostly worded by Fail or SystemFailure from an errno that must
 * be captured before another call changes it.
 */
#include "platform/win/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/paths.h"

namespace win {

namespace {

// Returns false in all cases, so that a caller can report and leave in one statement. The errno
// comes in as an argument because building the text could change the global one.
bool Fail(std::string* error, const char* what, const std::string& path, int err) {
  if (error != nullptr) *error = std::string(what) + " \"" + path + "\": " + std::strerror(err);
  return false;
}

// Copies hold whole files in memory: a copy is refused beyond this size.
constexpr uint64_t kCopyLimit = uint64_t{1} << 30;

// Links a save follows before it takes the chain for a loop, as the system does.
constexpr int kMaxLinkSteps = 40;

}  // namespace

// Best effort: a folder that cannot be opened or flushed is passed over without a report.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

FileAttributes GetFileAttributes(const std::string& path) {
  FileAttributes a;
  struct stat st;
  // A failure of stat for any reason, such as a parent folder without search permission, leaves
  // the defaults and so reads as not existing.
  if (path.empty() || stat(path.c_str(), &st) != 0) return a;
  a.exists = true;
  a.is_directory = S_ISDIR(st.st_mode);
  // The system's own size for a folder is not a sum of its contents, so 0 is reported instead.
  a.size = a.is_directory ? 0 : static_cast<uint64_t>(st.st_size);
  a.modified = st.st_mtime;
  return a;
}

bool FileExists(const std::string& path) {
  FileAttributes a = GetFileAttributes(path);
  return a.exists && !a.is_directory;
}

bool DirectoryExists(const std::string& path) {
  // A missing path keeps the default false, so existence needs no separate test.
  return GetFileAttributes(path).is_directory;
}

PathKind KindOfPath(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISREG(st.st_mode)) return PathKind::RegularFile;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  return PathKind::Other;
}

// Picks the largest unit that divides the number exactly, so nothing is rounded: 4194304 gives "4
// MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string SizeLimitText(uint64_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

namespace {

// The reason a file of this status is no regular file within `max_bytes`,
// or empty when it is one.
std::string NotARegularFileWithin(const struct stat& st, uint64_t max_bytes) {
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  // A file of exactly `max_bytes` passes.
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    return "is larger than " + SizeLimitText(max_bytes);
  }
  return std::string();
}

}  // namespace

bool IsRegularFileWithin(const std::string& path, uint64_t max_bytes, std::string* reason) {
  struct stat st;
  std::string why;
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    // An empty path skips stat and leaves errno stale, but the last test still words it as not
    // existing.
    why = errno == ENOENT || errno == ENOTDIR || path.empty()
              ? "does not exist"
              : std::string("cannot be read (") + std::strerror(errno) + ")";
  } else {
    why = NotARegularFileWithin(st, max_bytes);
  }
  if (reason != nullptr) *reason = why;
  return why.empty();
}

namespace {

FileReadError ReadFailed(ReadFailure kind, int err, std::string text) {
  FileReadError e;
  e.kind = kind;
  e.system_error = err;
  e.text = std::move(text);
  return e;
}

FileReadError SystemFailure(ReadFailure kind, const char* what, const std::string& path, int err) {
  return ReadFailed(kind, err, std::string(what) + " \"" + path + "\": " + std::strerror(err));
}

// Reads the file into `out` (a std::string or a byte vector); `*mode`
// (when asked for) receives its permissions and type.
template <typename Bytes>
FileReadError ReadInto(const std::string& path, uint64_t max_bytes, Bytes* out,
                       mode_t* mode = nullptr) {
  // Opened without waiting: a pipe or a device is refused, never read from.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // ENOTDIR counts as missing too: a parent in the path is a file, so nothing can exist below it.
  if (fd < 0) {
    const int err = errno;
    const bool missing = err == ENOENT || err == ENOTDIR;
    return SystemFailure(missing ? ReadFailure::kMissing : ReadFailure::kCannotOpen, "cannot open",
                         path, err);
  }
  struct stat st;
  // Asks about the open descriptor rather than the path, so the file checked is the one read even
  // if the path is renamed or replaced meanwhile.
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return SystemFailure(ReadFailure::kCannotRead, "cannot read", path, err);
  }
  if (mode != nullptr) *mode = st.st_mode;
  const std::string why = NotARegularFileWithin(st, max_bytes);
  if (!why.empty()) {
    close(fd);
    // Tests type before size in the same order as NotARegularFileWithin, so that the kind and the
    // words agree.
    const ReadFailure kind = S_ISDIR(st.st_mode)    ? ReadFailure::kFolder
                             : !S_ISREG(st.st_mode) ? ReadFailure::kNotRegular
                                                    : ReadFailure::kTooLarge;
    return ReadFailed(kind, 0, "\"" + path + "\" " + why);
  }
  out->clear();
  // The reservation is bounded, since the check above has already refused sizes over `max_bytes`.
  out->reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      return SystemFailure(ReadFailure::kCannotRead, "cannot read", path, err);
    }
    out->insert(out->end(), buf, buf + n);
    // The size from fstat can be out of date by now. With a limit of 100, a file that had 90 bytes
    // and has grown to 120 is refused here.
    if (out->size() > max_bytes) {
      close(fd);
      return ReadFailed(ReadFailure::kTooLarge, 0,
                        "\"" + path + "\" is larger than " + SizeLimitText(max_bytes));
    }
  }
  close(fd);
  return FileReadError();
}

// Reads into a local buffer and moves it out only at the end, which keeps the caller's `*data`
// untouched on failure.
template <typename Bytes>
bool ReadWhole(const std::string& path, uint64_t max_bytes, Bytes* data, FileReadError* error) {
  Bytes bytes;
  FileReadError e = ReadInto(path, max_bytes, &bytes);
  if (e.kind != ReadFailure::kNone) {
    if (error != nullptr) *error = std::move(e);
    return false;
  }
  *data = std::move(bytes);
  return true;
}

// Passing a FileReadError selects the overload above; only its sentence is kept for callers that
// want a string.
template <typename Bytes>
bool ReadWhole(const std::string& path, uint64_t max_bytes, Bytes* data, std::string* error) {
  FileReadError e;
  if (ReadWhole(path, max_bytes, data, &e)) return true;
  if (error != nullptr) *error = std::move(e.text);
  return false;
}

}  // namespace

bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::string* data,
                     std::string* error) {
  return ReadWhole(path, max_bytes, data, error);
}

bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::vector<uint8_t>* data,
                     std::string* error) {
  return ReadWhole(path, max_bytes, data, error);
}

bool ReadRegularFile(const std::string& path, uint64_t max_bytes, std::string* data,
                     FileReadError* error) {
  return ReadWhole(path, max_bytes, data, error);
}

std::string SaveTargetOf(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  if (path.empty()) {
    Fail(error, "cannot save to", path, ENOENT);
    return std::string();
  }
  fs::path at = path;
  // Looks at up to 41 paths, the given one and 40 link targets. A chain of 40 links therefore
  // still resolves, while one of 41 is reported as a loop.
  for (int step = 0; step <= kMaxLinkSteps; ++step) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) return at.string();
    // A relative target counts from the folder of the link, not the current folder: "/a/x"
    // pointing to "../b/y" becomes "/a/../b/y".
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  Fail(error, "cannot follow the links of", path, ELOOP);
  return std::string();
}

bool CreateFolder(const std::string& path, bool* existed, std::string* error) {
  if (existed != nullptr) *existed = false;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  int err = errno;
  // `err` was kept because this check calls stat, which may change errno. A file of that name also
  // gives EEXIST, and only a folder counts as success.
  if (err == EEXIST && DirectoryExists(path)) {
    if (existed != nullptr) *existed = true;
    return true;
  }
  return Fail(error, "cannot create folder", path, err);
}

bool CreateFolders(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "cannot create folder", path, ENOENT);
  // Starts at 1 so that the root slash of an absolute path does not yield an empty level. "/a/b"
  // makes "/a" at position 2 and "/a/b" at position 4.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string level = path.substr(0, pos);
    // EEXIST is accepted without asking what is there. A file in the middle makes the next level
    // fail, and a file at the end is caught by the check after the loop.
    if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) {
      return Fail(error, "cannot create folder", level, errno);
    }
  }
  if (!DirectoryExists(path)) return Fail(error, "cannot create folder", path, ENOTDIR);
  return true;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries, std::string* error) {
  entries->clear();
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return Fail(error, "cannot list folder", path, errno);
  while (dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    FolderEntry entry;
    entry.name = e->d_name;
    // Links are followed, so a link to a folder is listed as a folder and FindFiles leaves it out.
    entry.is_directory = DirectoryExists(path + "/" + entry.name);
    entries->push_back(std::move(entry));
  }
  closedir(dir);
  // readdir gives no useful order; sorting makes the result repeatable, and FindFiles keeps this
  // order.
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

// On a mismatch the last "*" takes one more character and matching resumes after it. For "*ab" and
// "aab", the star first takes nothing, "b" fails against the second "a", then the star takes one
// "a" and the rest matches.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative match with one backtrack point for the last "*".
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so any pattern left besides trailing stars means no match.
  return p == pattern.size();
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::vector<FolderEntry> entries;
  // A folder that cannot be listed gives an empty result, the same as one without matches.
  if (!ListFolder(folder, &entries)) return names;
  for (const auto& e : entries) {
    if (!e.is_directory && WildcardMatch(pattern, e.name)) names.push_back(e.name);
  }
  return names;
}

bool CopyFile(const std::string& from, const std::string& to, bool fail_if_exists,
              std::string* error) {
  if (fail_if_exists && GetFileAttributes(to).exists) {
    return Fail(error, "cannot copy to", to, EEXIST);
  }
  // The permissions come from the file the bytes were read from.
  std::string data;
  mode_t mode = 0;
  const FileReadError read = ReadInto(from, kCopyLimit, &data, &mode);
  if (read.kind != ReadFailure::kNone) {
    if (error != nullptr) *error = read.text;
    return false;
  }
  AtomicFileWriter out;
  // The order matters: each step runs only if the one before succeeded, so Commit is not reached
  // after a failed or partial write.
  return out.Open(to, error) && out.SetPermissions(mode, error) &&
         out.Write(data.data(), data.size(), error) && out.Commit(error);
}

bool RenamePath(const std::string& from, const std::string& to, std::string* error) {
  // The rename fails when the two paths lie on different file systems; there is no fallback to
  // copying.
  if (rename(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot rename", from, errno);
  SyncFolder(ExtractFileDir(to));
  return true;
}

}  // namespace win
