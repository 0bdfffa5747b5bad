// The kestrin program itself in console mode: its exit codes as a process,
// a download from a configuration file against a virtual phone, its
// arguments as the shell hands them over, a reader that goes away and the
// signals that stop a run.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "console_run.h"
#include "platform/win/ports.h"
#include "shell_run.h"

namespace console_test {
namespace {

std::string Kestrin() {
  return std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin";
}

// A kestrin process started by the test, its standard output on a pipe.
class KestrinProcess {
 public:
  // With `readOutput` false the pipe's reading end is closed before the
  // program starts: whatever it writes finds no reader.
  KestrinProcess(const std::vector<std::string>& arguments, bool readOutput) {
    // Made before the fork: the child of a process with threads calls
    // nothing but what is safe there until it runs the program.
    std::vector<std::string> all = {Kestrin()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return;
    m_Pid = fork();
    if (m_Pid == 0) {
      // The program meets the signals as a shell would hand them over.
      signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      close(fds[0]);
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[1]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    if (readOutput) {
      m_Out = fds[0];
    } else {
      close(fds[0]);
    }
  }
  ~KestrinProcess() {
    if (m_Pid > 0 && !m_Ended) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
    if (m_Out >= 0) close(m_Out);
  }

  // Reads the output until it holds `text` (true) or ends (false).
  bool WaitFor(const std::string& text) {
    while (m_Output.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }
  void Signal(int signal) const { kill(m_Pid, signal); }
  // The exit status once the program ended (its output read to the end):
  // the exit code, or 128 + the signal that ended it.
  int Wait() {
    while (m_Out >= 0 && ReadSome()) {
    }
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& Output() const { return m_Output; }

 private:
  bool ReadSome() {
    if (m_Out < 0) return false;
    // A generous limit, so that a test never hangs on a program that hangs.
    pollfd p = {m_Out, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(m_Out, buffer, sizeof buffer);
    if (n <= 0) return false;
    m_Output.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t m_Pid = -1;
  int m_Out = -1;
  bool m_Ended = false;
  std::string m_Output;
};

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
  EXPECT_NE(FileBytes(m_Dir + "/config/kestrin/ports.ini")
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

// The words of the issue's own example: "foo" would hide -p, and the port
// of the file (this phone's) would be written to instead of COM81.
TEST_F(KestrinProgramTest, AStrayWordIsAnUnknownOptionAndNeverReachesThePhone) {
  StartPhone();
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  EXPECT_EQ(Program("-i " + path + " foo -p 81"), 255) << m_Output;
  EXPECT_TRUE(Printed("Usage: " + Kestrin() + " OPTION..."));
  EXPECT_TRUE(Printed("[Error] Unknown option \"foo\""));
  EXPECT_FALSE(Printed("DownloadCommand::Execute"));
  for (const Image& image : Images()) EXPECT_FALSE(ImageInFlash(image)) << image.name;
}

TEST_F(KestrinProgramTest, TakesEachArgumentAsTheShellHandsItOver) {
  StartPhone();
  // A configuration whose name begins with a quotation mark, and a port
  // given after it.
  const std::string general =
      "<general-setting><download-agent-file-path>" + DaPath() +
      "</download-agent-file-path><com-port>99</com-port></general-setting>";
  PutFile(m_Dir + "/\"lead.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kestrin-config version=\"4.0\">" + general +
              Download({"ROM"}) + "</kestrin-config>\n");
  EXPECT_EQ(Program("-i '" + m_Dir + "/\"lead.xml' -p " + std::to_string(m_Phone->com())), 0)
      << m_Output;
  EXPECT_TRUE(ImageInFlash(Images()[1]));
}

TEST_F(KestrinProgramTest, AReaderThatGoesAwayNeverStopsTheDownload) {
  StartPhone();
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  KestrinProcess kestrin({"-v", "-i", path}, false);
  // Not killed by SIGPIPE (141): the download runs to its end, and the
  // exit code tells that its output was lost.
  EXPECT_EQ(kestrin.Wait(), 2);
  for (const Image& image : Images()) EXPECT_TRUE(ImageInFlash(image)) << image.name;
}

struct StopCase {
  const char* what;
  int signal;
  const char* command;  // the command setting of the run
  const char* started;  // written once the command talks to the phone
  const char* failure;  // the stopped command's line
  const char* stopped;
};

class StopSignalTest : public KestrinProgramTest, public ::testing::WithParamInterface<StopCase> {};

// The phone falls silent; the signal sets the stop flag, the library ends
// its wait as for a stop button, and the run ends with 3 and says why.
TEST_P(StopSignalTest, StopsTheLibraryCleanlyAndEndsWithThree) {
  StartPhone();
  m_Phone->handset().faults().StallAfter(0);
  const std::string path = WriteConfig(General() + GetParam().command + Download({"ROM"}));
  KestrinProcess kestrin({"-v", "-i", path}, true);
  ASSERT_TRUE(kestrin.WaitFor(GetParam().started)) << kestrin.Output();
  const auto sent = std::chrono::steady_clock::now();
  kestrin.Signal(GetParam().signal);
  EXPECT_EQ(kestrin.Wait(), 3) << kestrin.Output();
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10));
  EXPECT_NE(kestrin.Output().find(GetParam().failure), std::string::npos) << kestrin.Output();
  EXPECT_NE(kestrin.Output().find(GetParam().stopped), std::string::npos) << kestrin.Output();
  // No command after the stopped one.
  EXPECT_EQ(kestrin.Output().find("DownloadHandle::DownloadHandle",
                                  kestrin.Output().find(GetParam().started)),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StopSignalTest,
    ::testing::Values(
        StopCase{"interrupt_during_a_format", SIGINT, "<format-setting/>", "FormatCommand::Execute",
                 "Format failed: S_KOLM_STOPPED_BY_USER", "Stopped by SIGINT."},
        StopCase{"terminate_during_engineering_mode", SIGTERM,
                 "<reset-to-factory-default-setting/>", "ResetToFactoryDefaultCommand::Execute",
                 "[ZELTO] connect with target failed: ZELTO_CANCELLED", "Stopped by SIGTERM."}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.what); });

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
