// The kestrin program itself in console mode: its exit codes as a process,
// and a download from a configuration file against a virtual phone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "console_run.h"
#include "platform/win/ports.h"

namespace console_test {
namespace {

std::string Kestrin() {
  return std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin";
}

// Runs a shell command line; its exit status and what it wrote.
int Shell(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1000;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

class KestrinProgramTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
  }
  int Program(const std::string& arguments, const std::string& redirect = "") {
    return Shell(Kestrin() + " " + arguments + " " + redirect, &m_Output);
  }
};

TEST_F(KestrinProgramTest, DownloadsAndEndsWithZero) {
  StartPhone();
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  EXPECT_EQ(Program("-v -i " + path), 0) << m_Output;
  EXPECT_TRUE(Printed("Download succeeded."));
  EXPECT_TRUE(Printed("All operations are done."));
  for (const Image& image : Images()) EXPECT_TRUE(ImageInFlash(image)) << image.name;
}

TEST_F(KestrinProgramTest, DownloadsToASerialDeviceByItsComNumber) {
  StartPhone();
  // The phone's tty stands in for a cable that udev lists; the program sees
  // no port folder entry of it, only the device.
  std::error_code ec;
  const std::string tty =
      std::filesystem::canonical(win::ComEntryPath(m_Phone->com()), ec).string();
  for (const char* folder : {"devices", "ports", "config"}) {
    std::filesystem::create_directories(m_Dir + "/" + folder, ec);
  }
  std::filesystem::create_symlink(tty, m_Dir + "/devices/usb-Maker_USB_Serial_AB12-if00-port0", ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string environment = "KESTRIN_DEVICE_DIR=" + m_Dir +
                                  "/devices KESTRIN_PORT_DIR=" + m_Dir +
                                  "/ports XDG_CONFIG_HOME=" + m_Dir + "/config ";
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  EXPECT_EQ(Shell("env " + environment + Kestrin() + " -i " + path + " -p 1", &m_Output), 0)
      << m_Output;
  EXPECT_TRUE(Printed("Download succeeded."));
  for (const Image& image : Images()) EXPECT_TRUE(ImageInFlash(image)) << image.name;
  EXPECT_NE(ReadFile(m_Dir + "/config/kestrin/ports.ini")
                .find("[COM1]\ndevice=usb-Maker_USB_Serial_AB12-if00-port0\n"),
            std::string::npos);
}

TEST_F(KestrinProgramTest, AFailedCommandEndsWithThree) {
  StartPhone();
  m_Phone->handset().faults().FailNext("write", 3014);
  EXPECT_EQ(Program("-i " + WriteConfig(General() + Download({"ROM"}))), 3) << m_Output;
  EXPECT_TRUE(Printed("Download failed: "));
}

struct ProgramCase {
  const char* what;
  const char* arguments;
  const char* redirect;
  int code;
  const char* printed;  // null: nothing at all
};

class ProgramExitTest : public KestrinProgramTest,
                        public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramExitTest, EndsWithItsCode) {
  EXPECT_EQ(Program(GetParam().arguments, GetParam().redirect), GetParam().code) << m_Output;
  if (GetParam().printed == nullptr) {
    EXPECT_EQ(m_Output, "");
  } else {
    EXPECT_NE(m_Output.find(GetParam().printed), std::string::npos) << m_Output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramExitTest,
    ::testing::Values(
        ProgramCase{"help", "-h", "", 0, "\nRun Kestrin in console mode.\n"},
        ProgramCase{"unknown option", "-x", "", 255, "\nRun Kestrin in console mode.\n"},
        ProgramCase{"no configuration", "-p 3", "", 4,
                    "[Error] Please specify a configuration file with the -i option"},
        ProgramCase{"quiet", "-q -p 3", "", 4, nullptr},
        ProgramCase{"no standard input", "-i /nowhere.xml", "</dev/null", 4, "[Error] "},
        // Standard output closed: nothing can be written, exit code 2.
        ProgramCase{"no standard output", "-i /nowhere.xml", ">&-", 2, nullptr}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(KestrinProgramTest, TheUsageNamesTheProgramAsItWasCalled) {
  EXPECT_EQ(Program("-h"), 0);
  EXPECT_EQ(m_Output.find("\nUsage: " + Kestrin() + " OPTION...\n"), 0u) << m_Output;
  std::string output;
  EXPECT_EQ(Shell("cd " + std::string(KESTRIN_BINARY_DIR) + "/bin && ./kestrin -h", &output), 0);
  EXPECT_EQ(output.find("\nUsage: ./kestrin OPTION...\nRun Kestrin in console mode.\nExample: "
                        "./kestrin -i config_file\n"),
            0u)
      << output;
}

TEST_F(KestrinProgramTest, WithoutAParentItEndsWithOne) {
  std::string output;
  if (Shell("unshare --pid --fork --kill-child true", &output) != 0) {
    GTEST_SKIP() << "no new process namespace here: " << output;
  }
  // The first process of a new namespace has no parent.
  EXPECT_EQ(Shell("unshare --pid --fork --kill-child " + Kestrin() + " -h", &output), 1) << output;
  EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace console_test
