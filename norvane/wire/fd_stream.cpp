#include "norvane/wire/fd_stream.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace wire {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Millis kSlice{20};

bool IsGone(int err) {
  return err == EIO || err == ENXIO || err == ENODEV || err == EPIPE;
}

speed_t SpeedOf(uint32_t baud, bool* ok) {
  *ok = true;
  switch (baud) {
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 921600:
      return B921600;
    default:
      *ok = false;
      return B0;
  }
}

}  // namespace

FdStream::FdStream(int fd, std::function<void()> on_close)
    : fd_(fd), on_close_(std::move(on_close)) {
  const int flags = fcntl(fd_, F_GETFL);
  if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

FdStream::~FdStream() {
  if (on_close_) on_close_();
}

Status FdStream::Write(const void* data, size_t len, Millis timeout, const StopFlag* stop) {
  const auto* p = static_cast<const uint8_t*>(data);
  const auto deadline = Clock::now() + timeout;
  while (len > 0) {
    const ssize_t n = ::write(fd_, p, len);
    if (n > 0) {
      p += n;
      len -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return IsGone(errno) ? Status::Vanished : Status::IoError;
    }
    if (StopAsked(stop)) return Status::Stopped;
    const auto now = Clock::now();
    if (now >= deadline) return Status::Timeout;
    pollfd pfd{fd_, POLLOUT, 0};
    const auto left = std::chrono::duration_cast<Millis>(deadline - now);
    const int r = ::poll(&pfd, 1, static_cast<int>(std::min(left, kSlice).count()) + 1);
    if (r > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(pfd.revents & POLLOUT)) {
      return Status::Vanished;
    }
  }
  return Status::Ok;
}

Status FdStream::ReadSome(void* data, size_t len, size_t* got, Millis timeout) {
  *got = 0;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const ssize_t n = ::read(fd_, data, len);
    if (n > 0) {
      *got = static_cast<size_t>(n);
      return Status::Ok;
    }
    if (n == 0) return Status::Vanished;
    if (errno != EAGAIN && errno != EINTR) {
      return IsGone(errno) ? Status::Vanished : Status::IoError;
    }
    const auto now = Clock::now();
    if (now >= deadline) return Status::Timeout;
    pollfd pfd{fd_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<Millis>(deadline - now).count();
    const int r = ::poll(&pfd, 1, static_cast<int>(left) + 1);
    if (r > 0 && !(pfd.revents & POLLIN) && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      return Status::Vanished;
    }
  }
}

Status FdStream::SetBaud(uint32_t baud) {
  if (baud_setter_) return baud_setter_(baud);
  bool known = false;
  const speed_t speed = SpeedOf(baud, &known);
  if (!known) return Status::BadArgument;
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) return Status::Ok;  // not a tty: nothing to set
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  return tcsetattr(fd_, TCSANOW, &tio) == 0 ? Status::Ok : Status::IoError;
}

void FdStream::DropInput() {
  if (tcflush(fd_, TCIFLUSH) == 0) return;
  uint8_t sink[4096];
  while (::read(fd_, sink, sizeof sink) > 0) {
  }
}

}  // namespace wire
