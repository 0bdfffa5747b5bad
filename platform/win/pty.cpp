#include "platform/win/pty.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace win {

SerialStatus PseudoTerminal::Open(bool hold_slave, std::unique_ptr<PseudoTerminal>* out) {
  out->reset();
  int fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SerialStatus::IoError;
  char name[128];
  if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name, sizeof name) != 0) {
    close(fd);
    return SerialStatus::IoError;
  }
  std::unique_ptr<PseudoTerminal> pty(new PseudoTerminal());
  pty->slave_path_ = name;
  if (hold_slave) {
    pty->held_slave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (pty->held_slave_ < 0) {
      close(fd);
      return SerialStatus::IoError;
    }
  }
  // Raw settings on the master apply to the slave as well.
  pty->master_ = SerialPort::Adopt(fd);
  *out = std::move(pty);
  return SerialStatus::Ok;
}

PseudoTerminal::~PseudoTerminal() {
  master_.reset();
  if (held_slave_ >= 0) close(held_slave_);
}

}  // namespace win
