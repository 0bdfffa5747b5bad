#include "platform/win/atomic_file_writer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace win {

namespace {

std::mutex g_hook_mutex;
AtomicWriteFaultHook g_hook;

int Fault(AtomicWriteStage stage) {
  AtomicWriteFaultHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hook_mutex);
    hook = g_hook;
  }
  return hook ? hook(stage) : 0;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = ExtractFileDir(path);
  return folder.empty() ? "." : folder;
}

// The start of every temporary name of `name`: hidden, and short enough that
// the counter still fits in a file name.
std::string TempPrefix(const std::string& name) {
  return "." + name.substr(0, 200) + ".tmp-";
}

// True when `pid` names no process any more.
bool ProcessGone(long long pid) {
  if (pid <= 0 || pid > 0x7FFFFFFF) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of `name` in `folder` that writers killed
// before they committed left behind. A temporary file is another's only
// while the process named in it lives and holds its lock.
void RemoveLeftTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = TempPrefix(name);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dir_fd = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos) continue;
    long long pid = 0;
    bool digits = true;
    for (size_t i = 0; i < dash && digits; ++i) {
      digits = rest[i] >= '0' && rest[i] <= '9' && i < 10;
      pid = pid * 10 + (rest[i] - '0');
    }
    if (!digits || pid == getpid() || !ProcessGone(pid)) continue;
    const int fd = openat(dir_fd, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlinkat(dir_fd, entry.c_str(), 0);
    }
    close(fd);
  }
  closedir(dir);
}

// Writeback of a growing file starts every this many bytes, so that the
// flush at Commit finds little left to write.
constexpr uint64_t kWritebackStep = 1024 * 1024;

// A replaced file of many blocks takes the file system a while to free (a
// few milliseconds for every few MiB). Commit holds such a file open across
// the rename, so that the rename does not free it, and lets it go on a
// thread of its own: the space comes back a moment later (at the latest
// when the process ends), and the new file does not wait for it.
constexpr off_t kFreeLaterBytes = 1024 * 1024;

// An open descriptor of the file at `path` when it is one worth freeing
// later, else -1.
int HoldReplaced(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      st.st_size < kFreeLaterBytes) {
    close(fd);
    return -1;
  }
  return fd;
}

void LetGoLater(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { close(fd); }).detach();
  } catch (const std::system_error&) {
    close(fd);  // no thread to be had: freed here, as a rename would have
  }
}

bool WriteAll(int fd, const char* p, size_t len, int* err) {
  while (len > 0) {
    const ssize_t n = write(fd, p, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    p += n;
    len -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  g_hook = std::move(hook);
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

bool AtomicFileWriter::Fail(const char* what, int err, std::string* error) {
  Abandon();
  if (error != nullptr) *error = std::string(what) + " \"" + path_ + "\": " + std::strerror(err);
  return false;
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
  Abandon();
  path_ = path;
  if (path.empty() || path.back() == '/') return Fail("cannot write", ENOENT, error);
  struct stat old;
  const bool exists = lstat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Fail("cannot write", EISDIR, error);
  if (int err = Fault(AtomicWriteStage::kCreateTemp)) return Fail("cannot write", err, error);

  if (exists && (S_ISCHR(old.st_mode) || S_ISBLK(old.st_mode))) {
    fd_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return Fail("cannot write", errno, error);
    return true;
  }
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
    if (error != nullptr) *error = "cannot write \"" + path + "\": it is not a regular file";
    return false;
  }

  const std::string name = ExtractFileName(path);
  RemoveLeftTemporaries(FolderOf(path), name);
  static std::atomic<unsigned> counter{0};
  const std::string stem = ExtractFilePath(path) + TempPrefix(name) +
                           std::to_string(static_cast<long long>(getpid())) + "-";
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temp_ = stem + std::to_string(counter.fetch_add(1));
    // 0666: the umask decides a new file's permissions, as for any file.
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
      const int err = errno;
      temp_.clear();
      return Fail("cannot write", err, error);
    }
  }
  // The lock tells a later writer that this temporary file is in use.
  flock(fd_, LOCK_EX | LOCK_NB);
  if (exists && S_ISREG(old.st_mode)) fchmod(fd_, old.st_mode & 07777);
  return true;
}

bool AtomicFileWriter::Write(const void* data, size_t len, std::string* error) {
  if (fd_ < 0) return Fail("cannot write", EBADF, error);
  int err = Fault(AtomicWriteStage::kWrite);
  if (err == 0) WriteAll(fd_, static_cast<const char*>(data), len, &err);
  if (err != 0) return Fail("cannot write", err, error);
  written_ += len;
  if (!temp_.empty() && written_ - written_back_ >= kWritebackStep) {
    // Only starts the disk's writes of what is new; Commit still waits for
    // all of it. A file system without it just leaves the work to Commit.
    sync_file_range(fd_, static_cast<off64_t>(written_back_),
                    static_cast<off64_t>(written_ - written_back_), SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }
  return true;
}

bool AtomicFileWriter::Commit(std::string* error) {
  if (fd_ < 0) return Fail("cannot write", EBADF, error);
  int err = Fault(AtomicWriteStage::kSync);
  // A device may not keep what it is sent: only a file is flushed.
  if (err == 0 && !temp_.empty() && fsync(fd_) != 0) err = errno;
  if (err != 0) return Fail("cannot write", err, error);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return Fail("cannot write", errno, error);
  if (temp_.empty()) return true;
  err = Fault(AtomicWriteStage::kRename);
  const int replaced = err == 0 ? HoldReplaced(path_) : -1;
  if (err == 0 && rename(temp_.c_str(), path_.c_str()) != 0) err = errno;
  if (err != 0) {
    if (replaced >= 0) close(replaced);  // nothing was replaced
    return Fail("cannot write", err, error);
  }
  temp_.clear();
  SyncFolder(ExtractFileDir(path_));
  LetGoLater(replaced);
  return true;
}

bool AtomicFileWriter::SetPermissions(unsigned mode, std::string* error) {
  if (fd_ < 0) return Fail("cannot write", EBADF, error);
  if (!temp_.empty() && fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) {
    return Fail("cannot write", errno, error);
  }
  return true;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  written_ = 0;
  written_back_ = 0;
}

bool WriteWholeFileAtomic(const std::string& path, const void* data, size_t len,
                          std::string* error) {
  AtomicFileWriter writer;
  return writer.Open(path, error) && writer.Write(data, len, error) && writer.Commit(error);
}

}  // namespace win
