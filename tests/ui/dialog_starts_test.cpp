// What the dialogs start, on the start link the main window sets at
// start-up: the "Go !" confirmations of the first chip type start their
// runs, a cancelled one starts nothing, a dialog used while a run goes on
// starts nothing, and a format whose DA is not ready starts nothing.
#include <fstream>

#include "controls_fixture.h"
#include "ui/dl_go.h"
#include "ui/frm_formatoption.h"
#include "ui/rb_go.h"
#include "ui/rb_option.h"

namespace {

using DialogStarts = ControlsFixture;

// Presses "Go !" in the confirmation when it shows.
vcl::ScriptedAnswer PressGo(vcl::TButton* go) {
  return vcl::ScriptedAnswer::Form(vcl::mrCancel,
                                   [go](vcl::TForm&) { ui_test::ClickControl(*go); });
}

TEST_F(DialogStarts, GoStartsTheDownloadAndTheReadback) {
  ServeFirstChipPhone();
  script_.Expect(PressGo(Form_DL_GO->bb_DL_Go));
  ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  ASSERT_TRUE(tboot_1::AnyAlive()) << "\"Go !\" started the download";
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(LastStatus(), "更新完成");
  RomInfo rom{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 2, &rom), 0);
  const std::string image = FileBytes(work_ + "/rom/ROM");
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(Difference(Flash(rom.m_begin_addr, image.size()), image), "");

  // The readback of the downloaded image, confirmed the same way.
  ui_test::ClickTab(*MainForm->ts_ReadBack);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  const std::string file = work_ + "/rom_back.bin";
  script_.Expect(vcl::ScriptedAnswer::File(file.c_str()));
  script_.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel, [&](vcl::TForm&) {
    Form_RB_Option->ed_RB_StartAddr->SetText(
        AnsiString::Format("0x%08X", static_cast<unsigned>(rom.m_begin_addr)));
    Form_RB_Option->ed_RB_Length->SetText(
        AnsiString::Format("0x%08X", static_cast<unsigned>(image.size())));
    ui_test::ClickControl(*Form_RB_Option->bb_ReadBack_OK);
  }));
  ui_test::ClickRow(*MainForm->lv_ReadBack, 0);
  ui_test::DoubleClickRow(*MainForm->lv_ReadBack, 0);
  script_.Expect(PressGo(Form_RB_GO->bb_RB_Go));
  ui_test::ClickToolButton(*MainForm->tb_ReadBack2);
  ASSERT_TRUE(tboot_1::AnyAlive()) << "\"Go !\" started the readback";
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_EQ(Difference(FileBytes(file), image), "");
}

TEST_F(DialogStarts, ACancelledConfirmationStartsNothing) {
  ServeFirstChipPhone();
  for (bool cancel_button : {true, false}) {
    SCOPED_TRACE(cancel_button ? "Cancel" : "close box");
    script_.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel, [cancel_button](vcl::TForm&) {
      if (cancel_button) ui_test::ClickControl(*Form_DL_GO->bb_DL_Cancel);
    }));
    ui_test::ClickMenuItem(*MainForm, *MainForm->Download1);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_FALSE(tboot_1::AnyAlive());
  }
}

TEST_F(DialogStarts, ADialogUsedDuringARunStartsNothing) {
  ServeSilentPhone(FirstChipProfile());
  g_BBChipType = 0;
  // The format dialog stands open when a download starts.
  ui_test::ClickToolButton(*MainForm->tb_FormatButton);
  ASSERT_TRUE(FormatOption->Visible());
  script_.Expect(PressGo(Form_DL_GO->bb_DL_Go));
  ui_test::ClickMenuItem(*MainForm, *MainForm->Download1);
  ASSERT_TRUE(tboot_1::AnyAlive());
  tboot_1* download = MainForm->m_pWorker;
  WaitForTheLock();

  // Its OK and the "Go !" it asks for start no second run and leave the
  // running one its operation.
  script_.Expect(PressGo(Form_DL_GO->bb_DL_Go));
  ui_test::ClickControl(*FormatOption->btn_FormatOK);
  EXPECT_EQ(MainForm->m_pWorker, download);
  EXPECT_EQ(g_Operation, OP_DOWNLOAD);

  ui_test::ClickToolButton(*MainForm->tb_DL_StopButton);
  WaitForRun();
  EXPECT_EQ(script_.Remaining(), 0u);
}

TEST_F(DialogStarts, AFormatWhoseDownloadAgentIsNotReadyStartsNothing) {
  ServePhone();
  // The DA file changes on disk after it was loaded, into something that
  // is no DA: the check before the run loads it again and refuses it.
  {
    std::ofstream da(MainForm->m_DaFilePath.str(), std::ios::binary | std::ios::trunc);
    da << "not a download agent";
  }
  ui_test::ClickToolButton(*MainForm->tb_FormatButton);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " is not a valid DA format!"));
  ui_test::ClickControl(*FormatOption->btn_FormatOK);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_FALSE(FormatOption->Visible());
  EXPECT_FALSE(tboot_1::AnyAlive());
}

}  // namespace
