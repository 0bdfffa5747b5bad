#include "engine/backup_folders.h"

#include <filesystem>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxRidFolderName = 50;

std::string OldFolderOf(const std::string& name) {
  return BackupRootFolder() + "/" + name + ".old";
}

bool IsRidCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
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
  return BackupRootFolder() + "/" + name + ".new";
}

bool IsInsideBackupRoot(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(BackupRootFolder(), ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(fs::absolute(win::MapPath(path), ec), ec);
  if (ec) return false;
  // "a/b/" and "a/b" are the same folder.
  if (!target.has_filename()) target = target.parent_path();
  const fs::path relative = target.lexically_relative(root);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

bool EnsureBackupRoot(std::string* error) {
  return win::CreateFolders(BackupRootFolder(), error);
}

bool PrepareBackupWorkFolder(const std::string& name, std::string* error) {
  if (!EnsureBackupRoot(error)) return false;
  const std::string work = BackupWorkFolderOf(name);
  if (win::GetFileAttributes(work).exists && !win::RemoveFolderTree(work, error)) return false;
  return win::CreateFolder(work, nullptr, error);
}

bool ReplaceBackupFolder(const std::string& name, std::string* error) {
  const std::string folder = BackupFolderOf(name);
  const std::string work = BackupWorkFolderOf(name);
  const std::string old = OldFolderOf(name);
  const bool had_old = win::GetFileAttributes(folder).exists;
  if (had_old) {
    if (win::GetFileAttributes(old).exists && !win::RemoveFolderTree(old, error)) return false;
    if (!win::RenamePath(folder, old, error)) return false;
  }
  if (!win::RenamePath(work, folder, error)) {
    if (had_old) win::RenamePath(old, folder);
    return false;
  }
  // The new backup is in place; a leftover of the old one harms nothing.
  if (had_old) win::RemoveFolderTree(old);
  return true;
}

void DiscardBackupWorkFolder(const std::string& name) {
  const std::string work = BackupWorkFolderOf(name);
  if (win::GetFileAttributes(work).exists) win::RemoveFolderTree(work);
}
