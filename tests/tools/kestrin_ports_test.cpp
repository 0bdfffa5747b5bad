// kestrin-ports as a user runs it: the listing of the ports, and giving a
// device a number. A folder of links to pseudo-terminals stands in for the
// machine's serial devices.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/device_folders_fixture.h"
#include "platform/win/files.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "shell_run.h"

namespace {

struct Result {
  int code = -1;
  std::string output;  // standard output and error
};

class KestrinPortsTest : public DeviceFoldersTest {
 protected:
  Result Run(const std::string& arguments) {
    Result result;
    result.code = Shell(std::string(KESTRIN_PORTS_PROGRAM) + " " + arguments, &result.output);
    return result;
  }
};

TEST_F(KestrinPortsTest, ListsDevicesAndVirtualPhones) {
  EXPECT_EQ(Run("").output, "No COM port: plug a phone or a USB-serial cable in.\n");
  const std::string cable = Plug("usb-Maker_Cable_A-if00-port0", "VID_1A2B&PID_0003");
  std::unique_ptr<win::PseudoTerminal> phone;
  ASSERT_EQ(win::PseudoTerminal::Open(true, &phone), win::SerialStatus::Ok);
  ASSERT_TRUE(win::PublishComPort(5, phone->slave_path()));

  const Result result = Run("");
  EXPECT_EQ(result.code, 0);
  // Aligned columns: every row starts its device at the same place.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = result.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
      out.push_back(result.output.substr(start, end - start));
    }
    return out;
  }();
  ASSERT_EQ(lines.size(), 3u) << result.output;
  EXPECT_EQ(lines[0].find("PORT  DEVICE"), 0u) << result.output;
  EXPECT_EQ(lines[1].find("COM1  " + cable), 0u) << result.output;
  EXPECT_NE(lines[1].find("usb-Maker_Cable_A-if00-port0"), std::string::npos);
  EXPECT_NE(lines[1].find("VID_1A2B&PID_0003"), std::string::npos);
  EXPECT_NE(lines[1].find("present"), std::string::npos);
  EXPECT_EQ(lines[2].find("COM5  " + phone->slave_path()), 0u) << result.output;
  EXPECT_NE(lines[2].find("virtual (port folder)"), std::string::npos);

  // Unplugged, the cable keeps its line.
  unlink((root_ / "devices/usb-Maker_Cable_A-if00-port0").c_str());
  EXPECT_NE(Run("").output.find("not plugged in"), std::string::npos);
}

TEST_F(KestrinPortsTest, AssignsAndForgetsNumbers) {
  Plug("usb-Maker_Cable_A-if00-port0", "VID_1A2B&PID_0003");
  Result result = Run("assign COM12 usb-Maker_Cable_A-if00-port0");
  EXPECT_EQ(result.code, 0) << result.output;
  EXPECT_EQ(result.output, "usb-Maker_Cable_A-if00-port0 is COM12\n");
  EXPECT_NE(Run("").output.find("\nCOM12 "), std::string::npos);

  struct Case {
    const char* arguments;
    int code;
    const char* output;
  } cases[] = {
      {"assign 0 usb-Maker_Cable_A-if00-port0", 1, "\"0\" is not a COM number from 1 to 255"},
      {"assign 3 usb-Nobody", 1, "\"usb-Nobody\" is not a serial device"},
      {"forget 7", 1, "no device has COM7"},
      {"forget 12", 0, "COM12 is free"},
      {"frobnicate", 2, "Usage: "},
      {"--help", 0, "ports.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    result = Run(c.arguments);
    EXPECT_EQ(result.code, c.code) << result.output;
    EXPECT_NE(result.output.find(c.output), std::string::npos) << result.output;
  }
}

}  // namespace
