#include "platform/win/console.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace win {

namespace {

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// Puts /dev/null on a closed standard stream `fd`.
void FillClosedStream(int fd, int mode) {
  if (IsOpen(fd)) return;
  int null = open("/dev/null", mode | O_CLOEXEC);
  if (null < 0) return;
  if (null != fd) {
    dup2(null, fd);  // dup2 leaves the new descriptor inheritable
    close(null);
  } else {
    fcntl(fd, F_SETFD, 0);
  }
}

}  // namespace

int32_t GetParentProcessId() {
  return static_cast<int32_t>(getppid());
}

bool AttachParentConsole() {
  int flags = fcntl(STDOUT_FILENO, F_GETFL);
  bool writable = flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
  FillClosedStream(STDIN_FILENO, O_RDONLY);
  FillClosedStream(STDERR_FILENO, O_WRONLY);
  return writable;
}

}  // namespace win
