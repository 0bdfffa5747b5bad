// The library callbacks and their bridges: what each one leaves in the
// worker's fields and on the main window's controls.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/callbacks.h"
#include "engine/running_worker.h"
#include "engine/tboot.h"
#include "engine_test_support.h"
#include "platform/vcl/vcl_test_support.h"

namespace {

class CallbacksTest : public vcl_test::QtTest {
 protected:
  void SetUp() override { engine_test::ResetToolState(); }
  void TearDown() override { engine_test::ResetToolState(); }
  engine_test::RecordingWindow window;
  tboot_1 worker{true};
};

TEST_F(CallbacksTest, StageStartsSetCaptionColourAndValidity) {
  const struct {
    int (*callback)(void*);
    const char* text;
    vcl::TColor color;
    int valid;  // -1: left as it was
  } cases[] = {
      {DaDownloadInitCallback, "Download DA now...", 0x0000FF, 1},
      {FlashDownloadInitCallback, "Download software to flash now...", 0xFF0000, 1},
      {PreFormatInitCallback, "Pre-format code area for better download performance now...",
       0x00FFFF, -1},
      {FsImageInitCallback, "Download filesystem image to flash now...", 0x008080, 1},
      {PartitionImageInitCallback, "Download partition image to flash now...", 0xFFFF00, 1},
      {BootLoaderInitCallback, "Download BootLoader now...", 0xA00070, 1},
      {PostProcessInitCallback, "Proceed post-process now...", 0x990000, 0},
      {UpdateParamInitCallback, "Update parameters now ...", 0x8A28E5, 0},
      {EnableBootInitCallback, "Enable boot now ...", 0x8A28E5, 0},
      {GpsDaDownloadInitCallback, "Download GPS's DA now...", 0xF0CAA6, 1},
      {GpsFwDownloadInitCallback, "Download firmware to GPS's flash now...", 0xF0CAA6, 1},
  };
  for (const auto& c : cases) {
    for (uint8_t before : {0, 1}) {
      worker.m_ProgressValid = before;
      worker.m_Percent = 55;
      worker.m_BytesDone = 999;
      EXPECT_EQ(c.callback(&worker), 0);
      EXPECT_EQ(window.gauge_caption, c.text);
      EXPECT_EQ(window.gauge_color, c.color) << c.text;
      EXPECT_EQ(window.gauge_progress, 0) << c.text;
      EXPECT_EQ(worker.m_BytesDone, 0u);
      EXPECT_EQ(worker.m_ProgressValid, c.valid == -1 ? before : c.valid) << c.text;
    }
  }
  window.download_timer = false;
  DaDownloadInitCallback(&worker);
  EXPECT_TRUE(window.download_timer) << "the DA stage starts the elapsed-time timer";
  EXPECT_EQ(window.velka_status, "文件下载中,请不要拔除电源...");
}

TEST_F(CallbacksTest, FormatAndReadbackStagesNameTheirRange) {
  const struct {
    uint32_t kind, begin, length;
    const char* text;
  } formats[] = {
      {0, 0x1000, 0x2000, "Format NOR flash... ADDR[0x00001000], LEN[0x00002000]. "},
      {1, 0x10, 0x20, "Format NAND flash... ADDR[0x00000010], LEN[0x00000020]. "},
      {2, 0, 0x800000, "Format eMMC flash...SIZE[0x00100000000]. "},  // 4 GiB in 64 bits
  };
  for (const auto& c : formats) {
    worker.m_ProgressValid = 1;
    FormatInitCallback(c.kind, c.begin, c.length, &worker);
    EXPECT_EQ(window.gauge_caption, c.text);
    EXPECT_EQ(window.gauge_color, 0x008000);
    EXPECT_EQ(worker.m_ProgressValid, 0);
    EXPECT_TRUE(window.download_timer);
  }
  const struct {
    uint32_t kind, addr, length;
    const char* file;
    const char* text;
    const char* hint;
  } readbacks[] = {
      {0, 0x100, 0x200, "ROM_0", "Readback NOR flash... ADDR[0x00000100], LEN[0x00000200]. ",
       "Readback NOR flash to \"ROM_0\" "},
      {2, 2, 3, "ROM_1", "Readback eMMC flash... ADDR[0x00000400], LEN[0x00000600]. ",
       "Readback eMMC flash to \"ROM_1\" "},
      {1, 0x40, 0x80, nullptr,
       "Readback NAND flash to buffer... ADDR[0x00000040], LEN[0x00000080]. ", ""},
  };
  for (const auto& c : readbacks) {
    ReadbackInitCallback(c.kind, c.addr, c.length, c.file, &worker);
    EXPECT_EQ(window.gauge_caption, c.text);
    EXPECT_EQ(window.gauge_hint, c.hint);
    EXPECT_EQ(window.gauge_color, 0xFF0000);
    EXPECT_EQ(worker.m_ProgressValid, 1);
  }
}

TEST_F(CallbacksTest, AnEmptyStageShowsWaitingUntilAStopIsAsked) {
  worker.m_StageText = AnsiString();
  worker.SyncStartStage();
  EXPECT_EQ(window.gauge_caption, "Waiting");
  EXPECT_EQ(window.velka_status, "请稍后...");

  g_StopFlag.store(STOP_REQUEST_VALUE);
  worker.SyncUpdateProgress();
  EXPECT_EQ(window.gauge_caption, "") << "a stop clears the waiting caption";
  worker.m_StageText = AnsiString();
  window.velka_status = AnsiString();
  worker.SyncStartStage();
  EXPECT_EQ(window.gauge_caption, "");
  EXPECT_EQ(window.velka_status, "");
}

TEST_F(CallbacksTest, ProgressReachesGaugeAndTransferPanel) {
  FlashDownloadInitCallback(&worker);
  EXPECT_EQ(window.panels[0], "0 Bytes / 0 Bps");
  EXPECT_EQ(g_StageElapsedSeconds.load(), 0);
  g_StageElapsedSeconds.store(2);
  FlashDownloadProgressCallback(40, 3000, 8000, &worker);
  EXPECT_EQ(window.gauge_progress, 40);
  EXPECT_EQ(window.panels[0], "3000 Bytes / 1.46 KBps");
  EXPECT_EQ(g_TransferredBytes.load(), 3000u);
  EXPECT_EQ(worker.m_BytesTotal, 8000u);

  // Percent-only stages leave the byte panel alone.
  FormatProgressCallback(70, &worker);
  EXPECT_EQ(window.gauge_progress, 70);
  EXPECT_EQ(worker.m_ProgressValid, 0);
  EXPECT_EQ(window.panels[0], "3000 Bytes / 1.46 KBps");
  worker.m_ProgressValid = 1;
  PreFormatProgressCallback(10, &worker);
  EXPECT_EQ(worker.m_ProgressValid, 1) << "the pre-format keeps the valid flag";
  EXPECT_EQ(worker.m_BytesDone, 0u);
}

TEST_F(CallbacksTest, TransferPanelSpeeds) {
  const struct {
    uint32_t bytes;
    int seconds;
    const char* text;
  } cases[] = {
      {5000, 0, "5000 Bytes / 0 Bps"},
      {2000, 2, "2000 Bytes / 1000 Bps"},
      {2048, 2, "2048 Bytes / 1024 Bps"},
      {2050, 2, "2050 Bytes / 1.00 KBps"},
      {3000, 2, "3000 Bytes / 1.46 KBps"},
      {0, 5, "0 Bytes / 0 Bps"},
      {4294967295u, 1, "4294967295 Bytes / 4194304.00 KBps"},
  };
  for (const auto& c : cases) EXPECT_EQ(TransferPanelText(c.bytes, c.seconds), c.text);
}

TEST_F(CallbacksTest, FormatReportSizesAndRatio) {
  const struct {
    uint64_t bytes;
    const char* text;
  } sizes[] = {{100, "800b"},  {127, "1016b"},          {128, "1Kb"},       {1000, "7.81Kb"},
               {4096, "32Kb"}, {131072, "1Mb"},         {200000, "1.53Mb"}, {536870912, "4Gb"},
               {0, "0b"},      {0x100000000ull, "32Gb"}};
  for (const auto& c : sizes) EXPECT_EQ(FormatSizeText(c.bytes), c.text) << c.bytes;

  FormatReport report{0xFFFFF000, 0x2000, 0, 0, 0};
  const AnsiString empty = FormatReportText(report);
  EXPECT_NE(empty.Pos("0xFFFFF000 ~ 0x100000FFF"), 0) << empty;
  EXPECT_NE(empty.Pos("(0.000%)"), 0) << "no blocks: no division by zero";
  report = FormatReport{0, 4096, 200, 3, 1};
  const AnsiString text = FormatReportText(report);
  EXPECT_EQ(text,
            "Format Range: 0x00000000 ~ 0x00000FFF\nFormat Size: 32Kb\n\nBad Blocks: 3\nError "
            "Blocks: 1\nTotal Blocks: 200\n\nBad/Error Block Ratio: (2.000%)\n\nPress 'OK' to "
            "continue\n");

  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Bad Blocks: 3"));
  EXPECT_EQ(FormatReportCallback(&report, &worker), 0);
  EXPECT_TRUE(worker.m_Message.IsEmpty()) << "the shown message is cleared";
}

TEST_F(CallbacksTest, PromptsWaitForTheUser) {
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "1st time download pre-process"));
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "1st time download post-process"));
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "FAT region has been changed"));
  EXPECT_EQ(FirstDownloadPreProcessCallback(&worker), 0);
  EXPECT_EQ(FirstDownloadPostProcessCallback(&worker), 0);
  EXPECT_EQ(FatChangedCallback(&worker), 0);
}

TEST_F(CallbacksTest, UsbWarningKinds) {
  const struct {
    int version;
    uint8_t usb;
    uint8_t status;
    BBCHIP_TYPE chip;
    int kind;
  } cases[] = {
      {1, 0, 0x80, QN425, 2}, {1, 1, 0x80, QN432, 2}, {1, 0, 0x00, QN432, 0},
      {1, 1, 0x00, QN432, 1}, {1, 1, 0x00, QN425, 2}, {2, 1, 0xFE, QN425, 1},
      {2, 0, 0xFE, QN425, 0}, {2, 0, 0x00, QN425, 2}, {0, 1, 0x80, QN432, 0},
      {3, 1, 0xFE, QN432, 0},
  };
  for (const auto& c : cases) {
    g_RomSettingVersion = c.version;
    g_UsbDownload = c.usb;
    ConnectResult report{};
    report.m_usb_dl_status = c.status;
    report.m_bbchip_type = c.chip;
    EXPECT_EQ(GetUsbWarningKind(report), c.kind)
        << c.version << " " << int(c.usb) << " " << int(c.status) << " " << c.chip;
  }
}

TEST_F(CallbacksTest, DaReportCopiesTheReportAndTheAcceptedLoadsParameters) {
  uint8_t otp[2] = {};
  g_LoadNodes.resize(2);
  g_LoadNodes[0].m_DlHandle = reinterpret_cast<DL_HANDLE>(0xA0);
  g_LoadNodes[1].m_DlHandle = reinterpret_cast<DL_HANDLE>(0xB0);
  g_LoadNodes[1].m_ParamConfig.m_otp_enable = 1;
  g_LoadNodes[1].m_ParamConfig.m_otp_buf = otp;
  g_LoadNodes[1].m_ParamConfig.m_otp_len = 2;
  g_LoadNodes[1].m_ParamConfig.m_sec_setting = 0x7;
  g_RomSettingVersion = 1;
  ConnectResult report{};
  report.m_dl_handle = g_LoadNodes[1].m_DlHandle;
  report.m_usb_dl_status = 0x80;
  std::strcpy(report.m_chip_name, "QN425");
  report.m_nsp_error_code = 0x1234;

  worker.m_Launch.m_MultiLoad = true;
  EXPECT_EQ(DaReportCallback(&report, &worker), 0);
  EXPECT_EQ(worker.m_DownloadArg.m_otp_buf, otp);
  EXPECT_EQ(worker.m_DownloadArg.m_otp_len, 2u);
  EXPECT_EQ(worker.m_DownloadArg.m_sec_setting_value, 0x7u);
  EXPECT_STREQ(worker.m_ConnectResult.m_chip_name, "QN425");
  EXPECT_EQ(worker.m_ConnectResult.m_nsp_error_code, 0x1234u);
  EXPECT_EQ(window.hardware_reports, 1);
  EXPECT_EQ(window.load_blinks, 1);

  worker.m_DownloadArg = DownloadArg{};
  worker.m_Launch.m_MultiLoad = false;
  DaReportCallback(&report, &worker);
  EXPECT_EQ(worker.m_DownloadArg.m_otp_buf, nullptr) << "single load: the record keeps its own";
  g_LoadNodes.clear();
}

TEST_F(CallbacksTest, RetryWaitNamesAttemptAndStatus) {
  window.resets = 0;
  g_ErrorDomain.store(1);
  RetryWaitCallback(1015, 2, &worker);
  EXPECT_EQ(window.resets, 1);
  EXPECT_EQ(window.gauge_caption.Pos("Wait for retry [2], error: "), 1) << window.gauge_caption;
  EXPECT_NE(window.gauge_caption.Pos("[1015]"), 0);
  EXPECT_EQ(window.gauge_hint, "Error code [1015]");
}

TEST_F(CallbacksTest, EngineeringModeFileCounters) {
  ZeltoBackupProgressCallback(4, 1, &worker);
  EXPECT_EQ(window.panels[5], " Total Backup Files : 4, Current Backup File : 1");
  EXPECT_EQ(window.gauge_progress, 25);
  const int clears = window.hardware_clears;
  ZeltoRestoreProgressCallback(3, 3, &worker);
  EXPECT_EQ(window.panels[5], " Total Restore Files : 3, Current Restore File : 3");
  EXPECT_EQ(window.gauge_progress, 100);
  EXPECT_EQ(window.hardware_clears, clears + 1);
  ZeltoBackupProgressCallback(0, 0, &worker);
  EXPECT_EQ(window.gauge_progress, 0) << "no files: no division by zero";
  window.gauge_progress = 42;
  ZeltoUploadProgressCallback(5, 2, &worker);
  EXPECT_EQ(window.panels[5], " Total Upload Files : 5, Current Upload File : 2");
  EXPECT_EQ(window.hardware_clears, clears + 2);
  ZeltoProgressCallback(60, 600, 1000, 1, &worker);
  EXPECT_EQ(window.gauge_progress, 60);
  EXPECT_EQ(worker.m_BytesDone, 600u);
}

TEST_F(CallbacksTest, ImeiAndMacTexts) {
  const char* names[] = {"IMEI_1", nullptr, "IMEI_3", "IMEI_4"};
  const char* values[] = {"111", "222", "333", nullptr};
  AnsiString text;
  ImeiListCallback(4, names, values, &text);
  EXPECT_EQ(text, "IMEI1: 111 (IMEI_1)\nIMEI3: 333 (IMEI_3)\n");
  ImeiListCallback(0, names, values, &text);
  ImeiListCallback(2, nullptr, values, &text);
  EXPECT_EQ(text, "IMEI1: 111 (IMEI_1)\nIMEI3: 333 (IMEI_3)\n");

  AnsiString mac;
  MacAddressCallback("ok", "00:11:22:33:44:55", &mac);
  MacAddressCallback(nullptr, "66", &mac);
  MacAddressCallback("x", nullptr, &mac);
  EXPECT_EQ(mac, "MAC_ADDRESS: 00:11:22:33:44:55 (ok)\n");
}

TEST_F(CallbacksTest, MemoryTestProgressGoesToTheResultText) {
  SetRunningWorker(&worker);
  const struct {
    MEMORY_TEST_KIND_E kind;
    uint32_t value;
    const char* text;
  } cases[] = {{MEMORY_TEST_DATA_BUS, 7, "[D7]"},
               {MEMORY_TEST_ADDRESS_BUS, 12, "[A12]"},
               {MEMORY_TEST_PATTERN, 0xA5, "(0x000000A5),"}};
  for (const auto& c : cases) {
    MemoryTestArg arg{};
    arg.m_test_kind = c.kind;
    EXPECT_EQ(MemoryTestProgressCallback(c.value, &arg), 0);
    ASSERT_FALSE(window.memory_test_results.empty());
    EXPECT_EQ(window.memory_test_results.back(), c.text);
  }
  MemoryTestArg inc{};
  inc.m_test_kind = MEMORY_TEST_INC_DEC;
  MemoryTestProgressCallback(1, &inc);
  EXPECT_EQ(window.memory_test_results.size(), 3u);
  SetRunningWorker(nullptr);
}

TEST_F(CallbacksTest, PowerOnHookWithoutABridgeLetsTheLibraryGoOn) {
  EXPECT_EQ(PowerOnCallback(nullptr, &worker), 0);
}

TEST_F(CallbacksTest, BridgePulseNeedsADevice) {
  vcl_test::Script script;
  script.Expect(
      vcl::ScriptedAnswer::Message(vcl::IDOK, "[Error] Called Oxford's mio_open but failed"));
  EXPECT_FALSE(PowerOnOxfordBridge(nullptr, &worker));
}

TEST_F(CallbacksTest, EndOfOperationAndSuccessDisplays) {
  window.download_timer = true;
  worker.SyncShowSuccess();
  EXPECT_FALSE(window.download_timer);
  EXPECT_EQ(window.chip_blink_ends, 1);
  EXPECT_EQ(window.load_blink_ends, 1);
  EXPECT_EQ(window.velka_status, "更新完成");
  worker.SyncStartFakeProgress();
  EXPECT_TRUE(window.fake_timer);
  worker.SyncCompleteFakeProgress();
  EXPECT_FALSE(window.fake_timer);
  EXPECT_EQ(window.gauge_progress, 100);
  worker.m_StageText = "Reset";
  worker.m_StageColor = 0x123456;
  worker.SyncResetGauge();
  EXPECT_EQ(window.gauge_caption, "Reset");
  EXPECT_EQ(window.gauge_color, 0x123456);
  EXPECT_EQ(window.gauge_progress, 0);
}

TEST_F(CallbacksTest, ConfirmationTakesTheAnswer) {
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDYES, "Sure?"));
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDNO, "Sure?"));
  worker.m_Message = "Sure?";
  worker.SyncAskConfirmation();
  EXPECT_EQ(worker.m_Answer, vcl::mrYes);
  EXPECT_TRUE(worker.m_Message.IsEmpty());
  worker.m_Message = "Sure?";
  worker.SyncAskConfirmation();
  EXPECT_EQ(worker.m_Answer, vcl::mrNo);
}

}  // namespace
