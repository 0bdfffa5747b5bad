#include "common/backup_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxRidFolderName = 50;
// Room for the longest suffix within the system's 255 bytes of a name.
constexpr size_t kMaxFolderName = 200;
// The work folders hold flat files; anything deeper than this is no work of
// ours and is left for a person to look at.
constexpr int kMaxRemoveDepth = 16;
constexpr const char* kWorkSuffix = ".partial";
constexpr const char* kPreviousSuffix = ".previous";

std::atomic<backup_folders_testing::StepHook> g_StepHook{nullptr};
std::atomic<bool> g_ExchangeAvailable{true};

// Called before every change of the file system.
void Step(const char* name) {
  if (backup_folders_testing::StepHook hook = g_StepHook.load()) hook(name);
}

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

bool FailErrno(std::string* error, const char* what, const std::string& path, int err) {
  return Fail(error, std::string(what) + " " + Quoted(path) + ": " + std::strerror(err));
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsRidCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// A name this unit hands out or accepts for a phone's folder.
bool IsPlainFolderName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxFolderName && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
         !EndsWith(name, kWorkSuffix) && !EndsWith(name, kPreviousSuffix);
}

std::string PreviousName(const std::string& name) {
  return name + kPreviousSuffix;
}

std::string WorkName(const std::string& name) {
  return name + kWorkSuffix;
}

enum class Kind { Missing, Folder, Link, Other };

// What `name` inside the open folder `folder` is, the entry itself (not where a
// link points).
Kind KindAt(int folder, const std::string& name) {
  struct stat st;
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Kind::Missing : Kind::Other;
  }
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::Other;
}

bool RefuseLink(std::string* error, const std::string& path) {
  return Fail(error, Quoted(path) +
                         " is a link; a backup is never written, emptied or read through a "
                         "link (remove the link to go on)");
}

bool RefuseNotAFolder(std::string* error, const std::string& path) {
  return Fail(error, Quoted(path) + " is not a folder (remove it to go on)");
}

// The open backup folder, made when missing.
class RootFolder {
 public:
  RootFolder() = default;
  RootFolder(const RootFolder&) = delete;
  RootFolder& operator=(const RootFolder&) = delete;
  ~RootFolder() {
    if (m_Fd >= 0) close(m_Fd);
  }

  bool Open(std::string* error) {
    if (!EnsureBackupRoot(error)) return false;
    m_Path = BackupRootFolder();
    // "backup" itself is no link either: every phone's folder would follow it.
    m_Fd = open(m_Path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_Fd >= 0) return true;
    const int err = errno;
    struct stat st;
    if (lstat(m_Path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return RefuseLink(error, m_Path);
    return FailErrno(error, "cannot open the backup folder", m_Path, err);
  }
  int fd() const { return m_Fd; }
  std::string PathOf(const std::string& name) const { return m_Path + "/" + name; }
  // Makes the renames and removals so far survive a crash of the system.
  void Sync() const { fsync(m_Fd); }

 private:
  int m_Fd = -1;
  std::string m_Path;
};

// Removes `name` inside the open folder `parent` with all it holds. Links are removed, never
// followed; a folder is opened only with O_NOFOLLOW.
bool RemoveTreeAt(int parent, const std::string& name, const std::string& shown, int depth,
                  std::string* error) {
  const Kind kind = KindAt(parent, name);
  if (kind == Kind::Missing) return true;
  if (kind != Kind::Folder) {
    Step("remove file");
    if (unlinkat(parent, name.c_str(), 0) != 0)
      return FailErrno(error, "cannot remove", shown, errno);
    return true;
  }
  if (depth > kMaxRemoveDepth) {
    return Fail(error, Quoted(shown) + " holds folders too deep to be a backup; not removed");
  }
  const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FailErrno(error, "cannot open", shown, errno);
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    close(fd);
    return FailErrno(error, "cannot list", shown, err);
  }
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.push_back(entry->d_name);
    }
  }
  bool ok = true;
  for (const std::string& child : names) {
    if (!RemoveTreeAt(dirfd(dir), child, shown + "/" + child, depth + 1, error)) {
      ok = false;
      break;
    }
  }
  closedir(dir);
  if (!ok) return false;
  Step("remove folder");
  if (unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
    return FailErrno(error, "cannot remove", shown, errno);
  }
  return true;
}

bool RemoveTree(const RootFolder& root, const std::string& name, std::string* error) {
  return RemoveTreeAt(root.fd(), name, root.PathOf(name), 0, error);
}

bool RenameAt(const RootFolder& root, const std::string& from, const std::string& to,
              const char* step, std::string* error) {
  Step(step);
  if (renameat(root.fd(), from.c_str(), root.fd(), to.c_str()) != 0) {
    return FailErrno(error, "cannot rename", root.PathOf(from), errno);
  }
  return true;
}

bool CheckName(const std::string& name, std::string* error) {
  if (IsPlainFolderName(name)) return true;
  return Fail(error, Quoted(name) + " cannot name a folder in the backup folder");
}

bool RecoverAt(const RootFolder& root, const std::string& name, std::string* error) {
  const std::string previous = PreviousName(name);
  const Kind kept = KindAt(root.fd(), previous);
  if (kept == Kind::Missing) return true;
  if (kept == Kind::Link) return RefuseLink(error, root.PathOf(previous));
  if (kept != Kind::Folder) return RefuseNotAFolder(error, root.PathOf(previous));
  switch (KindAt(root.fd(), name)) {
    case Kind::Missing:
      // A backup died between its two renames: the old one is whole.
      if (!RenameAt(root, previous, name, "put back previous", error)) return false;
      root.Sync();
      return true;
    case Kind::Folder:
      // The new backup was in place; only the old one's removal was left.
      return RemoveTree(root, previous, error);
    case Kind::Link:
      return RefuseLink(error, root.PathOf(name));
    case Kind::Other:
      break;
  }
  return RefuseNotAFolder(error, root.PathOf(name));
}

// Exchanges the work folder and the phone's folder in one step; false with
// `*unsupported` when the file system cannot.
bool ExchangeAt(const RootFolder& root, const std::string& work, const std::string& name,
                bool* unsupported, std::string* error) {
  *unsupported = false;
  if (!g_ExchangeAvailable.load()) {
    *unsupported = true;
    return false;
  }
  Step("exchange");
  if (renameat2(root.fd(), work.c_str(), root.fd(), name.c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  const int err = errno;
  if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
    *unsupported = true;
    return false;
  }
  return FailErrno(error, "cannot put the new backup in place of", root.PathOf(name), err);
}

// The road without an exchange: the old folder goes aside, the new one
// takes its name, then the old one goes.
bool ReplaceInTwoRenames(const RootFolder& root, const std::string& work, const std::string& name,
                         std::string* error) {
  const std::string previous = PreviousName(name);
  switch (KindAt(root.fd(), previous)) {
    case Kind::Missing:
      break;
    case Kind::Folder:
      if (!RemoveTree(root, previous, error)) return false;
      break;
    case Kind::Link:
      return RefuseLink(error, root.PathOf(previous));
    case Kind::Other:
      return RefuseNotAFolder(error, root.PathOf(previous));
  }
  if (!RenameAt(root, name, previous, "move old aside", error)) return false;
  if (!RenameAt(root, work, name, "rename new", error)) {
    std::string ignored;
    RenameAt(root, previous, name, "put back previous", &ignored);
    return false;
  }
  root.Sync();
  // The new backup is in place; a leftover of the old one is removed by
  // the next backup or restore.
  std::string ignored;
  RemoveTree(root, previous, &ignored);
  return true;
}

}  // namespace

bool IsRidFolderName(const std::string& rid) {
  if (rid.empty() || rid.size() > kMaxRidFolderName) return false;
  for (char c : rid) {
    if (!IsRidCharacter(c)) return false;
  }
  return true;
}

std::string BackupRootFolder() {
  return win::StateFolder() + "/backup";
}

std::string BackupFolderOf(const std::string& name) {
  return BackupRootFolder() + "/" + name;
}

std::string BackupWorkFolderOf(const std::string& name) {
  return BackupRootFolder() + "/" + WorkName(name);
}

bool EnsureBackupRoot(std::string* error) {
  return win::CreateFolders(BackupRootFolder(), error);
}

bool BackupFolderNameOf(const std::string& text, std::string* name, std::string* error) {
  const fs::path root = fs::path(BackupRootFolder()).lexically_normal();
  const std::string refused =
      Quoted(text) + " is not a folder directly inside the backup folder " + Quoted(root.string());
  if (text.empty()) return Fail(error, "no folder is given");
  fs::path path(win::MapPath(text));
  if (path.is_relative()) {
    std::error_code ec;
    path = fs::current_path(ec) / path;
    if (ec) return Fail(error, refused);
  }
  path = path.lexically_normal();
  // "backup/x/" and "backup/x" are the same folder.
  if (!path.has_filename()) path = path.parent_path();
  if (path.parent_path() != root) return Fail(error, refused);
  const std::string found = path.filename().string();
  if (EndsWith(found, kWorkSuffix) || EndsWith(found, kPreviousSuffix)) {
    return Fail(error, Quoted(text) + " names a work folder of the backups (\"" + kWorkSuffix +
                           "\", \"" + kPreviousSuffix + "\"), not a phone's folder");
  }
  if (!IsPlainFolderName(found)) return Fail(error, refused);
  *name = found;
  return true;
}

BackupFolderState StateOfBackupFolder(const std::string& name) {
  if (!IsPlainFolderName(name)) return BackupFolderState::NotAFolder;
  struct stat st;
  if (lstat(BackupFolderOf(name).c_str(), &st) != 0) {
    return errno == ENOENT ? BackupFolderState::Missing : BackupFolderState::NotAFolder;
  }
  if (S_ISLNK(st.st_mode)) return BackupFolderState::Link;
  return S_ISDIR(st.st_mode) ? BackupFolderState::Folder : BackupFolderState::NotAFolder;
}

bool RecoverBackupFolder(const std::string& name, std::string* error) {
  if (!CheckName(name, error)) return false;
  RootFolder root;
  return root.Open(error) && RecoverAt(root, name, error);
}

bool PrepareBackupWorkFolder(const std::string& name, std::string* error) {
  if (!CheckName(name, error)) return false;
  RootFolder root;
  if (!root.Open(error) || !RecoverAt(root, name, error)) return false;
  switch (KindAt(root.fd(), name)) {
    case Kind::Link:
      return RefuseLink(error, root.PathOf(name));
    case Kind::Other:
      return RefuseNotAFolder(error, root.PathOf(name));
    default:
      break;
  }
  const std::string work = WorkName(name);
  switch (KindAt(root.fd(), work)) {
    case Kind::Missing:
      break;
    case Kind::Folder:
      if (!RemoveTree(root, work, error)) return false;
      break;
    case Kind::Link:
      return RefuseLink(error, root.PathOf(work));
    case Kind::Other:
      return RefuseNotAFolder(error, root.PathOf(work));
  }
  Step("create work folder");
  if (mkdirat(root.fd(), work.c_str(), 0777) != 0) {
    return FailErrno(error, "cannot create folder", root.PathOf(work), errno);
  }
  return true;
}

bool ReplaceBackupFolder(const std::string& name, std::string* error) {
  if (!CheckName(name, error)) return false;
  RootFolder root;
  if (!root.Open(error)) return false;
  const std::string work = WorkName(name);
  if (KindAt(root.fd(), work) != Kind::Folder) {
    return Fail(error, "the new backup " + Quoted(root.PathOf(work)) + " is missing");
  }
  switch (KindAt(root.fd(), name)) {
    case Kind::Missing:
      if (!RenameAt(root, work, name, "rename new", error)) return false;
      root.Sync();
      return true;
    case Kind::Folder:
      break;
    case Kind::Link:
      return RefuseLink(error, root.PathOf(name));
    case Kind::Other:
      return RefuseNotAFolder(error, root.PathOf(name));
  }
  bool unsupported = false;
  if (ExchangeAt(root, work, name, &unsupported, error)) {
    root.Sync();
    // The work folder now holds the old backup; what is left of it after a
    // failed removal goes with the next backup.
    std::string ignored;
    RemoveTree(root, work, &ignored);
    return true;
  }
  if (!unsupported) return false;
  return ReplaceInTwoRenames(root, work, name, error);
}

void DiscardBackupWorkFolder(const std::string& name) {
  if (!IsPlainFolderName(name)) return;
  RootFolder root;
  std::string ignored;
  if (root.Open(&ignored) && KindAt(root.fd(), WorkName(name)) == Kind::Folder) {
    RemoveTree(root, WorkName(name), &ignored);
  }
}

RestoreFolderCheck CheckRestoreFolder(const std::string& name, std::string* error) {
  if (!CheckName(name, error)) return RestoreFolderCheck::Refused;
  RootFolder root;
  if (!root.Open(error) || !RecoverAt(root, name, error)) return RestoreFolderCheck::Refused;
  switch (KindAt(root.fd(), name)) {
    case Kind::Missing:
      Fail(error, "the backup folder " + Quoted(root.PathOf(name)) + " does not exist");
      return RestoreFolderCheck::Missing;
    case Kind::Link:
      RefuseLink(error, root.PathOf(name));
      return RestoreFolderCheck::Refused;
    case Kind::Other:
      RefuseNotAFolder(error, root.PathOf(name));
      return RestoreFolderCheck::Refused;
    case Kind::Folder:
      break;
  }
  const int fd = openat(root.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (dir == nullptr) {
    FailErrno(error, "cannot open", root.PathOf(name), errno);
    if (fd >= 0) close(fd);
    return RestoreFolderCheck::Refused;
  }
  RestoreFolderCheck result = RestoreFolderCheck::Ready;
  while (dirent* entry = readdir(dir)) {
    if (KindAt(dirfd(dir), entry->d_name) == Kind::Link) {
      RefuseLink(error, root.PathOf(name) + "/" + entry->d_name);
      result = RestoreFolderCheck::Refused;
      break;
    }
  }
  closedir(dir);
  return result;
}

bool RemoveEmptyBackupFolder(const std::string& name, std::string* error) {
  if (!CheckName(name, error)) return false;
  RootFolder root;
  if (!root.Open(error)) return false;
  Step("remove folder");
  if (unlinkat(root.fd(), name.c_str(), AT_REMOVEDIR) != 0) {
    return FailErrno(error, "cannot remove folder", root.PathOf(name), errno);
  }
  return true;
}

namespace backup_folders_testing {

void SetStepHook(StepHook hook) {
  g_StepHook.store(hook);
}

void SetExchangeAvailable(bool available) {
  g_ExchangeAvailable.store(available);
}

}  // namespace backup_folders_testing
