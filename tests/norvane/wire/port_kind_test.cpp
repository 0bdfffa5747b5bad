// A line is fitted to what its port is: a pseudo-terminal (either side)
// keeps the link as it is, a terminal that is neither is a serial line,
// and what is no terminal at all is neither.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "norvane/wire/line.h"
#include "platform/win/pty.h"

namespace wire {
namespace {

TEST(PortKind, PseudoTerminalsAndWhatIsNoTerminal) {
  std::unique_ptr<win::PseudoTerminal> pty;
  ASSERT_EQ(win::PseudoTerminal::Open(false, &pty), win::SerialStatus::Ok);
  std::unique_ptr<win::SerialPort> slave;
  ASSERT_EQ(win::SerialPort::OpenDevice(pty->slave_path(), &slave), win::SerialStatus::Ok);
  EXPECT_EQ(KindOfPort(pty->master().fd()), PortKind::PseudoTerminal);
  EXPECT_EQ(KindOfPort(slave->fd()), PortKind::PseudoTerminal);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  EXPECT_EQ(KindOfPort(pipe_fds[0]), PortKind::Other);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  const int null = open("/dev/null", O_RDWR);
  ASSERT_GE(null, 0);
  EXPECT_EQ(KindOfPort(null), PortKind::Other) << "a device, but no terminal";
  close(null);
}

TEST(PortKind, AUartIsASerialLine) {
  // Only looked at, never set: the machine's own UART, where it has one.
  for (const char* path : {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyACM0"}) {
    const int fd = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    const bool tty = isatty(fd) == 1;
    const PortKind kind = KindOfPort(fd);
    close(fd);
    if (!tty) continue;
    EXPECT_EQ(kind, PortKind::SerialLine) << path;
    return;
  }
  GTEST_SKIP() << "this machine has no UART that opens";
}

TEST(PortKind, APseudoTerminalKeepsTheLinkAndASerialLineIsFitted) {
  std::unique_ptr<win::PseudoTerminal> pty;
  ASSERT_EQ(win::PseudoTerminal::Open(true, &pty), win::SerialStatus::Ok);
  std::unique_ptr<Line> line;
  ASSERT_TRUE(Line::OpenDevice(pty->slave_path(), {}, &line).ok());
  EXPECT_FALSE(line->real_serial_line());
  EXPECT_EQ(line->link().options().max_payload, kMaxPayload);
  EXPECT_EQ(line->link().options().line_bytes_per_second, 0u);
  line.reset();
  LineOptions serial;
  serial.baud = 921600;
  ASSERT_TRUE(Line::OpenDevice(pty->slave_path(), serial, &line).ok());
  line->FitToSerialLine();
  EXPECT_TRUE(line->real_serial_line());
  EXPECT_EQ(line->link().options().max_payload, Line::kSlowLinePayload);
  EXPECT_EQ(line->link().options().line_bytes_per_second, 92160u);
}

}  // namespace
}  // namespace wire
