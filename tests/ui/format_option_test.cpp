/*
 * Drives the format dialog alone, with neither a main window nor a phone, and judges it by the
 * globals it reads and writes. A test sets the globals, shows the dialog through Open(), works its
 * controls and compares what OK or Cancel left behind. g_OperationMethod selects the range in use:
 * 0 for the plain pair of start and length, 1 for the NAND pair and 2 for the three eMMC pairs.
 * m_FormatOperation decides whether OK stores a format run or only the after-download choice. The
 * globals outlive a test, so SetUp() gives them fresh values each time.
 */
#include "case_name.h"
#include "dialog_fixture.h"
#include "ui/dl_go.h"
#include "ui/frm_formatoption.h"

namespace {

class FormatDialog : public DialogFixture {
 protected:
  void SetUp() override {
    // The base goes first, because it creates the application that CreateForm() is called on
    // below.
    DialogFixture::SetUp();
    g_OperationMethod = 0;
    g_AdvancedMode = 1;
    // Not the first chip type, 0, whose OK would ask for the "Go !" confirmation as well.
    g_BBChipType = 5;
    g_FormatOption = 2;
    g_FormatAfterDownloadOption = 0;
    g_FormatEraseFlag = 0;
    g_EraseValidation = 0;
    g_FormatStartAddr = 0x00300000;
    g_FormatLength = 0x00100000;
    g_NandFormatStartAddr = 0x01000000;
    g_NandFormatLength = 0x00020000;
    // The six eMMC values differ from one another, so a mixed-up field shows. They are multiples
    // of 0x200, which alignment leaves alone, and the GP1 start needs more than 32 bits.
    g_EmmcFormatStartAddr_BP1 = 0x200;
    g_EmmcFormatLength_BP1 = 0x400;
    g_EmmcFormatStartAddr_GP1 = 0x10000000000;
    g_EmmcFormatLength_GP1 = 0x600;
    g_EmmcFormatStartAddr_UA = 0x800;
    g_EmmcFormatLength_UA = 0xA00;
    // Must not be empty, or OK would stop at the request for a download agent.
    g_DaFilePath = "NRV_AllInOne_DA.bin";
    g_Operation = 99;
    app_->CreateForm(Form_DL_GO);
    app_->CreateForm(FormatOption);
    dialog_ = FormatOption;
  }

  // The flag is set before Show() because the layout depends on it: the "Do Not Format FAT" panel
  // is hidden for a format run and visible for the after-download choice.
  void Open(bool format_operation) {
    dialog_->m_FormatOperation = format_operation;
    dialog_->Show();
  }

  TFormatOption* dialog_ = nullptr;
};

TEST_F(FormatDialog, ShowFillsTheRangeOfTheMemoryType) {
  Open(true);
  EXPECT_EQ(dialog_->FormatStartAddr->Text(), "0x00300000");
  EXPECT_EQ(dialog_->FormatLength->Text(), "0x00100000");
  EXPECT_TRUE(dialog_->m_Radio_AutoFormat->Checked());
  EXPECT_FALSE(dialog_->m_FormatValidation->Checked());
  // The dialog is hidden again so that the next Open() is a new showing, which reads the changed
  // globals.
  dialog_->btn_FormatCancelClick(dialog_);

  g_OperationMethod = 1;
  g_EraseValidation = 1;
  Open(true);
  EXPECT_EQ(dialog_->FormatStartAddr->Text(), "0x01000000");
  EXPECT_EQ(dialog_->FormatLength->Text(), "0x00020000");
  EXPECT_TRUE(dialog_->m_FormatValidation->Checked());
  dialog_->btn_FormatCancelClick(dialog_);

  g_OperationMethod = 2;
  Open(true);
  // eMMC values are shown with eleven hex digits and not eight, so 0x200 becomes 0x00000000200.
  EXPECT_EQ(dialog_->FormatStartAddr_BP1->Text(), "0x00000000200");
  EXPECT_EQ(dialog_->FormatStartAddr_GP1->Text(), "0x10000000000");
  EXPECT_EQ(dialog_->FormatLength_UA->Text(), "0x00000000A00");
}

TEST_F(FormatDialog, OkWritesTheRangeAndChoiceBackForAFormatRun) {
  Open(true);
  dialog_->FormatStartAddr->SetText("0x00400000");
  // Text without a prefix is read as hex too: "200000" is stored as 0x00200000, not as the decimal
  // number.
  dialog_->FormatLength->SetText("200000");
  dialog_->m_Radio_TotalFormat->Click();
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_FormatStartAddr, 0x00400000u);
  EXPECT_EQ(g_FormatLength, 0x00200000u);
  EXPECT_EQ(g_FormatOption, 6);
  EXPECT_EQ(g_Operation, OP_FORMAT);
  EXPECT_FALSE(dialog_->Visible());
}

TEST_F(FormatDialog, NandOkStoresTheNandRangeAndTheEraseFlag) {
  g_OperationMethod = 1;
  Open(true);
  ASSERT_TRUE(dialog_->m_Group_EraseFlag->Visible());
  dialog_->FormatStartAddr->SetText("0x2000");
  dialog_->m_Group_EraseFlag->SetItemIndex(2);
  dialog_->m_Radio_ManualFormat->Click();
  dialog_->btn_FormatOK->Click();
  // Only the start was typed. The length goes back as it was shown, and the plain range must stay
  // untouched because the method is NAND.
  EXPECT_EQ(g_NandFormatStartAddr, 0x2000u);
  EXPECT_EQ(g_NandFormatLength, 0x00020000u);
  EXPECT_EQ(g_FormatStartAddr, 0x00300000u);
  EXPECT_EQ(g_FormatOption, 3);
  EXPECT_EQ(g_FormatEraseFlag, 2);
}

TEST_F(FormatDialog, CancelAndTheCloseBoxLeaveTheGlobals) {
  // The second pass expects the same values as the first, so it also shows that the abandoned
  // edits did not survive into the next showing.
  for (bool close_box : {false, true}) {
    Open(true);
    dialog_->FormatStartAddr->SetText("0x1234");
    dialog_->m_Radio_ResetToFactoryDefault->Click();
    if (close_box) {
      dialog_->Close();
    } else {
      dialog_->btn_FormatCancel->Click();
    }
    EXPECT_FALSE(dialog_->Visible());
    EXPECT_EQ(g_FormatStartAddr, 0x00300000u);
    EXPECT_EQ(g_FormatOption, 2);
  }
}

struct BadRange {
  const char* begin;
  const char* length;
  friend std::ostream& operator<<(std::ostream& out, const BadRange& c) {
    return out << c.begin << " / " << c.length;
  }
};

class FormatDialogBadRange : public FormatDialog, public testing::WithParamInterface<BadRange> {};

TEST_P(FormatDialogBadRange, KeepsTheDialogOpenWithItsMessage) {
  // Both methods share the two edits and the 32-bit limit, but they store into different globals,
  // so neither pair may change.
  for (int method : {0, 1}) {
    g_OperationMethod = method;
    Open(true);
    dialog_->FormatStartAddr->SetText(GetParam().begin);
    dialog_->FormatLength->SetText(GetParam().length);
    ExpectMessage("is out of range: at most 0xFFFFFFFF");
    dialog_->btn_FormatOK->Click();
    EXPECT_TRUE(dialog_->Visible());
    EXPECT_EQ(g_FormatStartAddr, 0x00300000u);
    EXPECT_EQ(g_FormatLength, 0x00100000u);
    EXPECT_EQ(g_NandFormatStartAddr, 0x01000000u);
    EXPECT_EQ(g_FormatOption, 2);
    // OK left the dialog open, so it is closed here before the next pass shows it again.
    dialog_->btn_FormatCancel->Click();
  }
}

// The first case is one above the limit and the second has a length of nine digits. The third
// start fits in 64 bits; cutting it to 32 would give 0x9ABCDEF0, which looks valid, so the check
// must come before any narrowing.
INSTANTIATE_TEST_SUITE_P(Inputs, FormatDialogBadRange,
                         testing::Values(BadRange{"0x100000000", "0x10"},
                                         BadRange{"0x0", "FFFFFFFFF"},
                                         BadRange{"123456789ABCDEF0", "0"}),
                         [](const auto& info) {
                           return NumberedCaseName(
                               info.index, std::string(info.param.begin) + " " + info.param.length);
                         });

struct EmmcEditCase {
  const char* typed;
  const char* shown;
  friend std::ostream& operator<<(std::ostream& out, const EmmcEditCase& c) {
    return out << '"' << c.typed << "\" -> " << c.shown;
  }
};

class FormatDialogEmmcEdit : public FormatDialog,
                             public testing::WithParamInterface<EmmcEditCase> {};

// Runs each text through the six edits, then confirms with OK that the corrected number is stored
// and not the typed one.
TEST_P(FormatDialogEmmcEdit, LeavingAnEditAlignsAndCapsItsValue) {
  g_OperationMethod = 2;
  Open(true);
  for (int i = 0; i < 3; ++i) {
    for (vcl::TEdit* edit : {dialog_->m_EmmcBegin[i], dialog_->m_EmmcLength[i]}) {
      edit->SetText(GetParam().typed);
      // SetText() moves no focus, so the exit handler that corrects the value is called by hand.
      edit->Fire(edit->OnExit, edit);
      EXPECT_EQ(edit->Text(), GetParam().shown) << edit->Name().str();
    }
  }
  dialog_->btn_FormatOK->Click();
  // Base 16 accepts the 0x prefix, and the result must be 64 bits wide because the cap has 41.
  const uint64_t expected = std::stoull(GetParam().shown, nullptr, 16);
  EXPECT_EQ(g_EmmcFormatStartAddr_BP1, expected);
  EXPECT_EQ(g_EmmcFormatLength_GP1, expected);
  EXPECT_EQ(g_EmmcFormatLength_UA, expected);
}

// Values round up to a multiple of 0x200 and stop at 0x1FFFFFFFE00. So 0x1 becomes 0x200, while
// 0x1FFFFFFFE01 would round up to 0x20000000000 and is capped instead. Twenty F digits overflow 64
// bits and also end at the cap. An empty text counts as zero.
INSTANTIATE_TEST_SUITE_P(Texts, FormatDialogEmmcEdit,
                         testing::Values(EmmcEditCase{"0x20000000000", "0x1FFFFFFFE00"},
                                         EmmcEditCase{"0x1", "0x00000000200"},
                                         EmmcEditCase{"400", "0x00000000400"},
                                         EmmcEditCase{"0x1FFFFFFFE01", "0x1FFFFFFFE00"},
                                         EmmcEditCase{"FFFFFFFFFFFFFFFFFFFF", "0x1FFFFFFFE00"},
                                         EmmcEditCase{"", "0x00000000000"}),
                         [](const auto& info) {
                           // gtest needs a unique, non-empty name for each case. One of these
                           // texts is empty, so the index is passed too.
                           return NumberedCaseName(info.index, info.param.typed);
                         });

// No exit handler is fired here: the values only travel from the globals to text and back, and the
// GP1 start must keep its bits above 32.
TEST_F(FormatDialog, EmmcOkWithoutTouchingKeepsTheStoredValues) {
  g_OperationMethod = 2;
  Open(true);
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_EmmcFormatStartAddr_BP1, 0x200u);
  EXPECT_EQ(g_EmmcFormatLength_BP1, 0x400u);
  EXPECT_EQ(g_EmmcFormatStartAddr_GP1, 0x10000000000u);
  EXPECT_EQ(g_EmmcFormatLength_GP1, 0x600u);
  EXPECT_EQ(g_EmmcFormatStartAddr_UA, 0x800u);
  EXPECT_EQ(g_EmmcFormatLength_UA, 0xA00u);
}

TEST_F(FormatDialog, EmmcPartitionBoxesSetTheWorkingRange) {
  g_OperationMethod = 2;
  Open(true);
  // "Entire" stands for start 0 with the capped length 0x1FFFFFFFE00, whatever the edits say.
  // Either box of a partition disables its edits.
  dialog_->m_CheckBox_Entire_UA->SetChecked(true);
  dialog_->m_CheckBox_NoFormat_BP1->SetChecked(true);
  EXPECT_FALSE(dialog_->FormatStartAddr_UA->Enabled());
  EXPECT_FALSE(dialog_->FormatLength_BP1->Enabled());
  // Switching the box over clears the other one.
  dialog_->m_CheckBox_Entire_BP1->SetChecked(true);
  EXPECT_FALSE(dialog_->m_CheckBox_NoFormat_BP1->Checked());
  // With both boxes clear, BP1 takes its range from the edits again.
  dialog_->m_CheckBox_Entire_BP1->SetChecked(false);
  EXPECT_TRUE(dialog_->FormatLength_BP1->Enabled());
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_EmmcFormatStartAddr_UA, 0u);
  EXPECT_EQ(g_EmmcFormatLength_UA, 0x1FFFFFFFE00u);
  // BP1 is back on its edits' values.
  EXPECT_EQ(g_EmmcFormatStartAddr_BP1, 0x200u);
  EXPECT_EQ(g_EmmcFormatLength_BP1, 0x400u);

  // The boxes persist: the next showing leaves the disabled UA range alone.
  g_EmmcFormatLength_UA = 0x1000;
  // The UA box is still ticked, so OK writes the entire range over the 0x1000 just set.
  Open(true);
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_EmmcFormatLength_UA, 0x1FFFFFFFE00u);
}

TEST_F(FormatDialog, WithoutAdvancedModeTheManualChoiceFallsBack) {
  g_AdvancedMode = 0;
  g_FormatOption = 3;
  g_FormatAfterDownloadOption = 3;
  Open(true);
  EXPECT_FALSE(dialog_->m_Panel_ManualFormat1->Visible());
  EXPECT_TRUE(dialog_->m_Radio_ResetToFactoryDefault->Checked());
  // Checked before OK: showing the dialog is enough to drop the after-download option from 3 to 0.
  // The format option changes only with OK, from 3 to 1, the value of the radio it fell back to.
  EXPECT_EQ(g_FormatAfterDownloadOption, 0);
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_FormatOption, 1);
}

struct AfterDownloadCase {
  const char* radio;
  int stored;
};

class FormatDialogAfterDownload : public FormatDialog,
                                  public testing::WithParamInterface<AfterDownloadCase> {};

TEST_P(FormatDialogAfterDownload, OkStoresOnlyTheAfterDownloadOption) {
  // Starts at 2, so the automatic radio must come up ticked. Apart from the case that picks it
  // again, the stored value has to change.
  g_FormatAfterDownloadOption = 2;
  Open(false);
  EXPECT_TRUE(dialog_->m_Panel_DisableFormat1->Visible());
  EXPECT_TRUE(dialog_->m_Radio_AutoFormat->Checked());
  // Looked up by name, as the same string also names the test case. A name that matches no radio
  // button gives null and stops the test.
  auto* radio = Named<vcl::TRadioButton>(dialog_, GetParam().radio);
  ASSERT_NE(radio, nullptr);
  radio->Click();
  dialog_->btn_FormatOK->Click();
  EXPECT_EQ(g_FormatAfterDownloadOption, GetParam().stored);
  EXPECT_EQ(g_FormatOption, 2);
  EXPECT_EQ(g_Operation, 99) << "the choice sets no operation";
}

// A total format has no after-download value of its own and is stored as 0, like the disabled
// choice.
INSTANTIATE_TEST_SUITE_P(Radios, FormatDialogAfterDownload,
                         testing::Values(AfterDownloadCase{"m_Radio_DisableFormat", 0},
                                         AfterDownloadCase{"m_Radio_ResetToFactoryDefault", 1},
                                         AfterDownloadCase{"m_Radio_AutoFormat", 2},
                                         AfterDownloadCase{"m_Radio_ManualFormat", 3},
                                         AfterDownloadCase{"m_Radio_TotalFormat", 0}),
                         [](const auto& info) { return std::string(info.param.radio); });

// The handlers are called directly on a dialog that was never shown, so the choice must not depend
// on anything that Show() sets up. Choosing one radio also has to clear the other.
TEST_F(FormatDialog, TheOneButtonWindowsCallsChooseWithoutShowing) {
  dialog_->m_FormatOperation = false;
  dialog_->m_Radio_AutoFormatClick(dialog_);
  dialog_->btn_FormatOKClick(dialog_);
  EXPECT_EQ(g_FormatAfterDownloadOption, 2);
  dialog_->m_Radio_DisableFormatClick(dialog_);
  EXPECT_FALSE(dialog_->m_Radio_AutoFormat->Checked());
  dialog_->btn_FormatOKClick(dialog_);
  EXPECT_EQ(g_FormatAfterDownloadOption, 0);
}

TEST_F(FormatDialog, AFormatWithoutADownloadAgentAsksForOne) {
  // No DA and no main window to open one: the dialog hides.
  g_DaFilePath = AnsiString();
  Open(true);
  ExpectMessage(" You must open a download agent file before formatting. ");
  dialog_->btn_FormatOK->Click();
  EXPECT_FALSE(dialog_->Visible());
}

TEST_F(FormatDialog, HidingPutsTheLayoutBack) {
  // Measured before the first showing, these are the sizes that hiding must restore.
  const int form_height = dialog_->ClientHeight();
  const int group_height = dialog_->GroupBox1->Height();
  const int reset_top = dialog_->m_Panel_ResetToFactoryDefault1->Top();
  Open(true);
  EXPECT_FALSE(dialog_->m_Panel_DisableFormat1->Visible());
  // For a format run the hidden first panel leaves a gap, so the panels below move up and the form
  // shrinks.
  EXPECT_LT(dialog_->ClientHeight(), form_height);
  EXPECT_LT(dialog_->m_Panel_ResetToFactoryDefault1->Top(), reset_top);
  dialog_->btn_FormatCancel->Click();
  EXPECT_EQ(dialog_->ClientHeight(), form_height);
  EXPECT_EQ(dialog_->GroupBox1->Height(), group_height);
  EXPECT_EQ(dialog_->m_Panel_ResetToFactoryDefault1->Top(), reset_top);
  // The second showing lays out the same way as the first.
  Open(true);
  // If hiding did not restore the layout, each showing would shrink an already shrunken form and
  // the two heights would differ.
  const int shown_height = dialog_->ClientHeight();
  dialog_->btn_FormatCancel->Click();
  Open(true);
  EXPECT_EQ(dialog_->ClientHeight(), shown_height);
}

}  // namespace
