#include "platform/win/serial_port.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win/com_registry.h"
#include "platform/win/ports.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, rounded up, for poll().
int PollMillis(Clock::time_point deadline) {
  auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

// What an errno of read() or write() on a line means.
SerialStatus StatusOfIoErrno(int err) {
  switch (err) {
    case EIO:  // a hung-up tty, a pty whose other side closed, an unplugged adapter
    case ENXIO:
    case ENODEV:
    case EPIPE:
      return SerialStatus::Vanished;
    default:
      return SerialStatus::IoError;
  }
}

enum class Ready { Yes, HungUp, Timeout, Vanished, Error };

// Waits until the line is ready for `events` or the deadline passes.
// A hang-up while waiting to read answers HungUp, so that the read itself
// drains what is left and then reports the end.
Ready WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = poll(&p, 1, PollMillis(deadline));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Ready::Error;
    }
    if (n == 0) return Ready::Timeout;
    if (p.revents & events) return Ready::Yes;
    if (p.revents & (POLLHUP | POLLERR)) {
      return (events & POLLIN) ? Ready::HungUp : Ready::Vanished;
    }
    if (p.revents & POLLNVAL) return Ready::Error;
  }
}

bool SpeedOfBaud(uint32_t baud, speed_t* speed) {
  static const struct {
    uint32_t baud;
    speed_t speed;
  } kRates[] = {
      {50, B50},           {75, B75},           {110, B110},         {134, B134},
      {150, B150},         {200, B200},         {300, B300},         {600, B600},
      {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
      {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
      {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
      {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
      {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
      {3500000, B3500000}, {4000000, B4000000},
  };
  for (const auto& r : kRates) {
    if (r.baud == baud) {
      *speed = r.speed;
      return true;
    }
  }
  return false;
}

// Raw: 8 data bits, no parity, one stop bit, no echo, no line editing, no
// translation of any byte, no flow control; reads wake on the first byte.
bool MakeRaw(int fd) {
  termios t;
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSTOPB | CRTSCTS);
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  // VMIN 1 makes an empty non-blocking read answer EAGAIN, so a read of 0
  // bytes always means the line hung up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

SerialStatus SetModemLine(int fd, int line, bool on) {
  int bits = line;
  if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return SerialStatus::Ok;
  // A pseudo-terminal has no modem lines.
  if (errno == ENOTTY || errno == EINVAL || errno == ENOSYS) return SerialStatus::NotSupported;
  return StatusOfIoErrno(errno);
}

}  // namespace

const char* SerialStatusText(SerialStatus status) {
  switch (status) {
    case SerialStatus::Ok:
      return "ok";
    case SerialStatus::NoSuchPort:
      return "no such port";
    case SerialStatus::Busy:
      return "port is busy";
    case SerialStatus::AccessDenied:
      return "permission denied";
    case SerialStatus::Timeout:
      return "time-out";
    case SerialStatus::Vanished:
      return "device went away";
    case SerialStatus::NotSupported:
      return "not supported by the device";
    case SerialStatus::IoError:
      return "input/output error";
    case SerialStatus::BadArgument:
      return "bad argument";
  }
  return "unknown status";
}

SerialStatus SerialPort::OpenCom(int com, std::unique_ptr<SerialPort>* out) {
  out->reset();
  if (com < 1) return SerialStatus::BadArgument;
  SerialStatus status = OpenDevice(ComDevicePath(com), out);
  if (status == SerialStatus::Ok) (*out)->name_ = "COM" + std::to_string(com);
  return status;
}

SerialStatus SerialPort::OpenDevice(const std::string& path, std::unique_ptr<SerialPort>* out) {
  out->reset();
  if (path.empty()) return SerialStatus::BadArgument;
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    switch (errno) {
      case ENOENT:  // no entry, or a link that points nowhere
      case ENXIO:
      case ENODEV:
      case ENOTDIR:
        return SerialStatus::NoSuchPort;
      case EBUSY:  // exclusive mode of another holder
        return SerialStatus::Busy;
      case EACCES:
      case EPERM:
        return SerialStatus::AccessDenied;
      default:
        return SerialStatus::IoError;
    }
  }
  // TIOCEXCL keeps other processes out but not a privileged one; the lock
  // keeps out every other open, whoever makes it, this process included.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err == EWOULDBLOCK ? SerialStatus::Busy : SerialStatus::IoError;
  }
  if (!isatty(fd) || !MakeRaw(fd)) {
    close(fd);
    return SerialStatus::IoError;
  }
  ioctl(fd, TIOCEXCL);
  // What waits in the queues is kept: the caller purges when it wants to.
  out->reset(new SerialPort(fd, path));
  return SerialStatus::Ok;
}

std::unique_ptr<SerialPort> SerialPort::Adopt(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  // On a pty master the terminal settings are the slave's: raw here makes
  // the whole line raw.
  if (isatty(fd)) MakeRaw(fd);
  return std::unique_ptr<SerialPort>(new SerialPort(fd, "fd " + std::to_string(fd)));
}

SerialPort::~SerialPort() {
  if (fd_ >= 0) {
    // Exclusive mode belongs to the tty, not to this open: give it back so
    // the next user of the line can open it.
    if (isatty(fd_)) ioctl(fd_, TIOCNXCL);
    close(fd_);
  }
}

SerialStatus SerialPort::SetBaud(uint32_t baud) {
  speed_t speed;
  if (!SpeedOfBaud(baud, &speed)) return SerialStatus::BadArgument;
  termios t;
  if (tcgetattr(fd_, &t) != 0) return StatusOfIoErrno(errno);
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return SerialStatus::BadArgument;
  if (tcsetattr(fd_, TCSANOW, &t) != 0) return StatusOfIoErrno(errno);
  return SerialStatus::Ok;
}

SerialStatus SerialPort::Write(const void* data, size_t len, Millis timeout) {
  size_t written = 0;
  return Write(data, len, &written, timeout);
}

SerialStatus SerialPort::Write(const void* data, size_t len, size_t* written, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  const char* p = static_cast<const char*>(data);
  *written = 0;
  while (len > 0) {
    ssize_t n = write(fd_, p, len);
    if (n > 0) {
      p += n;
      len -= static_cast<size_t>(n);
      *written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return StatusOfIoErrno(errno);
    switch (WaitFor(fd_, POLLOUT, deadline)) {
      case Ready::Yes:
        break;
      case Ready::HungUp:
        return SerialStatus::Vanished;
      case Ready::Timeout:
        return SerialStatus::Timeout;
      case Ready::Vanished:
        return SerialStatus::Vanished;
      case Ready::Error:
        return SerialStatus::IoError;
    }
  }
  return SerialStatus::Ok;
}

SerialStatus SerialPort::ReadSome(void* data, size_t len, size_t* got, Millis timeout) {
  *got = 0;
  if (len == 0) return SerialStatus::Ok;
  const auto deadline = Clock::now() + timeout;
  bool hung_up = false;
  for (;;) {
    // Try first: when bytes wait, one call fetches them without a poll.
    ssize_t n = read(fd_, data, len);
    if (n > 0) {
      *got = static_cast<size_t>(n);
      return SerialStatus::Ok;
    }
    if (n == 0) return SerialStatus::Vanished;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return StatusOfIoErrno(errno);
    if (hung_up) return SerialStatus::Vanished;
    switch (WaitFor(fd_, POLLIN, deadline)) {
      case Ready::Yes:
        break;
      case Ready::HungUp:
        hung_up = true;
        break;
      case Ready::Timeout:
        return SerialStatus::Timeout;
      case Ready::Vanished:
        return SerialStatus::Vanished;
      case Ready::Error:
        return SerialStatus::IoError;
    }
  }
}

SerialStatus SerialPort::ReadExact(void* data, size_t len, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  char* p = static_cast<char*>(data);
  while (len > 0) {
    auto left = std::chrono::ceil<Millis>(deadline - Clock::now());
    if (left < Millis::zero()) left = Millis::zero();
    size_t got = 0;
    SerialStatus status = ReadSome(p, len, &got, left);
    if (status != SerialStatus::Ok) return status;
    p += got;
    len -= got;
  }
  return SerialStatus::Ok;
}

SerialStatus SerialPort::Purge() {
  return Purge(true, true);
}

SerialStatus SerialPort::Purge(bool input, bool output) {
  if (!input && !output) return SerialStatus::Ok;
  int queues = input && output ? TCIOFLUSH : (input ? TCIFLUSH : TCOFLUSH);
  if (tcflush(fd_, queues) == 0) return SerialStatus::Ok;
  if (errno == ENOTTY) return SerialStatus::NotSupported;
  return StatusOfIoErrno(errno);
}

SerialStatus SerialPort::SetDtr(bool on) {
  return SetModemLine(fd_, TIOCM_DTR, on);
}

SerialStatus SerialPort::SetRts(bool on) {
  return SetModemLine(fd_, TIOCM_RTS, on);
}

}  // namespace win
