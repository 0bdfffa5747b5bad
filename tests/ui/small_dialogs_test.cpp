#include <QLineEdit>

#include "case_name.h"
#include "dialog_fixture.h"
#include "platform/norvane/kolm.h"
#include "platform/win/clock.h"
#include "ui/about.h"
#include "ui/cbr_option.h"
#include "ui/da_option.h"
#include "ui/ok_wnd.h"
#include "ui/wf_option.h"

namespace {

// ------------------------------------------------------------ DA option

class DaOptionDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    ASSERT_EQ(DA_Create(&g_DaHandle), 0);
    ASSERT_EQ(DA_SetStartAddr(g_DaHandle, 0x4000ABC0), 0);
    app_->CreateForm(Form_DA_Option);
    dialog_ = Form_DA_Option;
  }
  void TearDown() override {
    DA_Destroy(&g_DaHandle);
    g_DaHandle = nullptr;
    DialogFixture::TearDown();
  }
  uint32_t StartAddress() {
    DaInfo info{};
    DA_GetInfo(g_DaHandle, &info);
    return info.m_start_addr;
  }
  TForm_DA_Option* dialog_ = nullptr;
};

TEST_F(DaOptionDialog, ShowsTheStartAddressAndOkSetsTheTypedOne) {
  dialog_->Show();
  EXPECT_EQ(dialog_->ed_StartAddr->Text(), "0x4000abc0");
  dialog_->ed_StartAddr->SetText("0x40000800");
  dialog_->bb_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(StartAddress(), 0x40000800u);
}

TEST_F(DaOptionDialog, CancelLeavesTheStartAddress) {
  script_.Expect(vcl::ScriptedAnswer::Form(vcl::mrNone, [this](vcl::TForm&) {
    dialog_->ed_StartAddr->SetText("0x00001000");
    dialog_->bb_DA_Cancel->Click();
  }));
  EXPECT_EQ(dialog_->ShowModal(), vcl::mrCancel);
  EXPECT_EQ(StartAddress(), 0x4000ABC0u);
}

struct DaBadInput {
  const char* text;
  const char* message;
};

class DaOptionBadInput : public DaOptionDialog, public testing::WithParamInterface<DaBadInput> {};

TEST_P(DaOptionBadInput, KeepsTheDialogOpenWithItsMessage) {
  dialog_->Show();
  dialog_->ed_StartAddr->SetText(GetParam().text);
  ExpectMessage(GetParam().message);
  dialog_->bb_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  EXPECT_EQ(StartAddress(), 0x4000ABC0u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DaOptionBadInput,
                         testing::Values(DaBadInput{"1ffffffff0", "is out of range"},
                                         DaBadInput{"0x40000801", "must be a multiple of 4"}),
                         [](const auto& info) {
                           return NumberedCaseName(info.index, info.param.text);
                         });

TEST(HexEditKeys, PassHexDigitsAndBackspaceAndDropTheRest) {
  vcl::EnsureQtApplication();
  vcl::TEdit edit(nullptr);
  const struct {
    char key;
    bool hex_passes;
    bool decimal_passes;
  } cases[] = {{'0', true, true},   {'9', true, true},   {'a', true, false},
               {'F', true, false},  {'g', false, false}, {'x', false, false},
               {' ', false, false}, {'-', false, false}, {'\b', true, true}};
  for (const auto& c : cases) {
    char key = c.key;
    HexEditKeyFilter(&edit, key);
    EXPECT_EQ(key != 0, c.hex_passes) << int(c.key);
    key = c.key;
    DecimalEditKeyFilter(&edit, key);
    EXPECT_EQ(key != 0, c.decimal_passes) << int(c.key);
  }
  // Esc takes back the last change.
  edit.SetText("0x1234");
  edit.LineEdit()->insert("5");
  char key = 0x1B;
  HexEditKeyFilter(&edit, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(edit.Text(), "0x1234");
}

// ------------------------------------------------------------- done window

TEST_F(DialogFixture, TheDoneWindowTellsTheTimeAndClosesOnAClickOrEnter) {
  win::SetLocalTimeSource([] {
    win::LocalTime t;
    t.hour = 9;
    t.minute = 5;
    return t;
  });
  app_->CreateForm(Form_OK);
  Form_OK->Show();
  EXPECT_EQ(Form_OK->lbLastActionDoneAt->Caption(), "Last action was done at 09:05");
  Form_OK->img_OK->Click();
  EXPECT_FALSE(Form_OK->Visible());
  Form_OK->Show();
  char key = 'a';
  Form_OK->FormKeyPress(Form_OK, key);
  EXPECT_TRUE(Form_OK->Visible());
  key = '\r';
  Form_OK->FormKeyPress(Form_OK, key);
  EXPECT_FALSE(Form_OK->Visible());
  win::SetLocalTimeSource(nullptr);
}

// ------------------------------------------------------------ About

TEST_F(DialogFixture, AboutShowsTheProgramAndLibraryVersions) {
  app_->CreateForm(Form_About);
  EXPECT_EQ(Form_About->VersionInfo->Caption(), "Kestrin v0.0001.00.00");
  EXPECT_EQ(Form_About->lb_BuildDate->Caption(), std::string("Build date: ") + __DATE__);
  const char* version = nullptr;
  const char* release_type = nullptr;
  const char* build_date = nullptr;
  Kolm_GetDLLInfo(&version, &release_type, &build_date, nullptr);
  EXPECT_EQ(Form_About->kolm_dll_version->Caption(), version);
  EXPECT_EQ(Form_About->kolm_dll_build_date->Caption(),
            std::string("(Build-Date: ") + build_date + ")");
  EXPECT_EQ(Form_About->zelto_dll_build_date->Caption().Pos("(Build-Date: "), 1);
  Form_About->Show();
  Form_About->Button1->Click();
  EXPECT_FALSE(Form_About->Visible());
}

// ------------------------------------------------ write-flash and CBR

TEST_F(DialogFixture, WriteFlashOkGivesTheStartAddressWhereItIsAsked) {
  app_->CreateForm(Form_WF_Option);
  uint32_t address = 7;
  Form_WF_Option->Show();
  Form_WF_Option->btn_WF_OPTION_OK->Click();  // nowhere to store: nothing happens
  Form_WF_Option->m_pStartAddress = &address;
  for (auto [text, expected] : {std::pair{"0x00010000", 0x10000u}, std::pair{"", 0xFFFFFFFFu}}) {
    Form_WF_Option->Show();
    Form_WF_Option->ed_WF_StartAddr->SetText(text);
    Form_WF_Option->btn_WF_OPTION_OK->Click();
    EXPECT_EQ(address, expected);
    EXPECT_FALSE(Form_WF_Option->Visible());
  }
  Form_WF_Option->Show();
  Form_WF_Option->ed_WF_StartAddr->SetText("0x123456789");
  ExpectMessage("is out of range");
  Form_WF_Option->btn_WF_OPTION_OK->Click();
  EXPECT_TRUE(Form_WF_Option->Visible());
  EXPECT_EQ(address, 0xFFFFFFFFu);
  Form_WF_Option->btn_WF_OPTION_CANCEL->Click();
  EXPECT_FALSE(Form_WF_Option->Visible());
}

TEST_F(DialogFixture, CbrOkGivesTheRecordIdAndLength) {
  app_->CreateForm(Form_CBR_Option);
  TForm_CBR_Option::CbrInfo info;
  Form_CBR_Option->m_pCbrInfo = &info;
  Form_CBR_Option->Show();
  Form_CBR_Option->bb_CBR_OK->Click();
  EXPECT_EQ(info.m_record_id, 0x8000u);
  EXPECT_EQ(info.m_length, 0u);
  Form_CBR_Option->Show();
  Form_CBR_Option->ed_CBR_RecordID->SetText("");
  Form_CBR_Option->ed_CBR_Length->SetText("0x2000");
  Form_CBR_Option->bb_CBR_OK->Click();
  EXPECT_EQ(info.m_record_id, 0x8000u);
  EXPECT_EQ(info.m_length, 0x2000u);
  Form_CBR_Option->Show();
  Form_CBR_Option->ed_CBR_Length->SetText("FFFFFFFFFF");
  ExpectMessage("is out of range");
  Form_CBR_Option->bb_CBR_OK->Click();
  EXPECT_TRUE(Form_CBR_Option->Visible());
  EXPECT_EQ(info.m_length, 0x2000u);
}

}  // namespace
