// The worker started as the launch starts it, against a virtual phone on a
// pty, with the main thread serving its calls: every operation it owns end
// to end, retries against injected faults, and stops in the middle.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tboot.h"
#include "engine_test_support.h"
#include "file_contents.h"
#include "norvane/handset/test_phone.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/vcl_test_support.h"
#include "platform/win/ports.h"
#include "platform/win/serial_port.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::vector<std::string>& captions, const std::string& start) {
  for (const std::string& c : captions) {
    if (c.rfind(start, 0) == 0) return true;
  }
  return false;
}

int CountStarting(const std::vector<std::string>& captions, const std::string& start) {
  int n = 0;
  for (const std::string& c : captions) n += c.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

class WorkerOnPhone : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    engine_test::ResetToolState();
    dir_ = engine_test::FreshTestFolder("engine-e2e");
  }

  void TearDown() override {
    EXPECT_EQ(window_.off_main_calls, 0);
    if (g_DefaultLoadNode.m_DlHandle != nullptr) DL_Destroy(&g_DefaultLoadNode.m_DlHandle);
    if (g_DaHandle != nullptr) DA_Destroy(&g_DaHandle);
    if (g_RbHandle != nullptr) RB_Destroy(&g_RbHandle);
    phone_.reset();
    engine_test::ResetToolState();
    // dir_ goes with the test when it passes (test_folder.h).
  }

  // Serves a phone and loads a load of `total` bytes in three images into
  // the default load, the DA into the DA handle.
  void Start(uint64_t total = 96 * 1024, bool usb = false) {
    profile_.functions = handset::AllFunctions();
    engine_test::UseSmallNorFlash(profile_);
    std::string error;
    handset::TestPhone::Options options;
    options.profile = &profile_;
    options.server.usb = usb;
    options.server.powered = !usb;
    phone_ = handset::TestPhone::Start((dir_ / "phone").string(), options, &error);
    ASSERT_NE(phone_, nullptr) << error;

    spec_.folder = (dir_ / "load").string();
    spec_.storage = "NOR";
    spec_.certificates = true;
    spec_.images = mkload::PlainImages(3, total);
    ASSERT_TRUE(mkload::WriteLoad(spec_, &error)) << error;
    ASSERT_NO_FATAL_FAILURE(engine_test::LoadIntoDefaultNode(spec_));
    ASSERT_EQ(RB_Create(&g_RbHandle), 0);
    engine_test::TalkToPhoneOn(phone_->com());
  }

  void Run(int operation) {
    g_Operation = operation;
    auto* worker = new tboot_1(true);
    worker->SetFreeOnTerminate(true);
    worker->Resume();
    vcl::WaitForRunningThreads();
    EXPECT_EQ(g_Busy.load(), 0);
    EXPECT_EQ(g_UiLocked.load(), 0);
    EXPECT_EQ(g_StopFlag.load(), 0);
  }

  // Reads [addr, addr + length) into `file` through the worker.
  void Readback(const std::string& file, uint32_t addr, uint32_t length) {
    uint16_t count = 0;
    RB_GetCount(g_RbHandle, &count);
    while (count > 0) RB_Delete(g_RbHandle, --count);
    ASSERT_EQ(RB_Append(g_RbHandle, file.c_str(), addr, length), 0);
    Run(OP_READBACK);
  }

  std::string Image(size_t i) { return FileBytes(spec_.folder + "/" + spec_.images[i].file); }

  uint32_t ImageAddress(uint16_t i) {
    RomInfo info{};
    EXPECT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, i, &info), 0);
    return info.m_begin_addr;
  }

  // Stops the run at the first progress of a stage whose caption starts so
  // (with `at_start`, as soon as the stage shows).
  void StopDuring(const std::string& caption_start, bool at_start) {
    window_.on_progress = [this, caption_start, at_start] {
      const int p = window_.gauge_progress;
      if (window_.gauge_caption.str().rfind(caption_start, 0) == 0 &&
          ((at_start && p == 0) || (p > 0 && p < 100))) {
        g_StopFlag.store(STOP_REQUEST_VALUE);
        if (stopped_at_ < 0) stopped_at_ = p;
      }
    };
  }

  fs::path dir_;
  handset::Profile profile_;
  std::unique_ptr<handset::TestPhone> phone_;
  mkload::LoadSpec spec_;
  engine_test::RecordingWindow window_;
  int stopped_at_ = -1;
};

TEST_F(WorkerOnPhone, DownloadedLoadReadsBackFromThePhone) {
  Start();
  {
    vcl_test::Script quiet;  // a clean download shows no message
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  EXPECT_TRUE(Contains(window_.captions, "Download DA now..."));
  EXPECT_TRUE(Contains(window_.captions, "Download software to flash now..."));
  EXPECT_EQ(window_.hardware_reports, 1) << "the DA report reached the hardware panels";
  EXPECT_NE(window_.panels[0].Pos(" Bytes / "), 0);
  EXPECT_FALSE(window_.download_timer) << "the elapsed-time timer ends with the run";
  EXPECT_EQ(phone_->handset().extensions().power_line().power_ons(), 0u)
      << "a line without a bridge gets no power-on pulse";

  for (uint16_t i = 0; i < spec_.images.size(); ++i) {
    const std::string back = (dir_ / ("back" + std::to_string(i))).string();
    vcl_test::Script quiet;
    Readback(back, ImageAddress(i), static_cast<uint32_t>(spec_.images[i].size));
    EXPECT_EQ(FileBytes(back), Image(i)) << i;
  }
  EXPECT_TRUE(Contains(window_.captions, "Readback NOR flash... ADDR["));
}

// "Pull down GPIO17": on a chip of type 4 the hook before the DA writes the
// three registers, because it sees the chip the boot ROM reported.
TEST_F(WorkerOnPhone, PullDownGpio17WritesItsRegistersOnChipFour) {
  profile_.chip_type = 4;
  Start();
  g_PullDownGpio17 = 1;
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  const std::pair<uint32_t, uint16_t> writes[] = {
      {0x80120128, 12}, {0x80120014, 2}, {0x801200A8, 2}};
  for (const auto& [address, value] : writes) {
    uint16_t seen = 0;
    ASSERT_TRUE(phone_->handset().RegisterValue(address, &seen)) << std::hex << address;
    EXPECT_EQ(seen, value) << std::hex << address;
  }
}

TEST_F(WorkerOnPhone, ManualFormatErasesItsRange) {
  Start();
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  g_FormatOption = 3;  // manual format of the NOR range below
  g_FormatStartAddr = 0;
  g_FormatLength = 0x10000;
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(
        vcl::IDOK, "Format Range: 0x00000000 ~ 0x0000FFFF\nFormat Size: 512Kb\n"));
    Run(OP_FORMAT);
  }
  EXPECT_TRUE(
      Contains(window_.captions, "Format NOR flash... ADDR[0x00000000], LEN[0x00010000]. "));
  const std::string back = (dir_ / "erased").string();
  vcl_test::Script quiet;
  Readback(back, 0, 4096);
  EXPECT_EQ(FileBytes(back), std::string(4096, '\xFF'));
}

TEST_F(WorkerOnPhone, ParameterUpdateWritesAndReadsOtp) {
  Start();
  g_ParamTargetIsPage = 1;
  std::vector<uint8_t> otp = {1, 2, 3, 4, 5, 6, 7, 8};
  g_ParamDownloadConfig.m_otp_enable = 1;
  g_ParamDownloadConfig.m_otp_op = 1;
  g_ParamDownloadConfig.m_otp_addr = 16;
  g_ParamDownloadConfig.m_otp_len = 8;
  g_ParamDownloadConfig.m_otp_buf = otp.data();
  window_.launch.m_Otp = {true, false};
  {
    vcl_test::Script quiet;
    Run(OP_PARAMETER);
  }
  EXPECT_TRUE(Contains(window_.captions, "Update parameters now ..."));

  std::vector<uint8_t> back(8, 0);
  g_ParamReadbackConfig.m_otp_enable = 1;
  g_ParamReadbackConfig.m_otp_addr = 16;
  g_ParamReadbackConfig.m_otp_len = 8;
  g_ParamReadbackConfig.m_otp_buf = back.data();
  g_ParamReadbackConfig.m_otp_path = (dir_ / "otp_back.bin").string();
  window_.launch.m_Otp = {true, true};
  {
    vcl_test::Script quiet;
    Run(OP_PARAMETER);
  }
  EXPECT_EQ(FileBytes(g_ParamReadbackConfig.m_otp_path.str()), std::string("\1\2\3\4\5\6\7\10", 8));

  // A read that cannot be saved is a failure, not a success.
  g_ParamReadbackConfig.m_otp_path = (dir_ / "no_such_folder" / "otp.bin").string();
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Failed to open \""));
  Run(OP_PARAMETER);
  EXPECT_NE(window_.velka_status, "");
  EXPECT_EQ(script.Asked().size(), 1u);
}

TEST_F(WorkerOnPhone, ExceptionLogIsFetchedToThePcPath) {
  Start();
  const std::string saved = (dir_ / "exception.log").string();
  window_.launch.m_ExceptionLogFile = "QN03_000";
  window_.launch.m_ExceptionLogSavePath = saved;
  {
    vcl_test::Script quiet;
    Run(OP_EXCEPTION_LOG);
  }
  EXPECT_FALSE(FileBytes(saved).empty());
  EXPECT_EQ(FileBytes(saved), FileBytes((dir_ / "phone/exception/QN03_000").string()));

  window_.launch.m_ExceptionLogFile = "NO_SUCH_LOG";
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " KESTRIN ERROR : "));
  Run(OP_EXCEPTION_LOG);
}

TEST_F(WorkerOnPhone, APortInUseIsNamedInTheHint) {
  Start();
  std::unique_ptr<win::SerialPort> held;
  ASSERT_EQ(win::SerialPort::OpenCom(phone_->com(), &held), win::SerialStatus::Ok);
  std::error_code ec;
  const std::string device = fs::canonical(win::ComEntryPath(phone_->com()), ec).string();
  const std::string com = std::to_string(phone_->com());
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "[COM] Failed to open COM " + com +
                                                            "\n[HINT]:\n" + device + " (COM" + com +
                                                            ") is in use by another program ("));
  Run(OP_DOWNLOAD);
  EXPECT_EQ(script.Asked().size(), 1u);
}

TEST_F(WorkerOnPhone, EnableBootSendsTheBootCert) {
  Start();
  std::string cert = "BOOT-CERT-OF-THE-TEST";
  g_BootCert_Enabled = 1;
  g_BootCert_Buffer = reinterpret_cast<uint8_t*>(cert.data());
  g_BootCert_Length = static_cast<uint32_t>(cert.size());
  {
    vcl_test::Script quiet;
    Run(OP_ENABLE_BOOT);
  }
  EXPECT_TRUE(Contains(window_.captions, "Enable boot now ..."));
  EXPECT_EQ(FileBytes((dir_ / "phone/boot_cert.bin").string()), cert);
}

TEST_F(WorkerOnPhone, FailedAttemptsAreRetriedOnlyWithDownloadWithoutBattery) {
  struct Case {
    int without_battery;
    int fail_times;  // attempts that fail
    int want_waits;  // retry notices
    bool succeeds;
  } cases[] = {
      {0, 1, 0, false},
      {1, 1, 1, true},
      {1, 3, 2, false},  // three attempts at most with two retries
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.without_battery << " " << c.fail_times);
    g_DownloadWithoutBattery = c.without_battery;
    g_DownloadRetryTimes = 2;
    int failures_left = c.fail_times;
    phone_->handset().faults().FailNext("write", 3014);
    --failures_left;
    window_.captions.clear();
    window_.on_progress = [&] {
      // Each retry notice arms the next failure while the worker waits.
      if (window_.gauge_caption.str().rfind("Wait for retry", 0) == 0 && failures_left > 0 &&
          window_.gauge_progress == 0) {
        phone_->handset().faults().FailNext("write", 3014);
        --failures_left;
      }
    };
    vcl_test::Script script;
    if (!c.succeeds) script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " KESTRIN ERROR : "));
    Run(OP_DOWNLOAD);
    window_.on_progress = nullptr;
    phone_->handset().faults().Clear();
    EXPECT_EQ(CountStarting(window_.captions, "Wait for retry ["), c.want_waits);
    for (int i = 1; i <= c.want_waits; ++i) {
      EXPECT_TRUE(
          Contains(window_.captions, "Wait for retry [" + std::to_string(i) + "], error: "));
    }
    EXPECT_EQ(window_.velka_status == "更新完成", c.succeeds);
    window_.velka_status = AnsiString();
  }
}

TEST_F(WorkerOnPhone, AStopInTheMiddleEndsEachLongOperationQuietly) {
  Start(512 * 1024);
  struct Case {
    int operation;
    const char* stage;
    bool at_start;  // a format reports its progress coarsely
  } cases[] = {
      {OP_DOWNLOAD, "Download software to flash now...", false},
      {OP_READBACK, "Readback NOR flash... ", false},
      {OP_FORMAT, "Format NOR flash... ", true},
  };
  uint16_t count = 0;
  RB_GetCount(g_RbHandle, &count);
  ASSERT_EQ(RB_Append(g_RbHandle, (dir_ / "long_read").string().c_str(), 0, 512 * 1024), 0);
  g_FormatOption = 3;
  g_FormatStartAddr = 0;
  g_FormatLength = 0x100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stopped_at_ = -1;
    window_.velka_status = AnsiString();
    StopDuring(c.stage, c.at_start);
    vcl_test::Script quiet;  // a stopped run reports nothing
    Run(c.operation);
    window_.on_progress = nullptr;
    EXPECT_GE(stopped_at_, c.at_start ? 0 : 1) << "the stop came in the middle";
    EXPECT_NE(window_.velka_status, "更新完成");
  }
  // The phone works after the stops.
  vcl_test::Script quiet;
  Run(OP_DOWNLOAD);
  EXPECT_EQ(window_.velka_status, "更新完成");
}

TEST_F(WorkerOnPhone, DebugDaConsoleBootsThePhoneAndRefreshesOncePerPause) {
  Start();
  g_DebugDaMode = 1;
  window_.on_console = [] { g_StopFlag.store(STOP_REQUEST_VALUE); };
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(window_.console_refreshes, 1) << "one refresh for the pause, then the stop";
  EXPECT_TRUE(Contains(window_.captions, "Download DA now..."));
  EXPECT_FALSE(window_.download_timer);
}

TEST_F(WorkerOnPhone, MultiLoadDownloadCarriesTheAcceptedLoadsParameters) {
  Start();
  std::vector<uint8_t> otp = {9, 8, 7, 6, 5, 4, 3, 2};
  g_LoadNodes.resize(1);
  MultiLoadNode& node = g_LoadNodes[0];
  node.m_DlHandle = g_DefaultLoadNode.m_DlHandle;  // the default node keeps ownership
  node.m_ParamConfig.m_otp_enable = 1;
  node.m_ParamConfig.m_otp_op = 1;
  node.m_ParamConfig.m_otp_addr = 32;
  node.m_ParamConfig.m_otp_len = 8;
  node.m_ParamConfig.m_otp_buf = otp.data();
  ASSERT_EQ(DLList_Create(&g_DlHandleList), 0);
  ASSERT_EQ(DLList_Add(g_DlHandleList, node.m_DlHandle), 0);
  window_.launch.m_MultiLoad = true;
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  const std::string area = FileBytes((dir_ / "phone/otp.bin").string());
  ASSERT_GE(area.size(), 40u);
  EXPECT_EQ(area.substr(32, 8), std::string("\x09\x08\x07\x06\x05\x04\x03\x02", 8));
  node.m_ParamConfig = ParamDownloadConfig_T{};
  g_LoadNodes.clear();
  DLList_Destroy(&g_DlHandleList);
}

TEST_F(WorkerOnPhone, ABridgeOfTheOxfordKindIsPulsedOnBeforeTheDownload) {
  Start();
  std::string answer(2584, '\0');
  const uint32_t words[2] = {0x01020304, 0x16C95008};
  std::memcpy(&answer[2576], words, sizeof words);
  ASSERT_TRUE(win::PublishIoControlAnswer(phone_->com(), 0x001B40FC, answer));
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_GE(phone_->handset().extensions().power_line().power_ons(), 1u);
  EXPECT_EQ(window_.velka_status, "更新完成");
}

TEST_F(WorkerOnPhone, UsbDownloadTakesThePortThatAppears) {
  Start(96 * 1024, /*usb=*/true);
  g_UsbDownload = 1;
  g_ComPort.store(1);
  g_UsbPortWaitLimitMs.store(600000);
  // The phone is plugged in once the wait has taken its baseline.
  window_.on_panel = [this](int index, const AnsiString& text) {
    if (index == 5 && text.Pos("Waiting for the phone's new USB COM port") == 1) {
      phone_->server().PowerOn();
    }
  };
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(g_ComPort.load(), phone_->com());
  EXPECT_EQ(window_.panels[2], "COM" + AnsiString(std::to_string(phone_->com())));
  EXPECT_EQ(window_.velka_status, "更新完成");
}

TEST_F(WorkerOnPhone, UsbPortWaitEndsOnAStopAndOnItsTimeLimit) {
  Start(96 * 1024, /*usb=*/true);  // never powered: no port appears
  g_UsbDownload = 1;
  g_UsbPortWaitLimitMs.store(600000);
  window_.on_panel = [](int index, const AnsiString& text) {
    if (index == 5 && text.Pos("Waiting for the phone's new USB COM port") == 1) {
      g_StopFlag.store(STOP_REQUEST_VALUE);
    }
  };
  {
    vcl_test::Script quiet;  // a stopped wait reports nothing
    Run(OP_DOWNLOAD);
  }
  window_.on_panel = nullptr;
  g_UsbPortWaitLimitMs.store(50);
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "No new USB COM port appeared within"));
  Run(OP_DOWNLOAD);
}

}  // namespace
