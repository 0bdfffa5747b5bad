/*
 * Writes the data to a temporary file beside the target, sets its permissions, flushes it and
 * renames it over the target. The order matters: the data must be on the disk before the rename
 * makes it visible, or a crash could leave the name on unwritten contents. Errors end in Fail()
 * while no temporary file exists yet, and in give_up() once there is one to remove.
 */
#include "platform/vcl/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace vcl {

namespace {

AtomicWriteFaultHook g_fault_hook;

int Fault(AtomicWriteStage stage) {
  return g_fault_hook ? g_fault_hook(stage) : 0;
}

[[noreturn]] void Fail(const std::string& path, const char* step, int error) {
  throw EFileWriteError("Cannot write the file " + path + ": " + step + ": " +
                        std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook) {
  g_fault_hook = std::move(hook);
}

void WriteFileAtomically(const std::string& requested, std::string_view data) {
  std::string path = requested;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    // Renaming onto the link itself would replace the link with a plain file. A relative target
    // counts from the link's folder: /a/link naming b/c gives /a/b/c.
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (!ec) {
      path = target.is_absolute() ? target.string()
                                  : (std::filesystem::path(FolderOf(path)) / target).string();
    }
  }
  std::string folder = FolderOf(path);
  std::string name = std::filesystem::path(path).filename().string();
  // rename() cannot cross file systems, hence the target's own folder.
  std::string templ = folder + "/." + name + ".tmp-XXXXXX";
  std::vector<char> temp_name(templ.begin(), templ.end());
  temp_name.push_back('\0');

  int error = Fault(AtomicWriteStage::kCreateTemp);
  int fd = error ? -1 : ::mkostemp(temp_name.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, "create a temporary file", error ? error : errno);
  std::string temp(temp_name.data());

  // The caller's errno arrives by value, so close() and unlink() cannot change the reason
  // reported.
  auto give_up = [&](const char* step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, step, err);
  };

  struct stat old_stat;
  mode_t mode = 0644;
  if (::stat(path.c_str(), &old_stat) == 0) {
    mode = old_stat.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With mask 022 a new file
    // gets 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);

  if ((error = Fault(AtomicWriteStage::kWrite)) != 0) give_up("write", error);
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      give_up("write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if ((error = Fault(AtomicWriteStage::kSync)) != 0) give_up("flush to disk", error);
  if (::fsync(fd) != 0) give_up("flush to disk", errno);
  if (::close(fd) != 0) {
    // The descriptor is already given up here; -1 keeps give_up() from closing it twice.
    fd = -1;
    give_up("close", errno);
  }
  fd = -1;
  if ((error = Fault(AtomicWriteStage::kRename)) != 0) give_up("replace the old file", error);
  if (::rename(temp.c_str(), path.c_str()) != 0) give_up("replace the old file", errno);
  // Makes the rename itself durable; a folder that cannot be opened is no error, since the new
  // file is in place.
  SyncFolder(folder);
}

}  // namespace vcl
