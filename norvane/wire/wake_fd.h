#pragma once
// The eventfd a thread's poll waits on beside its line, to be woken when
// it is to look at its state again.

#include <errno.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace wire {

// A nonblocking eventfd; -1 when none could be made.
inline int OpenWakeFd() {
  return ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

// Wakes a poll on eventfd `fd` (none when `fd` is -1).
inline void SignalFd(int fd) {
  if (fd < 0) return;
  const uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// Reads nonblocking `fd` (an eventfd, an inotify descriptor) until it
// holds nothing.
inline void DrainFd(int fd) {
  uint8_t buf[4096];
  while (::read(fd, buf, sizeof buf) > 0) {
  }
}

}  // namespace wire
