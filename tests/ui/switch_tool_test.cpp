// External-modem mode: a run started from its control starts the COM-port
// switch tool beside the program when it locks the window, and its end
// ends that very process.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "controls_fixture.h"
#include "platform/win/process.h"

namespace {

// A descriptor of a running process that stays its own: it becomes readable
// when that process has ended, whatever pid the system gives out later.
class ProcessWatch {
 public:
  explicit ProcessWatch(pid_t pid) : fd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
  ~ProcessWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;

  bool Valid() const { return fd_ >= 0; }
  bool Ended() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

 private:
  int fd_;
};

std::string ProgramOf(pid_t pid) {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
}

using SwitchTool = ControlsFixture;

TEST_F(SwitchTool, EachRunInExternalModemModeHasTheToolForItsRunOnly) {
  const std::string tool = win::SiblingProgramPath("TwinlexSwitchTool.exe");
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is built beside the program";
  ui_test::ClickMenuItem(*MainForm, *MainForm->mi_USBDownloadReadbackTwinlex);
  ASSERT_TRUE(MainForm->mi_USBDownloadReadbackTwinlex->Checked());
  // No phone comes on USB: each run waits for one until it is stopped.
  pid_t earlier = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ui_test::ClickMenuItem(*MainForm, *MainForm->Download1);
    ASSERT_TRUE(tboot_1::AnyAlive());
    WaitForTheLock();
    ASSERT_NE(MainForm->m_SwitchToolProcess, nullptr) << "the lock started the switch tool";
    const pid_t pid = MainForm->m_SwitchToolProcess->pid();
    EXPECT_NE(pid, earlier) << "a fresh tool for each run";
    ProcessWatch watch(pid);
    ASSERT_TRUE(watch.Valid());
    EXPECT_EQ(ProgramOf(pid), tool);
    EXPECT_FALSE(watch.Ended()) << "the tool runs while the run goes on";

    ui_test::ClickToolButton(*MainForm->tb_DL_StopButton);
    WaitForRun();
    EXPECT_TRUE(watch.Ended()) << "the unlock ended the tool it started";
    EXPECT_EQ(MainForm->m_SwitchToolProcess, nullptr);
    earlier = pid;
  }
  EXPECT_EQ(script_.Asked().size(), 0u) << "the tool started without a message";
}

}  // namespace
