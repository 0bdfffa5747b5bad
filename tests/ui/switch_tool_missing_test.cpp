// External-modem mode where no COM-port switch tool lies beside the
// program (this test is built into a folder of its own, without one): the
// run tells that the tool cannot be started and goes on.
#include <filesystem>

#include "controls_fixture.h"
#include "platform/win/process.h"

namespace {

using SwitchToolMissing = ControlsFixture;

TEST_F(SwitchToolMissing, TheRunTellsAndGoesOn) {
  ASSERT_FALSE(std::filesystem::exists(win::SiblingProgramPath("TwinlexSwitchTool.exe")));
  ui_test::ClickMenuItem(*MainForm, *MainForm->mi_USBDownloadReadbackTwinlex);
  ASSERT_TRUE(MainForm->mi_USBDownloadReadbackTwinlex->Checked());
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, "Cannot create TwinlexSwitchTool process to switch com port!!"));
  ui_test::ClickMenuItem(*MainForm, *MainForm->Download1);
  WaitForTheLock();
  EXPECT_EQ(script_.Remaining(), 0u);
  ASSERT_TRUE(tboot_1::AnyAlive()) << "the run goes on, waiting for its USB phone";
  EXPECT_EQ(g_UiLocked.load(), 1);
  EXPECT_EQ(MainForm->m_SwitchToolProcess, nullptr);

  ui_test::ClickToolButton(*MainForm->tb_DL_StopButton);
  WaitForRun();
  EXPECT_EQ(g_UiLocked.load(), 0);
}

}  // namespace
