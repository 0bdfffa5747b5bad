// The bridges reaching the main window's own controls.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/tboot.h"
#include "engine_test_support.h"
#include "platform/vcl/gauge.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/tool_bar.h"
#include "platform/vcl/vcl_test_support.h"
#include "ui/main_form.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_status.h"

namespace {

class MainFormStatusTest : public vcl_test::QtTest {
 protected:
  void SetUp() override { engine_test::ResetToolState(); }
  void TearDown() override { engine_test::ResetToolState(); }
  AnsiString Panel(int i) { return form.sb_Main->Panels()->Items(i)->Text(); }
  AnsiString HwPanel(int i) { return status.m_HWStatus->Panels()->Items(i)->Text(); }

  TMainForm form{nullptr};
  MainFormStatus status{form};
  tboot_1 worker{true};
};

TEST_F(MainFormStatusTest, StageAndProgressReachGaugeAndStatusBar) {
  worker.m_StageText = "Download software to flash now...";
  worker.m_StageHint = "hint";
  worker.m_StageColor = 0xFF0000;
  worker.m_Percent = 0;
  worker.m_ProgressValid = 1;
  worker.SyncStartStage();
  EXPECT_EQ(form.CGauge1->Caption(), "Download software to flash now...");
  EXPECT_EQ(form.CGauge1->Hint(), "hint");
  EXPECT_EQ(form.CGauge1->ForeColor(), 0xFF0000);
  EXPECT_EQ(Panel(0), "0 Bytes / 0 Bps");
  worker.m_Percent = 37;
  worker.m_BytesDone = 2000;
  g_StageElapsedSeconds.store(2);
  worker.SyncUpdateProgress();
  EXPECT_EQ(form.CGauge1->Progress(), 37);
  EXPECT_EQ(Panel(0), "2000 Bytes / 1000 Bps");
  worker.SyncSetStatusPanel(2, "COM12");
  EXPECT_EQ(Panel(2), "COM12");
}

TEST_F(MainFormStatusTest, ResetAndHardwarePanels) {
  form.sb_Main->Panels()->Items(5)->SetText("old");
  ConnectResult report{};
  std::strcpy(report.m_chip_name, "QN418");
  const struct {
    uint32_t size, type, ram_status;
    const char* text;
  } rams[] = {{4194304, RAM_TYPE_DRAM, 0, "32Mb DRAM"},
              {65536, RAM_TYPE_SRAM, 0, "512Kb SRAM"},
              {65536, RAM_TYPE_NONE, 0, "512Kb RAM: N/A"},
              {65536, RAM_TYPE_DRAM, 3006, "DRAM"}};
  for (const auto& c : rams) {
    report.m_ram_size = c.size;
    report.m_ram_type = static_cast<RAM_TYPE_E>(c.type);
    report.m_ram_status = c.ram_status;
    status.ShowHardwareStatus(report, "chip line", "ram line", "details");
    EXPECT_EQ(HwPanel(0), "QN418");
    EXPECT_EQ(HwPanel(1), c.text);
  }
  EXPECT_EQ(HwPanel(3), "ram line");
  EXPECT_EQ(status.m_HWStatus->Hint(), "details");
  EXPECT_EQ(Panel(5), "chip line");
  worker.SyncResetStatus();
  EXPECT_EQ(Panel(5), "");
  EXPECT_EQ(Panel(4), " 0:00 sec ");
  EXPECT_EQ(HwPanel(0), "");
  EXPECT_EQ(status.m_HWStatus->Hint(), "");
}

TEST_F(MainFormStatusTest, TimersLockAndOneButtonStatus) {
  worker.SyncStartElapsedTimer();
  EXPECT_TRUE(form.Timer_Download->Enabled());
  worker.SyncEndOperationDisplay();
  EXPECT_FALSE(form.Timer_Download->Enabled());

  form.CGauge1->SetProgress(10);
  worker.SyncStartFakeProgress();
  EXPECT_TRUE(status.m_FakeProgressTimer->Enabled());
  status.m_FakeProgressTimer->Tick();
  EXPECT_EQ(form.CGauge1->Progress(), 12);
  worker.SyncCompleteFakeProgress();
  EXPECT_FALSE(status.m_FakeProgressTimer->Enabled());
  EXPECT_EQ(form.CGauge1->Progress(), 100);

  worker.SyncLockWindow();
  EXPECT_FALSE(form.tb_DL_StartButton->Enabled());
  EXPECT_FALSE(form.tb_FormatButton->Enabled());
  EXPECT_TRUE(form.tb_DL_StopButton->Enabled());
  EXPECT_FALSE(form.ListView1->Enabled());
  EXPECT_EQ(g_UiLocked.load(), 1);
  g_StopFlag.store(STOP_REQUEST_VALUE);
  worker.SyncUnlockWindow();
  EXPECT_TRUE(form.tb_DL_StartButton->Enabled());
  EXPECT_FALSE(form.tb_DL_StopButton->Enabled());
  EXPECT_EQ(g_UiLocked.load(), 0);
  EXPECT_EQ(g_StopFlag.load(), 0);

  AnsiString followed;
  status.OnVelkaStatus = [&](const AnsiString& s) { followed = s; };
  worker.SyncShowSuccess();
  EXPECT_EQ(status.m_VelkaStatus, "更新完成");
  EXPECT_EQ(followed, "更新完成");
}

TEST_F(MainFormStatusTest, TheLaunchCopyTakesTheMultiLoadMenu) {
  form.m_FileManagementPage->ed_ExceptionLog->SetText("QN03_007");
  form.MultiLoad->SetChecked(true);
  tboot_1 launched(true);
  EXPECT_TRUE(launched.m_Launch.m_MultiLoad);
  EXPECT_EQ(launched.m_Launch.m_ExceptionLogFile, "QN03_007");
  form.MultiLoad->SetChecked(false);
  tboot_1 single(true);
  EXPECT_FALSE(single.m_Launch.m_MultiLoad);
}

TEST_F(MainFormStatusTest, TheLaunchCopyTakesTheBackupMenuStatesAndTheRestoreFolder) {
  vcl_test::Script script;
  form.Preservebackupdata->Click();
  script.Expect(vcl::ScriptedAnswer::Folder("/state/kestrin/backup/COM5"));
  form.RestoreOnly->Click();
  tboot_1 restoring(true);
  EXPECT_TRUE(restoring.m_Launch.m_PreserveBackupData);
  EXPECT_FALSE(restoring.m_Launch.m_UseComNumberAsBackupFolder);
  EXPECT_EQ(restoring.m_Launch.m_RestoreFolder, "/state/kestrin/backup/COM5");

  // Backup first: the worker gets no folder, so the backup picks its own.
  form.UseCOMPortNumberToStoreBackupData->Click();
  form.BackupRestore->Click();
  tboot_1 backing_up(true);
  EXPECT_FALSE(backing_up.m_Launch.m_PreserveBackupData);
  EXPECT_TRUE(backing_up.m_Launch.m_UseComNumberAsBackupFolder);
  EXPECT_TRUE(backing_up.m_Launch.m_RestoreFolder.IsEmpty());
  g_RestoreFolder = AnsiString();
  g_BackupRestoreOption = 0;
}

}  // namespace
