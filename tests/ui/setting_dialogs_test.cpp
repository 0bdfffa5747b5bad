#include "case_name.h"
#include "dialog_fixture.h"
#include "ui/ext_mem1.h"
#include "ui/frm_bootromstartcmdretry.h"
#include "ui/frm_com_option.h"
#include "ui/frm_securitysetting.h"

namespace {

// ------------------------------------------------------------------ EMI

class EmiDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_EmiBank[0] = {1, 0x00004102};
    g_EmiBank[1] = {0, 0x0000ABCD};
    g_NandAccconAuto = 0;
    g_NandAccconValue = 0x0000FFFF;
    g_DramEmiSetting = {};
    g_DramEmiSetting.m_enable = 1;
    g_DramEmiSetting.m_emi_gen_a = 0x11111111;
    g_DramEmiSetting.m_emi_con_i_ext = 0xDEADBEEF;
    g_DramEmiSetting.m_emi_arb_i = 0x00000009;
    app_->CreateForm(ext_mem1Form);
    dialog_ = ext_mem1Form;
  }
  Text_mem1Form* dialog_ = nullptr;
};

TEST_F(EmiDialog, ShowFillsTheControlsFromTheGlobals) {
  dialog_->Show();
  EXPECT_EQ(dialog_->m_Bank0_Option->ItemIndex(), 1);
  EXPECT_FALSE(dialog_->m_Bank0_EMI->Visible());
  EXPECT_EQ(dialog_->m_Bank0_EMI->Text(), "0x00004102");
  EXPECT_EQ(dialog_->m_Bank1_Option->ItemIndex(), 0);
  EXPECT_TRUE(dialog_->m_Bank1_EMI->Visible());
  EXPECT_EQ(dialog_->m_Bank1_EMI->Text(), "0x0000ABCD");
  EXPECT_EQ(dialog_->m_nand_acccon->Text(), "0x0000FFFF");
  EXPECT_EQ(dialog_->m_RegisterEdits[0]->Name(), "m_emi_gen_a");
  EXPECT_EQ(dialog_->m_RegisterEdits[0]->Text(), "0x11111111");
  EXPECT_EQ(dialog_->m_RegisterEdits[5]->Name(), "m_emi_con_i_ext");
  EXPECT_EQ(dialog_->m_RegisterEdits[5]->Text(), "0xDEADBEEF");
  EXPECT_EQ(dialog_->m_RegisterEdits[29]->Name(), "m_emi_arb_i");
  EXPECT_EQ(dialog_->m_RegisterEdits[29]->Text(), "0x00000009");
  EXPECT_TRUE(dialog_->m_EnableDRAMSetting->Checked());
  EXPECT_TRUE(dialog_->m_RegisterEdits[12]->Enabled());

  dialog_->m_EnableDRAMSetting->SetChecked(false);
  EXPECT_FALSE(dialog_->m_RegisterEdits[12]->Enabled());
  EXPECT_FALSE(dialog_->m_RegisterLabels[12]->Enabled());
}

TEST_F(EmiDialog, OkStoresEveryWordIncludingTheHiddenOnes) {
  dialog_->Show();
  dialog_->m_Bank0_EMI->SetText("0x00004304");  // hidden behind AUTO, still stored
  dialog_->m_Bank1_Option->SetItemIndex(1);
  dialog_->m_nand_acccon->SetText("7fff");
  dialog_->m_RegisterEdits[21]->SetText("0xFFFFFFFF");
  dialog_->m_EnableDRAMSetting->SetChecked(false);
  dialog_->btn_EMI_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(g_EmiBank[0].m_auto, 1);
  EXPECT_EQ(g_EmiBank[0].m_config, 0x00004304u);
  EXPECT_EQ(g_EmiBank[1].m_auto, 1);
  EXPECT_EQ(g_EmiBank[1].m_config, 0x0000ABCDu);
  EXPECT_EQ(g_NandAccconValue, 0x7FFFu);
  EXPECT_EQ(g_DramEmiSetting.m_emi_arb_a, 0xFFFFFFFFu);
  EXPECT_EQ(g_DramEmiSetting.m_emi_con_i_ext, 0xDEADBEEFu);
  EXPECT_EQ(g_DramEmiSetting.m_enable, 0u);
}

TEST_F(EmiDialog, CancelAndCloseLeaveTheGlobals) {
  for (bool close_box : {false, true}) {
    dialog_->Show();
    dialog_->m_Bank1_EMI->SetText("0x1");
    dialog_->m_EnableDRAMSetting->SetChecked(false);
    if (close_box) {
      dialog_->Close();
    } else {
      dialog_->btn_EMI_Cancel->Click();
    }
    EXPECT_FALSE(dialog_->Visible());
    EXPECT_EQ(g_EmiBank[1].m_config, 0x0000ABCDu);
    EXPECT_EQ(g_DramEmiSetting.m_enable, 1u);
  }
}

struct EmiBadInput {
  const char* edit;
  const char* text;
};

class EmiDialogBadInput : public EmiDialog, public testing::WithParamInterface<EmiBadInput> {};

TEST_P(EmiDialogBadInput, AWordAbove32BitsKeepsTheDialogOpenAndStoresNothing) {
  dialog_->Show();
  dialog_->m_Bank1_Option->SetItemIndex(1);
  auto* edit = Named<vcl::TEdit>(dialog_, GetParam().edit);
  ASSERT_NE(edit, nullptr);
  edit->SetText(GetParam().text);
  ExpectMessage("is out of range: at most 0xFFFFFFFF");
  dialog_->btn_EMI_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  EXPECT_EQ(g_EmiBank[0].m_config, 0x00004102u);
  EXPECT_EQ(g_EmiBank[1].m_auto, 0);
  EXPECT_EQ(g_NandAccconValue, 0x0000FFFFu);
  EXPECT_EQ(g_DramEmiSetting.m_emi_gen_a, 0x11111111u);
  EXPECT_EQ(g_DramEmiSetting.m_emi_arb_i, 9u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, EmiDialogBadInput,
                         testing::Values(EmiBadInput{"m_Bank0_EMI", "0x100004102"},
                                         EmiBadInput{"m_nand_acccon", "FFFFFFFFF"},
                                         EmiBadInput{"m_emi_gen_a", "0x1111111111111111"},
                                         EmiBadInput{"m_emi_arb_i", "123456789"}),
                         [](const auto& info) { return std::string(info.param.edit); });

// ---------------------------------------------------- start-command retry

class RetryDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_BootRomStartCmdRetryCount = 12;
    app_->CreateForm(frm_KolmStartCmdRetry);
  }
};

TEST_F(RetryDialog, ShowOkAndCancel) {
  frm_KolmStartCmdRetry->Show();
  EXPECT_EQ(frm_KolmStartCmdRetry->m_RetryCount->Text(), "12");
  frm_KolmStartCmdRetry->m_RetryCount->SetText("7ab");
  frm_KolmStartCmdRetry->m_Cancel_Button->Click();
  EXPECT_EQ(g_BootRomStartCmdRetryCount, 12);
  EXPECT_FALSE(frm_KolmStartCmdRetry->Visible());

  for (auto [text, count] : {std::pair{"7ab", 7}, std::pair{"abc", 0}, std::pair{"300", 300}}) {
    frm_KolmStartCmdRetry->Show();
    frm_KolmStartCmdRetry->m_RetryCount->SetText(text);
    frm_KolmStartCmdRetry->m_OK_Button->Click();
    EXPECT_EQ(g_BootRomStartCmdRetryCount, count) << text;
    EXPECT_FALSE(frm_KolmStartCmdRetry->Visible());
  }
}

// ------------------------------------------------------------ COM option

class ComDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_ComReadTimeout = 0x0FFFFFFF;
    g_ComWriteTimeout = 2500;
    g_BaudrateFullSyncCount = 3;
    g_ComPortFilter = "VID_1A2B&PID_0003";
    app_->CreateForm(COM_Option);
    dialog_ = COM_Option;
  }
  TCOM_Option* dialog_ = nullptr;
};

TEST_F(ComDialog, ShowFillsTheControlsFromTheGlobals) {
  dialog_->Show();
  EXPECT_EQ(dialog_->m_COM_Read_Timeout_Option->ItemIndex(), 1);
  EXPECT_EQ(dialog_->m_COM_Read_Timeout->Text(), "5000");
  EXPECT_FALSE(dialog_->m_COM_Read_Timeout->Visible());
  EXPECT_EQ(dialog_->m_COM_Write_Timeout_Option->ItemIndex(), 2);
  EXPECT_EQ(dialog_->m_COM_Write_Timeout->Text(), "2500");
  EXPECT_TRUE(dialog_->m_COM_Write_Timeout->Visible());
  EXPECT_EQ(dialog_->m_Baudrate_FullSync_Count->Text(), "3");
  EXPECT_EQ(dialog_->m_Filter_String->Text(), "VID_1A2B&PID_0003");
  dialog_->btn_COM_Option_Cancel->Click();

  g_ComReadTimeout = 0;
  g_ComWriteTimeout = 0xFFFFFFFF;
  dialog_->Show();
  EXPECT_EQ(dialog_->m_COM_Read_Timeout_Option->ItemIndex(), 0);
  EXPECT_EQ(dialog_->m_COM_Write_Timeout_Option->ItemIndex(), 1);
  EXPECT_EQ(dialog_->m_COM_Write_Timeout->Text(), "1500");
}

struct ComOkCase {
  int read_option;
  const char* read_text;
  const char* sync_text;
  const char* filter;
  uint32_t read_timeout;
  uint8_t sync;
  const char* stored_filter;
  int shown_next;
};

class ComDialogOk : public ComDialog, public testing::WithParamInterface<ComOkCase> {};

TEST_P(ComDialogOk, OkStoresTheValuesAsTheNextShowingShowsThem) {
  const ComOkCase& c = GetParam();
  dialog_->Show();
  dialog_->m_COM_Read_Timeout_Option->SetItemIndex(c.read_option);
  dialog_->m_COM_Read_Timeout->SetText(c.read_text);
  dialog_->m_Baudrate_FullSync_Count->SetText(c.sync_text);
  dialog_->m_Filter_String->SetText(c.filter);
  dialog_->btn_COM_Option_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(g_ComReadTimeout, c.read_timeout);
  EXPECT_EQ(g_ComWriteTimeout, 2500u);
  EXPECT_EQ(g_BaudrateFullSyncCount, c.sync);
  EXPECT_EQ(g_ComPortFilter, c.stored_filter);
  dialog_->Show();
  EXPECT_EQ(dialog_->m_COM_Read_Timeout_Option->ItemIndex(), c.shown_next);
}

INSTANTIATE_TEST_SUITE_P(Values, ComDialogOk,
                         testing::Values(ComOkCase{2, "300000000", "200", "vid_1a2b&pid_0003",
                                                   0x0FFFFFFF, 200, "VID_1A2B&PID_0003", 1},
                                         ComOkCase{2, "268435454", "0", "", 0x0FFFFFFE, 0, "", 2},
                                         ComOkCase{2, "99999999999", "x", "a b", 0x0FFFFFFF, 0,
                                                   "A B", 1},
                                         ComOkCase{2, "750ms", "255", "v", 750, 255, "V", 2},
                                         ComOkCase{0, "750", "12x", "", 0, 12, "", 0},
                                         ComOkCase{1, "750", "1", "", 0x0FFFFFFF, 1, "", 1}),
                         [](const auto& info) {
                           return NumberedCaseName(info.index, std::string("read ") +
                                                                   info.param.read_text + " sync " +
                                                                   info.param.sync_text);
                         });

// The count is kept in a byte, as the settings file keeps it: a count that
// does not fit is refused, not cut to its low byte (300 would become 44, and
// 256 would become 0 and turn full sync off).
class ComDialogFullSyncRefused : public ComDialog,
                                 public testing::WithParamInterface<const char*> {};

TEST_P(ComDialogFullSyncRefused, KeepsTheDialogOpenAndStoresNothing) {
  dialog_->Show();
  dialog_->m_COM_Write_Timeout_Option->SetItemIndex(0);
  dialog_->m_Filter_String->SetText("other");
  dialog_->m_Baudrate_FullSync_Count->SetText(GetParam());
  ExpectMessage(std::string("Full Sync Count \"") + GetParam() + "\" is out of range: 0 to 255.");
  dialog_->btn_COM_Option_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  EXPECT_EQ(g_BaudrateFullSyncCount, 3);
  EXPECT_EQ(g_ComWriteTimeout, 2500u);
  EXPECT_EQ(g_ComPortFilter, "VID_1A2B&PID_0003");
  dialog_->btn_COM_Option_Cancel->Click();
}

INSTANTIATE_TEST_SUITE_P(Counts, ComDialogFullSyncRefused, testing::Values("256", "300", "-1"));

TEST_F(ComDialog, CancelLeavesTheGlobals) {
  dialog_->Show();
  dialog_->m_COM_Write_Timeout_Option->SetItemIndex(0);
  dialog_->m_Filter_String->SetText("other");
  dialog_->btn_COM_Option_Cancel->Click();
  EXPECT_EQ(g_ComWriteTimeout, 2500u);
  EXPECT_EQ(g_ComPortFilter, "VID_1A2B&PID_0003");
}

// ------------------------------------------------------------- security

class SecurityDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_ParamTargetIsPage = 1;
    g_ParamDownloadConfig = ParamDownloadConfig_T();
    g_ParamDownloadConfig.m_sec_setting = 0xF000 | 0x0205;  // high bits are not the dialog's
    load_ = MultiLoadNode();
    g_CurrentLoadNode = &load_;
    app_->CreateForm(m_SecuritySetting);
    dialog_ = m_SecuritySetting;
  }
  void TearDown() override {
    g_CurrentLoadNode = nullptr;
    DialogFixture::TearDown();
  }
  MultiLoadNode load_;
  Tm_SecuritySetting* dialog_ = nullptr;
};

TEST_F(SecurityDialog, ShowMapsTheBitsOntoTheBoxes) {
  dialog_->Show();
  for (int bit = 0; bit < Tm_SecuritySetting::kBitCount; ++bit) {
    EXPECT_EQ(dialog_->m_Boxes[bit]->Checked(), bit == 0 || bit == 2 || bit == 9) << bit;
  }
  EXPECT_EQ(dialog_->m_Boxes[4]->Name(), "m_SECRO_DL_Disabled");
  EXPECT_EQ(dialog_->m_Boxes[8]->Caption(), "Forbid to format FAT area");
}

TEST_F(SecurityDialog, OkWritesTheTenBitsAndKeepsTheOthers) {
  dialog_->Show();
  dialog_->m_CheckAll->Click();
  dialog_->m_Boxes[3]->SetChecked(false);
  dialog_->m_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(g_ParamDownloadConfig.m_sec_setting, 0xF000u | 0x3F7u);

  dialog_->Show();
  dialog_->m_UncheckAll->Click();
  dialog_->m_OK->Click();
  EXPECT_EQ(g_ParamDownloadConfig.m_sec_setting, 0xF000u);
  EXPECT_EQ(load_.m_ParamConfig.m_sec_setting, 0u);
}

TEST_F(SecurityDialog, TheCurrentLoadIsTheTargetOutsideThePage) {
  g_ParamTargetIsPage = 0;
  load_.m_ParamConfig.m_sec_setting = 0x2;
  dialog_->Show();
  EXPECT_TRUE(dialog_->m_Boxes[1]->Checked());
  EXPECT_FALSE(dialog_->m_Boxes[0]->Checked());
  dialog_->m_Boxes[7]->SetChecked(true);
  dialog_->m_OK->Click();
  EXPECT_EQ(load_.m_ParamConfig.m_sec_setting, 0x82u);
  EXPECT_EQ(g_ParamDownloadConfig.m_sec_setting, 0xF205u);

  // Without a current load nothing is stored.
  g_CurrentLoadNode = nullptr;
  dialog_->m_Boxes[5]->SetChecked(true);
  dialog_->m_OK->Click();
  EXPECT_EQ(load_.m_ParamConfig.m_sec_setting, 0x82u);
}

TEST_F(SecurityDialog, CancelLeavesTheSetting) {
  dialog_->Show();
  dialog_->m_CheckAll->Click();
  dialog_->m_Cancel->Click();
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(g_ParamDownloadConfig.m_sec_setting, 0xF205u);
}

}  // namespace
