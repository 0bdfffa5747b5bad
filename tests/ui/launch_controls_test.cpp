// Every launch and stop control of the main window, clicked as a user
// clicks it: each reaches its own handler, and the stops end a run that
// waits on a silent phone.
#include <functional>
#include <ostream>
#include <vector>

#include "controls_fixture.h"

namespace {

using LaunchControls = ControlsFixture;

struct LaunchControl {
  const char* name;
  std::function<void(TMainForm&)> click;
  int operation;
  const char* first_refusal;
};

TEST_F(LaunchControls, EachLaunchControlReachesItsHandler) {
  const char* const kRootCert = "Please open a RootCert file, because you select";
  const std::vector<LaunchControl> cases = {
      {"toolbar Download", [](TMainForm& f) { ui_test::ClickToolButton(*f.tb_DL_StartButton); },
       OP_DOWNLOAD, kRootCert},
      {"Action > Download", [](TMainForm& f) { ui_test::ClickMenuItem(f, *f.Download1); },
       OP_DOWNLOAD, kRootCert},
      {"toolbar Format", [](TMainForm& f) { ui_test::ClickToolButton(*f.tb_FormatButton); },
       OP_FORMAT, kRootCert},
      {"Read Back page's Read Back",
       [](TMainForm& f) {
         ui_test::ClickTab(*f.ts_ReadBack);
         ui_test::ClickToolButton(*f.tb_ReadBack2);
       },
       OP_READBACK, " Please add a readback file."},
      {"Action > Readback", [](TMainForm& f) { ui_test::ClickMenuItem(f, *f.ReadBack1); },
       OP_READBACK, " Please add a readback file."},
  };
  // Each launch stops at its first missing prerequisite, which names it.
  g_SendRootCertForcibly = 1;
  for (const LaunchControl& c : cases) {
    SCOPED_TRACE(c.name);
    g_Operation = 99;
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, c.first_refusal));
    c.click(*MainForm);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_EQ(g_Operation, c.operation);
    EXPECT_FALSE(tboot_1::AnyAlive());
  }
}

TEST_F(LaunchControls, TheStopsWaitForARun) {
  EXPECT_FALSE(ui_test::ClickableToolButton(*MainForm->tb_DL_StopButton))
      << "the Download page's Stop is hidden until a run";
  EXPECT_FALSE(MainForm->tb_DL_StopButton->Enabled());
  ui_test::ClickTab(*MainForm->ts_ReadBack);
  EXPECT_FALSE(ui_test::ClickableToolButton(*MainForm->RB_StopButton));
  EXPECT_TRUE(ui_test::ClickableToolButton(*MainForm->tb_ReadBack2));
}

struct StopControl {
  const char* name;
  // The stop's button, shown and enabled for the run only; null for a key.
  std::function<vcl::TToolButton*(TMainForm&)> button;
  bool on_read_back_page;
  // How the user stops: a click on the button, or the key.
  std::function<void(TMainForm&)> stop;
  friend std::ostream& operator<<(std::ostream& out, const StopControl& c) { return out << c.name; }
};

class StopControls : public ControlsFixture, public testing::WithParamInterface<StopControl> {};

TEST_P(StopControls, AStopEndsARunOnASilentPhone) {
  ServeSilentPhone();
  if (GetParam().on_read_back_page) ui_test::ClickTab(*MainForm->ts_ReadBack);
  vcl::TToolButton* button = GetParam().button ? GetParam().button(*MainForm) : nullptr;

  ui_test::ClickMenuItem(*MainForm, *MainForm->Download1);
  ASSERT_TRUE(tboot_1::AnyAlive());
  WaitForTheLock();
  if (button != nullptr) {
    ASSERT_TRUE(ui_test::ClickableToolButton(*button)) << "the run shows and enables its stop";
  }
  GetParam().stop(*MainForm);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE);
  WaitForRun();

  EXPECT_EQ(script_.Asked().size(), 0u) << "a stopped run shows no message";
  EXPECT_NE(LastStatus(), "更新完成");
  EXPECT_EQ(g_StopFlag.load(), 0);
  if (button != nullptr) {
    EXPECT_FALSE(ui_test::ClickableToolButton(*button));
  }
  EXPECT_FALSE(MainForm->tb_DL_StopButton->Visible()) << "hidden again after the run";
}

TEST_F(LaunchControls, TheLockOfARunCoversTheReadBackPageAndTheActionMenu) {
  ServeSilentPhone();
  ui_test::ClickTab(*MainForm->ts_ReadBack);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ui_test::ClickRow(*MainForm->lv_ReadBack, 0);
  TMainForm& f = *MainForm;
  const auto starts_enabled = [&f](bool on) {
    for (vcl::TToolButton* b : {f.tb_ReadBack2, f.tb_AddReadBackFile, f.tb_DeleteReadBackFile}) {
      EXPECT_EQ(ui_test::ClickableToolButton(*b), on) << b->Name().str();
    }
    EXPECT_EQ(f.Download1->Enabled(), on);
    EXPECT_EQ(f.ReadBack1->Enabled(), on);
    EXPECT_EQ(ui_test::ClickableToolButton(*f.RB_StopButton), !on);
  };
  starts_enabled(true);

  ui_test::ClickToolButton(*f.tb_DL_StartButton);
  WaitForTheLock();
  starts_enabled(false);
  // The list's keys are locked with its buttons.
  ui_test::PressKey(*f.lv_ReadBack, Qt::Key_Delete);
  ui_test::PressKey(*f.lv_ReadBack, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(f.lv_ReadBack->Items()->Count(), 1);

  ui_test::ClickToolButton(*f.RB_StopButton);
  WaitForRun();
  QCoreApplication::processEvents();
  starts_enabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopControls,
    testing::Values(
        StopControl{"DownloadPageStop", [](TMainForm& f) { return f.tb_DL_StopButton; }, false,
                    [](TMainForm& f) { ui_test::ClickToolButton(*f.tb_DL_StopButton); }},
        StopControl{"ReadBackPageStop", [](TMainForm& f) { return f.RB_StopButton; }, true,
                    [](TMainForm& f) { ui_test::ClickToolButton(*f.RB_StopButton); }},
        StopControl{
            "ForceStopCtrlZ", nullptr, false,
            [](TMainForm& f) { ui_test::PressShortcut(f, Qt::Key_Z, Qt::ControlModifier); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
