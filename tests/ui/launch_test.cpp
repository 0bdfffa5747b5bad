// The launch handlers of the main window: their refusals, a download run
// against a virtual phone, the window lock of a run, and the stop buttons.
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/button_sentry.h"
#include "file_contents.h"
#include "launch_fixture.h"
#include "ui/Ksgauge.h"
#include "ui/dl_go.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_status.h"

namespace {

using Handler = void (TMainForm::*)(vcl::TObject*);

struct Refusal {
  const char* name;
  Handler handler;
  std::function<void(TMainForm&)> cause;
  std::vector<vcl::ScriptedAnswer> answers;
  int operation;  // g_Operation afterwards (-1: as it was)
};

using Launch = LaunchFixture;

TEST_F(Launch, EachLaunchRefusesWhatItsOperationLacks) {
  using vcl::ScriptedAnswer;
  const auto no_da = [](TMainForm& f) { f.m_DaFilePath = AnsiString(); };
  const auto forced_root_cert = [](TMainForm&) { g_SendRootCertForcibly = 1; };
  const std::vector<Refusal> cases = {
      {"download, Multi-Load without a load",
       &TMainForm::Download1Click,
       [](TMainForm& f) {
         f.MultiLoadClick(&f);
         g_CurrentLoadNode = nullptr;
         g_SelectedLoadNode = nullptr;
       },
       {ScriptedAnswer::Message(vcl::IDOK, "Please choose a load first.\nIf no load exists")},
       OP_DOWNLOAD},
      {"download, single load gone",
       &TMainForm::Download1Click,
       [](TMainForm&) { g_CurrentLoadNode = nullptr; },
       {},
       OP_DOWNLOAD},
      {"download without a DA",
       &TMainForm::Download1Click,
       no_da,
       {ScriptedAnswer::Message(vcl::IDOK,
                                " You must open a download agent file before downloading. "),
        ScriptedAnswer::FileCancel()},
       OP_DOWNLOAD},
      {"download of a load whose scatter is \"0\"",
       &TMainForm::Download1Click,
       [](TMainForm&) { g_CurrentLoadNode->m_ScatterPath = "0"; },
       {ScriptedAnswer::Message(vcl::IDOK, " You must open a scatter file before downloading. "),
        ScriptedAnswer::FileCancel()},
       OP_DOWNLOAD},
      {"download, forced RootCert without a file",
       &TMainForm::Download1Click,
       forced_root_cert,
       {ScriptedAnswer::Message(vcl::IDOK,
                                "Please open a RootCert file, because you select "
                                "Options-> Send RootCert Forcibly.")},
       OP_DOWNLOAD},
      {"readback without a DA",
       &TMainForm::ReadbackExecute,
       no_da,
       {ScriptedAnswer::Message(vcl::IDOK,
                                " You must open a download agent file before readbacking. "),
        ScriptedAnswer::FileCancel()},
       OP_READBACK},
      {"readback of an empty list",
       &TMainForm::ReadbackExecute,
       [](TMainForm&) {},
       {ScriptedAnswer::Message(vcl::IDOK, " Please add a readback file.")},
       OP_READBACK},
      {"format, forced RootCert without a file",
       &TMainForm::tb_FormatButtonClick,
       forced_root_cert,
       {ScriptedAnswer::Message(vcl::IDOK, "Please open a RootCert file")},
       OP_FORMAT},
      {"parameter update without a DA",
       &TMainForm::bb_ParameterButtonClick,
       no_da,
       {ScriptedAnswer::Message(vcl::IDOK, " You must open a download agent file first. "),
        ScriptedAnswer::FileCancel()},
       OP_PARAMETER},
      {"exception log without a file name",
       &TMainForm::m_FS_StartButtonClick,
       [](TMainForm& f) { f.m_FileManagementPage->ed_ExceptionLog->SetText(""); },
       {ScriptedAnswer::Message(vcl::IDOK, "You must input your file name of Exception Log!")},
       OP_EXCEPTION_LOG},
      {"exception log without a saving path",
       &TMainForm::m_FS_StartButtonClick,
       [](TMainForm& f) { f.m_FileManagementPage->ed_SaveExceptionLog->SetText(""); },
       {ScriptedAnswer::Message(vcl::IDOK, "You must input your saving path of Exception Log!")},
       OP_EXCEPTION_LOG},
      {"memory test of a load without scatter",
       &TMainForm::m_MT_StartButtonClick,
       [](TMainForm&) { g_CurrentLoadNode->m_ScatterPath = AnsiString(); },
       {ScriptedAnswer::Message(vcl::IDOK, " Open a scatter file accroding to your project. "),
        ScriptedAnswer::FileCancel()},
       OP_MEMORY_TEST},
      {"memory test lets a scatter of \"0\" pass",
       &TMainForm::m_MT_StartButtonClick,
       [](TMainForm&) {
         g_CurrentLoadNode->m_ScatterPath = "0";
         g_SendRootCertForcibly = 1;
       },
       {ScriptedAnswer::Message(vcl::IDOK, "Please open a RootCert file")},
       OP_MEMORY_TEST},
      {"enable boot without a Boot Cert",
       &TMainForm::bt_start_enable_bootClick,
       [](TMainForm&) {},
       {ScriptedAnswer::Message(vcl::IDOK, "Please specify a valid Boot Cert file.")},
       -1},
      {"enable boot without a DA",
       &TMainForm::bt_start_enable_bootClick,
       [no_da](TMainForm& f) {
         g_BootCert_Enabled = 1;
         no_da(f);
       },
       {ScriptedAnswer::Message(vcl::IDOK, "You must open a download agent file first."),
        ScriptedAnswer::FileCancel()},
       OP_ENABLE_BOOT},
  };
  ASSERT_FALSE(MainForm->m_DaFilePath.IsEmpty()) << "the preset's DA is loaded at start-up";
  const AnsiString da = MainForm->m_DaFilePath;
  const AnsiString scatter = g_DefaultLoadNode.m_ScatterPath;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    MainForm->NoMultiLoadClick(MainForm);
    g_CurrentLoadNode = &g_DefaultLoadNode;
    g_DefaultLoadNode.m_ScatterPath = scatter;
    MainForm->m_DaFilePath = da;
    MainForm->m_OperationStatus->m_PageControls = LaunchControls();
    MainForm->m_FileManagementPage->ed_ExceptionLog->SetText("QN03_000");
    MainForm->m_FileManagementPage->ed_SaveExceptionLog->SetText(root_.c_str());
    g_SendRootCertForcibly = 0;
    g_BootCert_Enabled = 0;
    g_Operation = 99;
    c.cause(*MainForm);
    const size_t asked = script_.Asked().size();
    for (const vcl::ScriptedAnswer& a : c.answers) script_.Expect(a);
    (MainForm->*c.handler)(MainForm);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_EQ(script_.Asked().size() - asked, c.answers.size());
    EXPECT_FALSE(tboot_1::AnyAlive()) << "a refused launch starts no worker";
    EXPECT_EQ(g_Operation, c.operation == -1 ? 99 : c.operation);
  }
}

TEST_F(Launch, DownloadFromTheStartButtonReachesThePhoneAfterStopsWhileIdle) {
  ServePhone();
  // Stops pressed while nothing runs belong to no run.
  for (Handler stop : {&TMainForm::tb_DL_StopButtonClick, &TMainForm::RB_StopButtonClick,
                       &TMainForm::action_ForceStopExecute, &TMainForm::bt_stop_enable_bootClick}) {
    (MainForm->*stop)(MainForm);
    EXPECT_EQ(g_StopFlag.load(), 0);
  }
  const size_t history_before = g_DownloadHistory.size();
  std::vector<bool> locked_start;
  MainForm->m_OperationStatus->OnVelkaStatus = [&](const AnsiString&) {
    locked_start.push_back(MainForm->tb_DL_StartButton->Enabled());
  };
  MainForm->tb_DL_StartButton->OnClick(MainForm->tb_DL_StartButton);
  EXPECT_TRUE(tboot_1::AnyAlive()) << "the chip type is auto-detect: no confirmation";
  WaitForRun();
  EXPECT_EQ(script_.Asked().size(), 0u) << "a clean download shows no message";
  EXPECT_EQ(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成");
  for (bool enabled : locked_start) EXPECT_FALSE(enabled) << "the window is locked during the run";

  RomInfo rom{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 2, &rom), 0);
  const std::string image = FileBytes(work_ + "/rom/ROM");
  ASSERT_FALSE(image.empty());
  std::string flash(image.size(), '\0');
  ASSERT_TRUE(phone_->handset().flash().Read(
      rom.m_begin_addr, reinterpret_cast<uint8_t*>(flash.data()), flash.size()));
  EXPECT_EQ(flash, image);

  EXPECT_EQ(g_DownloadHistory.size(), history_before) << "the same load keeps one entry";
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, g_DefaultLoadNode.m_ScatterPath);
  EXPECT_EQ(g_DownloadHistory.front().m_BinFiles.size(), 4u);
  EXPECT_TRUE(MainForm->tb_DL_StartButton->Enabled());
  EXPECT_EQ(g_StopFlag.load(), 0);
}

TEST_F(Launch, NoSecondLaunchWhileAnOperationRuns) {
  ServePhone();
  MainForm->Download1Click(MainForm);
  ASSERT_TRUE(tboot_1::AnyAlive());
  tboot_1* first = MainForm->m_pWorker;
  // The worker waits for the main thread: every further launch is refused
  // and leaves the running operation's code alone.
  g_BootCert_Enabled = 1;
  MainForm->m_FileManagementPage->ed_ExceptionLog->SetText("log");
  MainForm->m_FileManagementPage->ed_SaveExceptionLog->SetText(root_.c_str());
  for (Handler h :
       {&TMainForm::Download1Click, &TMainForm::ReadbackExecute, &TMainForm::tb_FormatButtonClick,
        &TMainForm::bb_ParameterButtonClick, &TMainForm::m_FS_StartButtonClick,
        &TMainForm::m_MT_StartButtonClick, &TMainForm::bt_start_enable_bootClick}) {
    (MainForm->*h)(MainForm);
    EXPECT_EQ(MainForm->m_pWorker, first);
    EXPECT_EQ(g_Operation, OP_DOWNLOAD);
  }
  MainForm->StartOperation();
  EXPECT_EQ(MainForm->m_pWorker, first) << "a dialog's start is refused too";
  // The one-button window follows the run to its end.
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!"));
  WaitForRun();
  EXPECT_EQ(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成");
  EXPECT_EQ(FormVelka->KSGauge1->Caption(), "更新完成");
}

TEST_F(Launch, ChipTypeZeroAsksForConfirmationFirst) {
  app_->CreateForm(Form_DL_GO);
  g_BBChipType = 0;
  script_.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel));
  MainForm->Download1Click(MainForm);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_FALSE(tboot_1::AnyAlive()) << "a cancelled confirmation starts nothing";
  g_BBChipType = AUTO_DETECT_BBCHIP;
}

TEST_F(Launch, StopDuringARunEndsItAndIsClearedAfter) {
  ServePhone();
  MainForm->Download1Click(MainForm);
  ASSERT_TRUE(tboot_1::AnyAlive());
  MainForm->tb_DL_StopButtonClick(MainForm);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE);
  WaitForRun();
  EXPECT_NE(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成")
      << "the stopped run did no update";
  EXPECT_EQ(g_StopFlag.load(), 0);
  EXPECT_EQ(g_UiLocked.load(), 0);
  EXPECT_TRUE(MainForm->tb_DL_StartButton->Enabled());
}

TEST_F(Launch, TheLockDisablesStartsAndTheUnlockRestoresThemAndClearsTheStop) {
  TMainForm& f = *MainForm;
  {
    button_sentry sentry;
    EXPECT_EQ(g_UiLocked.load(), 1);
    for (vcl::TToolButton* b :
         {f.tb_DL_StartButton, f.tb_FormatButton, f.tb_OpenDownloadAgent, f.tb_OpenLinkMap,
          f.tb_OpenAuthFile, f.tb_OpenSCertFile, f.tb_OpenRootCertFile}) {
      EXPECT_FALSE(b->Enabled()) << b->Name().c_str();
    }
    EXPECT_TRUE(f.tb_DL_StopButton->Enabled());
    for (int i = 0; i < f.File1->Count(); ++i) {
      EXPECT_EQ(f.File1->Items(i)->Enabled(), f.File1->Items(i) == f.Exit1) << i;
    }
    EXPECT_FALSE(f.mi_Baudrate->Enabled());
    EXPECT_FALSE(f.mi_MultiLoad->Enabled());
    EXPECT_FALSE(f.m_NVRamBackup->Enabled());
    EXPECT_FALSE(f.ListView1->Enabled());
    EXPECT_FALSE(f.m_ParamListView->Enabled());
    g_StopFlag.store(STOP_REQUEST_VALUE);
  }
  EXPECT_EQ(g_UiLocked.load(), 0);
  EXPECT_EQ(g_StopFlag.load(), 0);
  EXPECT_TRUE(f.tb_DL_StartButton->Enabled());
  EXPECT_FALSE(f.tb_DL_StopButton->Enabled());
  EXPECT_TRUE(f.mi_Baudrate->Enabled());
  EXPECT_TRUE(f.mi_MultiLoad->Enabled());
  EXPECT_TRUE(f.ListView1->Enabled());
  for (int i = 0; i < f.File1->Count(); ++i) EXPECT_TRUE(f.File1->Items(i)->Enabled()) << i;

  // In USB mode the baud rate stays off after a run.
  g_UsbDownload = 1;
  { button_sentry sentry; }
  EXPECT_FALSE(f.mi_Baudrate->Enabled());
  g_UsbDownload = 0;
}

TEST_F(Launch, MultiLoadLockCoversTheTreeMenuAndUnlockResetsBusyIcons) {
  TMainForm& f = *MainForm;
  f.MultiLoadClick(&f);
  ASSERT_NE(g_MultiLoadTreeRoot, nullptr);
  vcl::TTreeNode* node = f.TreeView1->Items()->AddChild(g_MultiLoadTreeRoot, "load");
  node->SetImageIndex(2);
  {
    button_sentry sentry;
    EXPECT_FALSE(f.AddaLoad1->Enabled());
    EXPECT_FALSE(f.DeleteaLoad1->Enabled());
  }
  EXPECT_TRUE(f.AddaLoad1->Enabled());
  EXPECT_TRUE(f.DeleteaLoad1->Enabled());
  EXPECT_EQ(node->ImageIndex(), 1);
  EXPECT_EQ(node->SelectedIndex(), 1);
}

}  // namespace
