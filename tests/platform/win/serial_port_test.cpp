#include "platform/win/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "temp_folder.h"

namespace win {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A pty pair whose slave is published as a COM entry of a private port folder.
class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ports_.path().empty());
    setenv("KESTRIN_PORT_DIR", ports_.path().c_str(), 1);
    ASSERT_EQ(PseudoTerminal::Open(false, &pty_), SerialStatus::Ok);
  }

  // Opens the slave side as COM 5 would be opened by the tool.
  std::unique_ptr<SerialPort> OpenSlave() {
    EXPECT_TRUE(PublishComPort(5, pty_->slave_path()));
    std::unique_ptr<SerialPort> port;
    EXPECT_EQ(SerialPort::OpenCom(5, &port), SerialStatus::Ok);
    return port;
  }

  TempFolder ports_;
  std::unique_ptr<PseudoTerminal> pty_;
};

TEST_F(SerialPortTest, MissingOrBadPortsAreRefused) {
  std::unique_ptr<SerialPort> port;
  EXPECT_EQ(SerialPort::OpenCom(9, &port), SerialStatus::NoSuchPort);
  EXPECT_EQ(SerialPort::OpenCom(0, &port), SerialStatus::BadArgument);
  EXPECT_EQ(SerialPort::OpenCom(-3, &port), SerialStatus::BadArgument);
  // A link that points nowhere is no port either.
  ASSERT_TRUE(PublishComPort(4, ports_ / "gone"));
  EXPECT_EQ(SerialPort::OpenCom(4, &port), SerialStatus::NoSuchPort);
  EXPECT_EQ(SerialPort::OpenDevice(ports_ / "gone", &port), SerialStatus::NoSuchPort);
  EXPECT_EQ(port, nullptr);
}

TEST_F(SerialPortTest, OpensByComNumberUnderThatName) {
  auto port = OpenSlave();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->name(), "COM5");
}

TEST_F(SerialPortTest, SecondOpenIsBusyUntilTheFirstCloses) {
  auto first = OpenSlave();
  ASSERT_NE(first, nullptr);
  std::unique_ptr<SerialPort> second;
  EXPECT_EQ(SerialPort::OpenCom(5, &second), SerialStatus::Busy);
  EXPECT_EQ(SerialPort::OpenDevice(pty_->slave_path(), &second), SerialStatus::Busy);
  EXPECT_EQ(second, nullptr);

  // The exclusive mode of the tty is set while open and handed back on close.
  int exclusive = 0;
  ASSERT_EQ(ioctl(first->fd(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 1);
  first.reset();
  ASSERT_EQ(SerialPort::OpenCom(5, &second), SerialStatus::Ok);
  second.reset();
  int probe = open(pty_->slave_path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(probe, 0);
  ASSERT_EQ(ioctl(probe, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  close(probe);
}

TEST_F(SerialPortTest, EveryByteValuePassesUnchangedBothWays) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  SerialPort& master = pty_->master();
  // All 256 values, the line-discipline specials among them (CR, LF, ^C,
  // ^D, ^S, ^Q, DEL), twice so that CR LF pairs appear as well.
  std::vector<unsigned char> bytes;
  for (int round = 0; round < 2; ++round)
    for (int v = 0; v < 256; ++v) bytes.push_back(static_cast<unsigned char>(v));
  bytes.push_back('\r');
  bytes.push_back('\n');

  struct Direction {
    SerialPort* from;
    SerialPort* to;
  } directions[] = {{&master, slave.get()}, {slave.get(), &master}};
  for (const auto& d : directions) {
    ASSERT_EQ(d.from->Write(bytes.data(), bytes.size(), milliseconds(2000)), SerialStatus::Ok);
    std::vector<unsigned char> got(bytes.size());
    ASSERT_EQ(d.to->ReadExact(got.data(), got.size(), milliseconds(2000)), SerialStatus::Ok);
    EXPECT_EQ(got, bytes);
    // Nothing more: no echo back to the writer, no extra bytes to the reader.
    unsigned char extra;
    size_t n = 0;
    EXPECT_EQ(d.from->ReadSome(&extra, 1, &n, milliseconds(50)), SerialStatus::Timeout);
    EXPECT_EQ(d.to->ReadSome(&extra, 1, &n, milliseconds(0)), SerialStatus::Timeout);
  }
}

TEST_F(SerialPortTest, AdoptedMasterOfAPlainPtyMakesTheLineRaw) {
  int fd = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(grantpt(fd), 0);
  ASSERT_EQ(unlockpt(fd), 0);
  std::string slave_path = ptsname(fd);
  auto master = SerialPort::Adopt(fd);
  std::unique_ptr<SerialPort> slave;
  ASSERT_EQ(SerialPort::OpenDevice(slave_path, &slave), SerialStatus::Ok);
  termios t;
  ASSERT_EQ(tcgetattr(slave->fd(), &t), 0);
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));

  const char text[] = "line\r\n\x03\x04";
  ASSERT_EQ(master->Write(text, sizeof text, milliseconds(1000)), SerialStatus::Ok);
  char got[sizeof text];
  ASSERT_EQ(slave->ReadExact(got, sizeof got, milliseconds(1000)), SerialStatus::Ok);
  EXPECT_EQ(std::memcmp(got, text, sizeof text), 0);
}

TEST_F(SerialPortTest, ReadSomeReturnsWhatArrivedWithoutWaitingForMore) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  ASSERT_EQ(pty_->master().Write("abc", 3, milliseconds(1000)), SerialStatus::Ok);
  char buf[4096];
  size_t got = 0;
  size_t total = 0;
  // The bytes may arrive in pieces; each call returns at once with a piece.
  while (total < 3) {
    ASSERT_EQ(slave->ReadSome(buf + total, sizeof buf - total, &got, milliseconds(10000)),
              SerialStatus::Ok);
    ASSERT_GT(got, 0u);
    total += got;
  }
  EXPECT_EQ(std::string(buf, total), "abc");
  EXPECT_EQ(slave->ReadSome(buf, 0, &got, milliseconds(10000)), SerialStatus::Ok);
  EXPECT_EQ(got, 0u);
}

TEST_F(SerialPortTest, ReadsTimeOutWithinTheirTimeOut) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  char buf[16];
  size_t got = 99;
  struct Case {
    const char* what;
    size_t sent;  // bytes the master sends before the read
    bool exact;
  } cases[] = {{"nothing, ReadSome", 0, false},
               {"nothing, ReadExact", 0, true},
               {"part of ReadExact", 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sent > 0) {
      ASSERT_EQ(pty_->master().Write("12345", c.sent, milliseconds(1000)), SerialStatus::Ok);
    }
    auto start = Clock::now();
    SerialStatus status = c.exact ? slave->ReadExact(buf, sizeof buf, milliseconds(150))
                                  : slave->ReadSome(buf, sizeof buf, &got, milliseconds(150));
    auto took = Clock::now() - start;
    EXPECT_EQ(status, SerialStatus::Timeout);
    EXPECT_GE(took, milliseconds(150));
    EXPECT_LT(took, milliseconds(5000));
    if (!c.exact) {
      EXPECT_EQ(got, 0u);
    }
  }
}

TEST_F(SerialPortTest, LargeTransfersArriveWholeAndInOrder) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  std::vector<unsigned char> data(4 << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
  SerialStatus written = SerialStatus::IoError;
  std::thread writer(
      [&] { written = slave->Write(data.data(), data.size(), milliseconds(60000)); });
  std::vector<unsigned char> got(data.size());
  SerialStatus read = pty_->master().ReadExact(got.data(), got.size(), milliseconds(60000));
  writer.join();
  EXPECT_EQ(written, SerialStatus::Ok);
  EXPECT_EQ(read, SerialStatus::Ok);
  EXPECT_TRUE(got == data);
}

TEST_F(SerialPortTest, WriteTimesOutWhenThePeerDoesNotRead) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  std::vector<char> data(8 << 20, 'x');
  auto start = Clock::now();
  EXPECT_EQ(slave->Write(data.data(), data.size(), milliseconds(200)), SerialStatus::Timeout);
  EXPECT_LT(Clock::now() - start, milliseconds(5000));
}

TEST_F(SerialPortTest, ClosedMasterMakesTheSlaveAnswerVanished) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  pty_->ReleaseMaster().reset();
  char buf[8];
  size_t got = 0;
  auto start = Clock::now();
  EXPECT_EQ(slave->ReadSome(buf, sizeof buf, &got, milliseconds(30000)), SerialStatus::Vanished);
  EXPECT_EQ(slave->ReadExact(buf, sizeof buf, milliseconds(30000)), SerialStatus::Vanished);
  EXPECT_EQ(slave->Write("x", 1, milliseconds(30000)), SerialStatus::Vanished);
  EXPECT_LT(Clock::now() - start, milliseconds(10000));
}

TEST_F(SerialPortTest, MasterClosedDuringAReadEndsItWithVanished) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  ASSERT_EQ(pty_->master().Write("0123456789", 10, milliseconds(1000)), SerialStatus::Ok);
  SerialStatus status = SerialStatus::Ok;
  std::thread reader([&] {
    char buf[100];
    status = slave->ReadExact(buf, sizeof buf, milliseconds(30000));
  });
  // Wait until the reader has taken the first bytes, so it is inside the read.
  int queued = 1;
  while (queued > 0 && ioctl(slave->fd(), FIONREAD, &queued) == 0) std::this_thread::yield();
  pty_->ReleaseMaster().reset();
  reader.join();
  EXPECT_EQ(status, SerialStatus::Vanished);
}

TEST_F(SerialPortTest, ClosedSlaveMakesTheMasterAnswerVanished) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  slave.reset();
  char buf[8];
  size_t got = 0;
  EXPECT_EQ(pty_->master().ReadSome(buf, sizeof buf, &got, milliseconds(30000)),
            SerialStatus::Vanished);
}

TEST_F(SerialPortTest, HeldSlaveKeepsTheMasterAliveBetweenClients) {
  std::unique_ptr<PseudoTerminal> pty;
  ASSERT_EQ(PseudoTerminal::Open(true, &pty), SerialStatus::Ok);
  char buf[8];
  size_t got = 0;
  EXPECT_EQ(pty->master().ReadSome(buf, sizeof buf, &got, milliseconds(50)), SerialStatus::Timeout);
  for (int client = 0; client < 2; ++client) {
    std::unique_ptr<SerialPort> slave;
    ASSERT_EQ(SerialPort::OpenDevice(pty->slave_path(), &slave), SerialStatus::Ok);
    ASSERT_EQ(slave->Write("hi", 2, milliseconds(1000)), SerialStatus::Ok);
    ASSERT_EQ(pty->master().ReadExact(buf, 2, milliseconds(1000)), SerialStatus::Ok);
    EXPECT_EQ(std::string(buf, 2), "hi");
  }
  EXPECT_EQ(pty->master().ReadSome(buf, sizeof buf, &got, milliseconds(50)), SerialStatus::Timeout);
}

TEST_F(SerialPortTest, OpeningKeepsBytesThatAlreadyWait) {
  std::unique_ptr<PseudoTerminal> pty;
  ASSERT_EQ(PseudoTerminal::Open(true, &pty), SerialStatus::Ok);
  ASSERT_EQ(pty->master().Write("early", 5, milliseconds(1000)), SerialStatus::Ok);
  std::unique_ptr<SerialPort> slave;
  ASSERT_EQ(SerialPort::OpenDevice(pty->slave_path(), &slave), SerialStatus::Ok);
  char buf[5];
  ASSERT_EQ(slave->ReadExact(buf, 5, milliseconds(5000)), SerialStatus::Ok);
  EXPECT_EQ(std::string(buf, 5), "early");
}

TEST_F(SerialPortTest, PurgeDropsWaitingInput) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  ASSERT_EQ(pty_->master().Write("stale bytes", 11, milliseconds(1000)), SerialStatus::Ok);
  // Wait until the bytes are there, then drop them.
  pollfd p{slave->fd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  EXPECT_EQ(slave->Purge(), SerialStatus::Ok);
  char buf[16];
  size_t got = 0;
  EXPECT_EQ(slave->ReadSome(buf, sizeof buf, &got, milliseconds(50)), SerialStatus::Timeout);
  // The line still works afterwards.
  ASSERT_EQ(pty_->master().Write("new", 3, milliseconds(1000)), SerialStatus::Ok);
  ASSERT_EQ(slave->ReadExact(buf, 3, milliseconds(1000)), SerialStatus::Ok);
  EXPECT_EQ(std::string(buf, 3), "new");
}

TEST_F(SerialPortTest, PtyHasNoModemLines) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  EXPECT_EQ(slave->SetDtr(true), SerialStatus::NotSupported);
  EXPECT_EQ(slave->SetRts(false), SerialStatus::NotSupported);
  // The line keeps working.
  ASSERT_EQ(slave->Write("ok", 2, milliseconds(1000)), SerialStatus::Ok);
  char buf[2];
  EXPECT_EQ(pty_->master().ReadExact(buf, 2, milliseconds(1000)), SerialStatus::Ok);
}

TEST_F(SerialPortTest, BaudRates) {
  auto slave = OpenSlave();
  ASSERT_NE(slave, nullptr);
  struct Case {
    uint32_t baud;
    SerialStatus status;
    speed_t speed;
  } cases[] = {{9600, SerialStatus::Ok, B9600},
               {115200, SerialStatus::Ok, B115200},
               {921600, SerialStatus::Ok, B921600},
               {12345, SerialStatus::BadArgument, B921600},
               {0, SerialStatus::BadArgument, B921600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baud);
    EXPECT_EQ(slave->SetBaud(c.baud), c.status);
    termios t;
    ASSERT_EQ(tcgetattr(slave->fd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
  }
}

}  // namespace
}  // namespace win
