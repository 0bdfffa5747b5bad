#include "case_name.h"
#include "dialog_fixture.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"
#include "ui/rb_option.h"

namespace {

// The dialog against the main window's readback list of a real Kolm
// readback handle with three entries; the second one is selected.
class ReadbackOptionDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_OperationMethod = 0;
    ASSERT_EQ(RB_Create(&g_RbHandle), 0);
    for (uint32_t i = 0; i < 3; ++i) {
      const std::string file = "ROM_" + std::to_string(i);
      ASSERT_EQ(RB_Append(g_RbHandle, file.c_str(), 0x1000 * i, 0x100), 0);
    }
    MainForm = new TMainForm(app_.get());
    MainForm->UpdateReadbackList();
    MainForm->lv_ReadBack->SetItemIndex(1);
    app_->CreateForm(Form_RB_Option);
    dialog_ = Form_RB_Option;
  }
  void TearDown() override {
    dialog_->Hide();
    RB_Destroy(&g_RbHandle);
    g_RbHandle = nullptr;
    DialogFixture::TearDown();
    MainForm = nullptr;  // freed with the application
  }
  ReadbackEntry Entry(uint16_t index = 1) {
    ReadbackEntry entry{};
    EXPECT_EQ(RB_GetInfo(g_RbHandle, index, &entry), 0);
    return entry;
  }
  void Open(const char* address, const char* length) {
    dialog_->FillFromEntry(Entry());
    dialog_->Show();
    dialog_->bb_ReadBack_OK->SetVisible(true);
    dialog_->ed_RB_StartAddr->SetText(address);
    dialog_->ed_RB_Length->SetText(length);
  }
  static void Leave(vcl::TEdit* edit) { edit->Fire(edit->OnExit, edit); }
  TForm_RB_Option* dialog_ = nullptr;
};

struct FlagCase {
  uint32_t flag;
  const char* type;
  const char* method;
  uint32_t stored;  // what OK gives back
};

class ReadbackOptionFlags : public ReadbackOptionDialog,
                            public testing::WithParamInterface<FlagCase> {};

TEST_P(ReadbackOptionFlags, TheEntrysFlagChoosesTheRadiosAndOkGivesItBack) {
  g_OperationMethod = 1;
  ASSERT_EQ(RB_SetReadbackFlag(g_RbHandle, 1, GetParam().flag), 0);
  dialog_->FillFromEntry(Entry());
  dialog_->Show();
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), "0x00001000");
  EXPECT_EQ(dialog_->ed_RB_Length->Text(), "0x00000100");
  EXPECT_TRUE(dialog_->rb_ReadbackHex->Checked());
  auto* type = Named<vcl::TRadioButton>(dialog_, GetParam().type);
  auto* method = Named<vcl::TRadioButton>(dialog_, GetParam().method);
  ASSERT_TRUE(type && method);
  EXPECT_TRUE(type->Checked());
  EXPECT_TRUE(method->Checked());
  dialog_->ed_RB_Length->SetText("0x800");
  dialog_->bb_ReadBack_OK->Click();
  EXPECT_EQ(uint32_t(Entry().m_read_flag), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ReadbackOptionFlags,
    testing::Values(FlagCase{0, "rb_ReadbackPhysical", "m_Radio_ReadPageSpare", 0},
                    FlagCase{1, "rb_ReadbackPhysical", "m_Radio_ReadPageOnly", 1},
                    FlagCase{2, "rb_ReadbackPhysical", "m_Radio_ReadSpareOnly", 2},
                    FlagCase{3, "rb_ReadbackPhysical", "m_Radio_ReadPageWithECC", 3},
                    FlagCase{5, "rb_ReadbackLogical", "m_Radio_ReadPageSpare", 5},
                    FlagCase{6, "rb_ReadbackLogical", "m_Radio_ReadPageOnly", 6},
                    FlagCase{7, "rb_ReadbackPhysical", "m_Radio_ReadPageSpareWithECC", 7},
                    FlagCase{9, "rb_ReadbackPhysical", "m_Radio_ReadPageSpare", 0}),
    [](const auto& info) { return "Flag" + std::to_string(info.param.flag); });

TEST_F(ReadbackOptionDialog, LogicalOffersOnlyThePageReads) {
  dialog_->Show();
  dialog_->rb_ReadbackLogical->SetChecked(true);
  EXPECT_TRUE(dialog_->m_Radio_ReadPageOnly->Enabled());
  EXPECT_FALSE(dialog_->m_Radio_ReadSpareOnly->Enabled());
  EXPECT_FALSE(dialog_->m_Radio_ReadPageSpareWithECC->Enabled());
  EXPECT_EQ(dialog_->m_Radio_ReadPageOnly->Hint(), "Locgical BMT Read page");
  dialog_->rb_ReadbackPhysical->SetChecked(true);
  EXPECT_TRUE(dialog_->m_Radio_ReadSpareOnly->Enabled());
  EXPECT_EQ(dialog_->m_Radio_ReadPageSpare->Hint(),
            "Read page and spare with ECC disabled, do not skip bad block");
}

TEST_F(ReadbackOptionDialog, NorAndEmmcFoldTheNandGroupsAwayUntilHidden) {
  const int height = dialog_->ClientHeight();
  const int range_top = dialog_->m_Group_ReadBackRange->Top();
  for (int method : {0, 2}) {
    g_OperationMethod = method;
    dialog_->Show();
    EXPECT_FALSE(dialog_->m_Group_ReadBackFlag->Visible());
    EXPECT_FALSE(dialog_->m_Group_ReadBackType->Visible());
    EXPECT_EQ(dialog_->m_Group_ReadBackRange->Top(), dialog_->m_Group_ReadBackType->Top());
    EXPECT_LT(dialog_->ClientHeight(), height);
    dialog_->bb_Cancel->Click();
    EXPECT_EQ(dialog_->ClientHeight(), height);
    EXPECT_EQ(dialog_->m_Group_ReadBackRange->Top(), range_top);
    EXPECT_TRUE(dialog_->m_Group_ReadBackFlag->Visible());
  }
  g_OperationMethod = 1;
  dialog_->Show();
  EXPECT_TRUE(dialog_->m_Group_ReadBackFlag->Visible());
  EXPECT_EQ(dialog_->ClientHeight(), height);
}

struct ModeCase {
  int method;
  const char* hex;
  const char* decimal;
};

class ReadbackOptionModes : public ReadbackOptionDialog,
                            public testing::WithParamInterface<ModeCase> {};

TEST_P(ReadbackOptionModes, DecimalAndHexConvertTheEdits) {
  g_OperationMethod = GetParam().method;
  Open(GetParam().hex, GetParam().hex);
  dialog_->rb_ReadbackDec->SetChecked(true);
  EXPECT_FALSE(g_ReadbackInputIsHex);
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), GetParam().decimal);
  EXPECT_EQ(dialog_->ed_RB_Length->Text(), GetParam().decimal);
  dialog_->rb_ReadbackHex->SetChecked(true);
  EXPECT_TRUE(g_ReadbackInputIsHex);
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Values, ReadbackOptionModes,
                         testing::Values(ModeCase{0, "0x00001000", "4096"},
                                         ModeCase{1, "0xFFFFFFFF", "-1"},
                                         ModeCase{2, "0x10000000000", "1099511627776"},
                                         ModeCase{2, "0x00000000200", "512"}),
                         [](const auto& info) {
                           return NumberedCaseName(
                               info.index, "method " + std::to_string(info.param.method) + " " +
                                               info.param.hex);
                         });

TEST_F(ReadbackOptionDialog, ADecimalBeyond32BitsStaysDecimalWithItsMessage) {
  g_OperationMethod = 0;
  Open("0x0", "0x0");
  dialog_->rb_ReadbackDec->SetChecked(true);
  dialog_->ed_RB_StartAddr->SetText("4294967296");
  ExpectMessage("is out of range: at most 0xFFFFFFFF");
  dialog_->rb_ReadbackHex->SetChecked(true);
  EXPECT_FALSE(g_ReadbackInputIsHex);
  EXPECT_TRUE(dialog_->rb_ReadbackDec->Checked());
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), "4294967296");
}

struct ExitCase {
  int method;
  const char* typed;
  const char* shown;
};

class ReadbackOptionExit : public ReadbackOptionDialog,
                           public testing::WithParamInterface<ExitCase> {};

TEST_P(ReadbackOptionExit, LeavingAnEditAlignsItForTheMemoryType) {
  g_OperationMethod = GetParam().method;
  Open(GetParam().typed, GetParam().typed);
  Leave(dialog_->ed_RB_StartAddr);
  Leave(dialog_->ed_RB_Length);
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), GetParam().shown);
  EXPECT_EQ(dialog_->ed_RB_Length->Text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadbackOptionExit,
    testing::Values(ExitCase{1, "0x801", "0x00001000"}, ExitCase{1, "0x800", "0x00000800"},
                    ExitCase{1, "", "0x00000000"}, ExitCase{2, "0x20000000000", "0x1FFFFFFFE00"},
                    ExitCase{2, "0x1", "0x00000000200"},
                    ExitCase{2, "FFFFFFFFFFFFFFFFFFFFF", "0x1FFFFFFFE00"},
                    ExitCase{0, "0x801", "0x801"}),
    [](const auto& info) {
      return NumberedCaseName(
          info.index, "method " + std::to_string(info.param.method) + " " + info.param.typed);
    });

TEST_F(ReadbackOptionDialog, ANandValueAlignedBeyond32BitsIsRefusedOnLeaving) {
  g_OperationMethod = 1;
  Open("0xFFFFFFFF", "0x800");
  ExpectMessage("is out of range");
  Leave(dialog_->ed_RB_StartAddr);
  EXPECT_EQ(dialog_->ed_RB_StartAddr->Text(), "0xFFFFFFFF");
}

struct OkCase {
  int method;
  const char* address;
  const char* length;
  uint32_t stored_address;
  uint32_t stored_length;
  std::vector<std::string> warnings;
};

class ReadbackOptionOk : public ReadbackOptionDialog, public testing::WithParamInterface<OkCase> {};

TEST_P(ReadbackOptionOk, OkSetsTheSelectedEntry) {
  const OkCase& c = GetParam();
  g_OperationMethod = c.method;
  Open(c.address, c.length);
  for (const std::string& warning : c.warnings) ExpectMessage(warning);
  dialog_->bb_ReadBack_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(Entry().m_readback_addr, c.stored_address);
  EXPECT_EQ(Entry().m_readback_len, c.stored_length);
  EXPECT_EQ(Entry(0).m_readback_addr, 0u);
  EXPECT_EQ(Entry(2).m_readback_addr, 0x2000u);
}

const char* const kNandAddressWarning =
    "[WARNING] This readback address is adjusted to 2048 pagesize alignment!";
const char* const kNandLengthWarning =
    "[WARNING] This readback length is adjusted to 2048 pagesize alignment!";
const char* const kEmmcLengthWarning =
    "[WARNING] This readback length is adjusted to 512 pagesize alignment!";
const char* const kEmmcAddressWarning =
    "[WARNING] This readback address is adjusted to 512 pagesize alignment!";

INSTANTIATE_TEST_SUITE_P(
    Ranges, ReadbackOptionOk,
    testing::Values(OkCase{0, "0x801", "0x10", 0x801, 0x10, {}},
                    OkCase{0, "0xFFFFFFFF", "", 0xFFFFFFFF, 0, {}},
                    OkCase{1, "0x801", "0x800", 0x1000, 0x800, {kNandAddressWarning}},
                    OkCase{1, "0x800", "0x1", 0x800, 0x800, {kNandLengthWarning}},
                    OkCase{2, "0x0", "0x1000", 0, 8, {}},
                    OkCase{2, "0x0", "0x300", 0, 2, {kEmmcLengthWarning}},
                    OkCase{2, "0x20000000000", "0x201", 0xFFFFFFFF, 2, {kEmmcLengthWarning}},
                    OkCase{2, "0x201", "0x20000000000", 2, 0xFFFFFFFF, {kEmmcAddressWarning}}),
    [](const auto& info) {
      return NumberedCaseName(info.index, "method " + std::to_string(info.param.method) +
                                              " address " + info.param.address + " length " +
                                              info.param.length);
    });

TEST_F(ReadbackOptionDialog, OkInDecimalReadsTheEditsAsDecimal) {
  Open("0x0", "0x0");
  dialog_->rb_ReadbackDec->SetChecked(true);
  dialog_->ed_RB_StartAddr->SetText("8192");
  dialog_->ed_RB_Length->SetText("16");
  dialog_->rb_ReadbackPhysical->SetChecked(true);
  dialog_->bb_ReadBack_OK->Click();
  EXPECT_EQ(Entry().m_readback_addr, 8192u);
  EXPECT_EQ(Entry().m_readback_len, 16u);
}

struct BadOkCase {
  int method;
  const char* address;
  const char* length;
  friend std::ostream& operator<<(std::ostream& out, const BadOkCase& c) {
    return out << c.method << " " << c.address << " " << c.length;
  }
};

class ReadbackOptionBadOk : public ReadbackOptionDialog,
                            public testing::WithParamInterface<BadOkCase> {};

TEST_P(ReadbackOptionBadOk, AValueBeyond32BitsKeepsTheDialogOpenAndSetsNothing) {
  g_OperationMethod = GetParam().method;
  ASSERT_EQ(RB_SetReadbackFlag(g_RbHandle, 1, 2), 0);
  Open(GetParam().address, GetParam().length);
  dialog_->m_Radio_ReadPageOnly->SetChecked(true);
  ExpectMessage("is out of range");
  dialog_->bb_ReadBack_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  EXPECT_EQ(Entry().m_readback_addr, 0x1000u);
  EXPECT_EQ(Entry().m_readback_len, 0x100u);
  EXPECT_EQ(uint32_t(Entry().m_read_flag), 2u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadbackOptionBadOk,
                         testing::Values(BadOkCase{0, "0x100000000", "0x10"},
                                         BadOkCase{0, "0x0", "0x123456789"},
                                         BadOkCase{1, "0xFFFFF801", "0x800"}),
                         [](const auto& info) {
                           return NumberedCaseName(
                               info.index, "method " + std::to_string(info.param.method) +
                                               " address " + info.param.address + " length " +
                                               info.param.length);
                         });

TEST_F(ReadbackOptionDialog, CancelAndAnOkWithoutASelectionLeaveTheEntry) {
  Open("0x4000", "0x40");
  dialog_->bb_Cancel->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(Entry().m_readback_addr, 0x1000u);

  Open("0x4000", "0x40");
  MainForm->lv_ReadBack->SetItemIndex(-1);
  dialog_->bb_ReadBack_OK->Click();
  EXPECT_EQ(Entry().m_readback_addr, 0x1000u);
  EXPECT_TRUE(dialog_->Visible());
}

}  // namespace
