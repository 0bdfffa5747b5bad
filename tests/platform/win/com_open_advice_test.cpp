// What a user is told about a COM port that would not open: through the
// real open of a pseudo-terminal whose mode or lock the test sets.

#include "platform/win/com_open_advice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/serial_port.h"
#include "temp_folder.h"

namespace win {
namespace {

class OpenAdviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KESTRIN_PORT_DIR", ports_.path().c_str(), 1);
    ASSERT_EQ(PseudoTerminal::Open(true, &pty_), SerialStatus::Ok);
    ASSERT_TRUE(PublishComPort(6, pty_->slave_path()));
  }

  // The advice as a user without rights on the device sees it: as root
  // (who may open anything) from a child that became "nobody".
  std::string AdviceOfAnotherUser() {
    if (geteuid() != 0) return ComOpenAdvice(6);
    // The child must reach the port folder.
    EXPECT_EQ(chmod(ports_.path().c_str(), 0755), 0);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      int status = 1;
      if (setgid(65534) == 0 && setuid(65534) == 0) {
        const std::string advice = ComOpenAdvice(6);
        status = write(fds[1], advice.data(), advice.size()) == static_cast<ssize_t>(advice.size())
                     ? 0
                     : 1;
      }
      _exit(status);
    }
    close(fds[1]);
    std::string advice;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) advice.append(buffer, n);
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return advice;
  }

  TempFolder ports_;
  std::unique_ptr<PseudoTerminal> pty_;
};

TEST_F(OpenAdviceTest, APortThatOpensNeedsNoAdvice) {
  EXPECT_EQ(ComOpenAdvice(6), "");
}

TEST_F(OpenAdviceTest, PermissionDeniedNamesTheDeviceAndTheGroup) {
  ASSERT_EQ(chmod(pty_->slave_path().c_str(), 0600), 0);
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(pty_->slave_path().c_str(), 0), 0);
  }
  const std::string advice = AdviceOfAnotherUser();
  EXPECT_NE(advice.find("Permission denied on " + pty_->slave_path() + " (COM6)"),
            std::string::npos)
      << advice;
  EXPECT_NE(advice.find("\"dialout\" group"), std::string::npos) << advice;
  EXPECT_NE(advice.find("log out and in again"), std::string::npos) << advice;
}

TEST_F(OpenAdviceTest, ABusyPortNamesTheDeviceAndItsHolder) {
  std::unique_ptr<SerialPort> held;
  ASSERT_EQ(SerialPort::OpenCom(6, &held), SerialStatus::Ok);
  const std::string advice = ComOpenAdvice(6);
  EXPECT_NE(advice.find(pty_->slave_path() + " (COM6) is in use by another program"),
            std::string::npos)
      << advice;
  EXPECT_NE(advice.find(", pid " + std::to_string(getpid()) + ")"), std::string::npos) << advice;
  held.reset();
  EXPECT_EQ(ComOpenAdvice(6), "");
}

TEST_F(OpenAdviceTest, AMissingPortPointsAtTheListing) {
  const std::string advice = ComOpenAdvice(8);
  EXPECT_NE(advice.find("COM8 is not there"), std::string::npos) << advice;
  EXPECT_NE(advice.find("kestrin-ports"), std::string::npos) << advice;
}

TEST(PortHolder, FindsTheProcessThatHoldsATty) {
  std::unique_ptr<PseudoTerminal> pty;
  ASSERT_EQ(PseudoTerminal::Open(false, &pty), SerialStatus::Ok);
  EXPECT_EQ(PortHolder(pty->slave_path()), "") << "nobody holds the slave yet";
  std::unique_ptr<SerialPort> held;
  ASSERT_EQ(SerialPort::OpenDevice(pty->slave_path(), &held), SerialStatus::Ok);
  EXPECT_NE(PortHolder(pty->slave_path()).find("pid " + std::to_string(getpid())),
            std::string::npos);
  EXPECT_EQ(PortHolder("/no/such/tty"), "");
}

}  // namespace
}  // namespace win
