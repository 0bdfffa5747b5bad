// The shortcut actions of the main window, pressed as keys: the modes and
// their caption, Test Mode with its log, the debug logs, and the download
// started with F9 and stopped with Ctrl+Z against a virtual phone.

#include <fstream>

#include "engine/tboot.h"
#include "file_contents.h"
#include "norvane/handset/test_phone.h"
#include "options_fixture.h"
#include "platform/norvane/zelto.h"
#include "platform/vcl/thread.h"
#include "ui/main_form_status.h"

namespace {

constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

class Shortcuts : public OptionsFixture {
 protected:
  void TearDown() override {
    vcl::WaitForRunningThreads();
    phone_.reset();
    if (g_RuntimeTrace) {
      Kolm_DebugOff();
      ZELTO_DebugOff();
    }
    OptionsFixture::TearDown();
  }

  // A phone that answers, as the download port.
  void ServePhone() {
    std::string error;
    phone_ = handset::TestPhone::Start(root_ + "/phone", &error);
    ASSERT_NE(phone_, nullptr) << error;
    g_ComPort = phone_->com();
    g_ComReadTimeout = g_ComWriteTimeout = 2000;
  }

  std::unique_ptr<handset::TestPhone> phone_;
};

TEST_F(Shortcuts, EachModeKeyTogglesItsModeAndTheCaption) {
  const struct {
    Qt::Key key;
    uint8_t* flag;
    const char* caption;
  } modes[] = {
      {Qt::Key_T, &g_RuntimeTrace, "Kestrin (Runtime Trace)"},
      {Qt::Key_B, &g_SkipBootRom, "Kestrin (Skip BootRom)"},
      {Qt::Key_V, &g_AdvancedMode, "Kestrin (Advanced Mode)"},
      {Qt::Key_P, &g_CommandRecordingMode, "Kestrin (Command-Recording Mode)"},
      {Qt::Key_A, &g_DebugDaMode, "Kestrin (Test Mode)"},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.caption);
    Press(mode.key, kCtrlAlt);
    EXPECT_EQ(*mode.flag, 1);
    EXPECT_EQ(MainForm->Caption(), mode.caption);
    Press(mode.key, kCtrlAlt);
    EXPECT_EQ(*mode.flag, 0);
    EXPECT_EQ(MainForm->Caption(), "Kestrin");
  }
}

TEST_F(Shortcuts, TheCaptionListsTheModesInTheirOrder) {
  Press(Qt::Key_B, kCtrlAlt);
  Press(Qt::Key_T, kCtrlAlt);
  Press(Qt::Key_A, kCtrlAlt);
  EXPECT_EQ(MainForm->Caption(), "Kestrin (Test Mode) (Runtime Trace) (Skip BootRom)");
  Press(Qt::Key_P, kCtrlAlt);
  Press(Qt::Key_V, kCtrlAlt);
  EXPECT_EQ(MainForm->Caption(),
            "Kestrin (Test Mode) (Runtime Trace) (Skip BootRom) (Advanced Mode) "
            "(Command-Recording Mode)");
}

TEST_F(Shortcuts, TestModeSwapsTheDownloadPageForTheDebugConsoleAndItsDa) {
  TMainForm& f = *MainForm;
  const AnsiString normal_da = f.m_DaFilePath;
  ASSERT_FALSE(normal_da.IsEmpty());
  const bool param_list_shown = f.m_ParamListView->Visible();
  EXPECT_FALSE(f.FileSave_TestModeLog1->QtAction()->isVisible());
  EXPECT_FALSE(f.FileSave_TestModeLog->Enabled());

  Press(Qt::Key_A, kCtrlAlt);
  EXPECT_TRUE(f.DebugDAWindow->Visible());
  for (vcl::TControl* hidden : std::initializer_list<vcl::TControl*>{
           f.Panel1, f.ListView1, f.m_ParamListView, f.tb_ReadBack, f.lv_ReadBack}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name().str();
  }
  EXPECT_TRUE(f.FileSave_TestModeLog1->QtAction()->isVisible());
  EXPECT_TRUE(f.FileSave_TestModeLog->Enabled());
  EXPECT_TRUE(f.m_DaFilePath.IsEmpty()) << "no test-mode DA chosen yet";

  // A DA opened in Test Mode is the test-mode DA.
  const std::string debug_da = work_ + "/rom/NRV_AllInOne_DA.bin";
  script_.Expect(vcl::ScriptedAnswer::File(debug_da.c_str()));
  ASSERT_TRUE(Choose({"File", "Open Download Agent ..."}));
  EXPECT_EQ(g_DebugDaFilePath, debug_da.c_str());

  Press(Qt::Key_A, kCtrlAlt);
  EXPECT_FALSE(f.DebugDAWindow->Visible());
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_TRUE(f.ListView1->Visible());
  EXPECT_TRUE(f.tb_ReadBack->Visible());
  EXPECT_TRUE(f.lv_ReadBack->Visible());
  EXPECT_EQ(f.m_ParamListView->Visible(), param_list_shown);
  EXPECT_FALSE(f.FileSave_TestModeLog1->QtAction()->isVisible());
  EXPECT_EQ(f.m_DaFilePath, normal_da);
  EXPECT_EQ(f.ed_DA_File->Text(), normal_da);

  Press(Qt::Key_A, kCtrlAlt);
  EXPECT_EQ(f.m_DaFilePath, debug_da.c_str());
  EXPECT_EQ(f.ed_DA_File->Text(), debug_da.c_str());
}

TEST_F(Shortcuts, CtrlSSavesTheDebugConsoleAsATextFileInTestModeOnly) {
  // Outside Test Mode nothing asks for a file (the script would fail).
  Press(Qt::Key_S, Qt::ControlModifier);

  Press(Qt::Key_A, kCtrlAlt);
  MainForm->m_OperationStatus->ShowDebugConsole("DA> boot\nDA> ready\n");
  const struct {
    std::string chosen;
    std::string written;
  } cases[] = {
      {work_ + "/console", work_ + "/console.txt"},
      {work_ + "/console.log", work_ + "/console.log.txt"},
      {work_ + "/kept.TxT", work_ + "/kept.TxT"},
      {work_ + "/dir.d/plain", work_ + "/dir.d/plain.txt"},
  };
  std::filesystem::create_directories(work_ + "/dir.d");
  for (const auto& c : cases) {
    script_.Expect(vcl::ScriptedAnswer::File(c.chosen.c_str()));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileBytes(c.written), "DA> boot\nDA> ready\n") << c.chosen;
    EXPECT_EQ(MainForm->m_TestModeLogPath, c.written.c_str());
  }
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(MainForm->m_TestModeLogPath, cases[3].written.c_str());

  // A file that cannot be written is told.
  script_.Expect(vcl::ScriptedAnswer::File((work_ + "/missing/log").c_str()));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "The Test Mode log was not saved"));
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(script_.Remaining(), 0u);
}

TEST_F(Shortcuts, TraceSwitchesBothDebugLogsAndCtrlXEmptiesThem) {
  const std::string kolm_log = root_ + "/kolm.log";
  const std::string zelto_log = root_ + "/zelto.log";
  ASSERT_EQ(Kolm_SetDebugLogPath(kolm_log.c_str()), S_DONE);
  ASSERT_EQ(ZELTO_SetDebugLogPath(zelto_log.c_str()), 0);
  Press(Qt::Key_T, kCtrlAlt);
  ASSERT_EQ(g_RuntimeTrace, 1);
  EXPECT_TRUE(std::filesystem::exists(kolm_log)) << "the Kolm log is on";
  EXPECT_TRUE(std::filesystem::exists(zelto_log)) << "the Zelto log is on";

  std::ofstream(kolm_log, std::ios::app) << "old lines\n";
  std::ofstream(zelto_log, std::ios::app) << "old lines\n";
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(std::filesystem::file_size(kolm_log), 0u);
  EXPECT_EQ(std::filesystem::file_size(zelto_log), 0u);

  Press(Qt::Key_T, kCtrlAlt);
  EXPECT_EQ(g_RuntimeTrace, 0);
}

TEST_F(Shortcuts, F10StartsAReadback) {
  // The readback's first check: the list is empty.
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " Please add a readback file."));
  Press(Qt::Key_F10);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_EQ(g_Operation, OP_READBACK);
}

TEST_F(Shortcuts, F9DownloadsToThePhone) {
  ASSERT_NO_FATAL_FAILURE(ServePhone());
  Press(Qt::Key_F9);
  EXPECT_EQ(g_Operation, OP_DOWNLOAD);
  EXPECT_TRUE(tboot_1::AnyAlive());
  // The one-button window follows the run to its end.
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!"));
  vcl::WaitForRunningThreads();
  EXPECT_EQ(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成");
}

TEST_F(Shortcuts, CtrlZStopsTheRunningDownload) {
  ASSERT_NO_FATAL_FAILURE(ServePhone());
  Press(Qt::Key_F9);
  ASSERT_TRUE(tboot_1::AnyAlive());
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE);
  vcl::WaitForRunningThreads();
  EXPECT_FALSE(tboot_1::AnyAlive());
  EXPECT_NE(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成")
      << "the stopped run did no update";
  EXPECT_EQ(g_StopFlag.load(), 0);
  EXPECT_TRUE(MainForm->Download->Enabled());
}

}  // namespace
