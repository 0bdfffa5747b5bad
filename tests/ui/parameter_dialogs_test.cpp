#include "case_name.h"
#include "dialog_fixture.h"
#include "platform/win/temp_folder.h"
#include "ui/frm_otpsetting.h"
#include "ui/frm_parameterreadsetting.h"

namespace {

// ------------------------------------------------------------------- OTP

class OtpDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    otp_file_ = folder_.Write("otp.bin", "12345678");
    g_ParamTargetIsPage = 1;
    g_ParamDownloadConfig = ParamDownloadConfig_T();
    g_ParamDownloadConfig.m_otp_op = 1;
    g_ParamDownloadConfig.m_otp_addr = 0x40;
    g_ParamDownloadConfig.m_otp_len = 0;
    app_->CreateForm(m_OTPSetting);
    dialog_ = m_OTPSetting;
  }
  void TearDown() override {
    FreeParamBuffers(g_ParamDownloadConfig);
    DialogFixture::TearDown();
  }
  void LoadOtpFile() {
    script_.Expect(vcl::ScriptedAnswer::File(otp_file_));
    dialog_->BitBtn1->Click();
  }
  TempFolder folder_{TempRoot(), "kestrin-otp"};
  std::string otp_file_;
  Tm_OTPSetting* dialog_ = nullptr;
};

TEST_F(OtpDialog, TheFileButtonLoadsTheDataAndFillsTheEdits) {
  dialog_->Show();
  LoadOtpFile();
  ASSERT_NE(g_ParamDownloadConfig.m_otp_buf, nullptr);
  EXPECT_EQ(g_ParamDownloadConfig.m_otp_len, 8u);
  EXPECT_EQ(dialog_->m_otp_len->Text(), "8");
  EXPECT_EQ(dialog_->m_otp_file->Text(), otp_file_);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(g_ParamDownloadConfig.m_otp_buf), 8), "12345678");
  EXPECT_EQ(script_.Asked().back().text, "Open OTP file ...");
}

TEST_F(OtpDialog, AFileThatCannotBeReadKeepsThePreviousData) {
  dialog_->Show();
  LoadOtpFile();
  const uint8_t* data = g_ParamDownloadConfig.m_otp_buf;
  const std::string missing = folder_ / "missing.bin";
  script_.Expect(vcl::ScriptedAnswer::File(missing));
  ExpectMessage("Failed to load this OTP file \"" + missing + "\" !");
  dialog_->BitBtn1->Click();
  EXPECT_EQ(g_ParamDownloadConfig.m_otp_buf, data);
  EXPECT_EQ(g_ParamDownloadConfig.m_otp_len, 8u);
  EXPECT_EQ(dialog_->m_otp_file->Text(), otp_file_);
}

struct OtpOkCase {
  const char* radio;
  int op;
};

class OtpDialogOk : public OtpDialog, public testing::WithParamInterface<OtpOkCase> {};

TEST_P(OtpDialogOk, OkStoresTheOperationAndRange) {
  dialog_->Show();
  LoadOtpFile();
  dialog_->m_otp_addr->SetText("256");
  dialog_->m_otp_len->SetText("6");
  vcl::TRadioButton* radio = Named<vcl::TRadioButton>(dialog_, GetParam().radio);
  ASSERT_NE(radio, nullptr);
  radio->SetChecked(true);
  dialog_->m_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  const ParamDownloadConfig_T& p = g_ParamDownloadConfig;
  EXPECT_EQ(p.m_otp_enable, 1u);
  EXPECT_EQ(p.m_otp_op, GetParam().op);
  EXPECT_EQ(p.m_otp_range_set, 1u);
  EXPECT_EQ(p.m_otp_path, otp_file_);
  if (GetParam().op == 2) {
    // A lock touches neither the address nor the length.
    EXPECT_EQ(p.m_otp_addr, 0x40u);
    EXPECT_EQ(p.m_otp_len, 8u);
  } else {
    EXPECT_EQ(p.m_otp_addr, 256u);
    EXPECT_EQ(p.m_otp_len, 6u);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, OtpDialogOk,
                         testing::Values(OtpOkCase{"m_Write", 1}, OtpOkCase{"m_WriteLock", 3},
                                         OtpOkCase{"m_Lock", 2}),
                         [](const auto& info) { return std::string(info.param.radio); });

TEST_F(OtpDialog, LockOnlyWithEmptyEditsAndNoDataIsAccepted) {
  dialog_->Show();
  dialog_->m_Lock->SetChecked(true);
  EXPECT_FALSE(dialog_->m_GroupOTPPara->Visible());
  EXPECT_EQ(dialog_->Height(), 130);
  dialog_->m_OK->Click();
  EXPECT_EQ(g_ParamDownloadConfig.m_otp_op, 2);
  EXPECT_FALSE(dialog_->Visible());
  dialog_->m_Write->SetChecked(true);
  EXPECT_TRUE(dialog_->m_GroupOTPPara->Visible());
  EXPECT_EQ(dialog_->Height(), 250);
}

struct OtpBadInput {
  const char* address;
  const char* length;
  bool load_data;
  const char* message;
  friend std::ostream& operator<<(std::ostream& out, const OtpBadInput& c) {
    return out << '"' << c.address << "\" \"" << c.length << '"' << (c.load_data ? " data" : "");
  }
};

class OtpDialogBadInput : public OtpDialog, public testing::WithParamInterface<OtpBadInput> {};

TEST_P(OtpDialogBadInput, KeepsTheDialogOpenAndChangesNothing) {
  dialog_->Show();
  if (GetParam().load_data) LoadOtpFile();
  dialog_->m_WriteLock->SetChecked(true);
  dialog_->m_otp_addr->SetText(GetParam().address);
  dialog_->m_otp_len->SetText(GetParam().length);
  ExpectMessage(GetParam().message);
  dialog_->m_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  const ParamDownloadConfig_T& p = g_ParamDownloadConfig;
  EXPECT_EQ(p.m_otp_enable, 0u);
  EXPECT_EQ(p.m_otp_op, 1);
  EXPECT_EQ(p.m_otp_addr, 0x40u);
  EXPECT_EQ(p.m_otp_range_set, 0u);
}

constexpr const char* kBadAddress = "Error: OTP Address is an invalid value!";
constexpr const char* kBadLength = "Error: OTP Length is an invalid value!";
constexpr const char* kBadData = "Error: OTP Data is an invalid value!";

INSTANTIATE_TEST_SUITE_P(Inputs, OtpDialogBadInput,
                         testing::Values(OtpBadInput{"", "4", true, kBadAddress},
                                         OtpBadInput{"-1", "4", true, kBadAddress},
                                         OtpBadInput{"2147483648", "4", true, kBadAddress},
                                         OtpBadInput{"99999999999", "4", true, kBadAddress},
                                         OtpBadInput{"0", "0", true, kBadLength},
                                         OtpBadInput{"0", "-3", true, kBadLength},
                                         OtpBadInput{"0", "abc", true, kBadLength},
                                         OtpBadInput{"0", "9", true, kBadLength},
                                         OtpBadInput{"0", "4", false, kBadData}),
                         [](const auto& info) {
                           return NumberedCaseName(info.index, std::string("address ") +
                                                                   info.param.address + " length " +
                                                                   info.param.length);
                         });

TEST_F(OtpDialog, CancelAndCloseLeaveTheTarget) {
  for (bool close_box : {false, true}) {
    dialog_->Show();
    dialog_->m_Lock->SetChecked(true);
    if (close_box) {
      dialog_->Close();
    } else {
      dialog_->m_Cancel->Click();
    }
    EXPECT_FALSE(dialog_->Visible());
    EXPECT_EQ(g_ParamDownloadConfig.m_otp_op, 1);
    EXPECT_EQ(g_ParamDownloadConfig.m_otp_enable, 0u);
  }
}

TEST_F(OtpDialog, TheCurrentLoadIsTheTargetOutsideThePage) {
  MultiLoadNode load;
  g_CurrentLoadNode = &load;
  g_ParamTargetIsPage = 0;
  dialog_->Show();
  dialog_->m_Lock->SetChecked(true);
  dialog_->m_OK->Click();
  EXPECT_EQ(load.m_ParamConfig.m_otp_op, 2);
  EXPECT_EQ(g_ParamDownloadConfig.m_otp_op, 1);
  g_CurrentLoadNode = nullptr;
}

// -------------------------------------------------------- parameter read

class ReadDialog : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_ParamTargetIsPage = 1;
    g_ParamReadbackConfig = ParamReadbackConfig_T();
    g_LoadParamReadbackConfig = ParamReadbackConfig_T();
    app_->CreateForm(m_ParameterReadSetting);
    dialog_ = m_ParameterReadSetting;
  }
  void TearDown() override {
    for (ParamReadbackConfig_T* c : {&g_ParamReadbackConfig, &g_LoadParamReadbackConfig}) {
      delete[] c->m_sec_ro_buf;
      delete[] c->m_cust_para_buf;
      delete[] c->m_otp_buf;
      *c = ParamReadbackConfig_T();
    }
    DialogFixture::TearDown();
  }
  void Fill(int kind, const char* address, const char* length, const char* file) {
    g_ParamReadSettingKind = kind;
    dialog_->m_addr->SetText(address);
    dialog_->m_len->SetText(length);
    dialog_->m_file->SetText(file);
    dialog_->Show();
  }
  Tm_ParameterReadSetting* dialog_ = nullptr;
};

TEST_F(ReadDialog, EachKindStoresItsOwnFields) {
  Fill(1, "", "512", "secro.bin");
  dialog_->m_OK->Click();
  EXPECT_FALSE(dialog_->Visible());
  const ParamReadbackConfig_T& r = g_ParamReadbackConfig;
  EXPECT_EQ(r.m_sec_ro_enable, 1u);
  EXPECT_EQ(r.m_sec_ro_len, 512u);
  EXPECT_NE(r.m_sec_ro_buf, nullptr);
  EXPECT_EQ(r.m_sec_ro_path, "secro.bin");
  EXPECT_EQ(r.m_sec_ro_len_set, 1u);

  Fill(2, "", "64", "cust.bin");
  dialog_->m_OK->Click();
  EXPECT_EQ(r.m_cust_para_len, 64u);
  EXPECT_NE(r.m_cust_para_buf, nullptr);
  EXPECT_EQ(r.m_cust_para_len_set, 1u);

  Fill(3, "16", "32", "otp.bin");
  dialog_->m_OK->Click();
  EXPECT_EQ(r.m_otp_enable, 1u);
  EXPECT_EQ(r.m_otp_addr, 16u);
  EXPECT_EQ(r.m_otp_len, 32u);
  EXPECT_NE(r.m_otp_buf, nullptr);
  EXPECT_EQ(r.m_otp_range_set, 1u);

  Fill(4, "", "4096", "gps.bin");
  dialog_->m_OK->Click();
  EXPECT_EQ(r.m_gps_enable, 1u);
  EXPECT_EQ(r.m_gps_len, 4096u);
  EXPECT_EQ(r.m_gps_path, "gps.bin");
  EXPECT_EQ(r.m_gps_len_set, 1u);

  // The first kind's values were left alone by the others.
  EXPECT_EQ(r.m_sec_ro_len, 512u);
  EXPECT_EQ(g_LoadParamReadbackConfig.m_sec_ro_enable, 0u);
}

TEST_F(ReadDialog, TheLoadsReadSettingsAreTheTargetOutsideThePage) {
  g_ParamTargetIsPage = 0;
  Fill(4, "", "100", "gps.bin");
  dialog_->m_OK->Click();
  EXPECT_EQ(g_LoadParamReadbackConfig.m_gps_len, 100u);
  EXPECT_EQ(g_ParamReadbackConfig.m_gps_len, 0u);
}

TEST_F(ReadDialog, SaveAsPutsTheChosenNameIntoTheFileEdit) {
  Fill(1, "", "1", "");
  script_.Expect(vcl::ScriptedAnswer::File("/tmp/out.bin"));
  dialog_->BitBtn1->Click();
  EXPECT_EQ(dialog_->m_file->Text(), "/tmp/out.bin");
  EXPECT_EQ(script_.Asked().back().text, "Save file as...");
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  dialog_->BitBtn1->Click();
  EXPECT_EQ(dialog_->m_file->Text(), "/tmp/out.bin");
}

struct ReadBadInput {
  int kind;
  const char* address;
  const char* length;
  const char* file;
  const char* message;
  friend std::ostream& operator<<(std::ostream& out, const ReadBadInput& c) {
    return out << c.kind << " \"" << c.address << "\" \"" << c.length << "\" \"" << c.file << '"';
  }
};

class ReadDialogBadInput : public ReadDialog, public testing::WithParamInterface<ReadBadInput> {};

TEST_P(ReadDialogBadInput, KeepsTheDialogOpenAndChangesNothing) {
  const ReadBadInput& c = GetParam();
  Fill(c.kind, c.address, c.length, c.file);
  ExpectMessage(c.message);
  dialog_->m_OK->Click();
  EXPECT_TRUE(dialog_->Visible());
  const ParamReadbackConfig_T& r = g_ParamReadbackConfig;
  EXPECT_EQ(r.m_sec_ro_enable + r.m_cust_para_enable + r.m_otp_enable + r.m_gps_enable, 0u);
  EXPECT_EQ(r.m_sec_ro_buf, nullptr);
  EXPECT_EQ(r.m_otp_buf, nullptr);
}

constexpr const char* kReadAddress = "Error: Read Address is an invalid value!";
constexpr const char* kReadLength = "Error: Read Length is an invalid value!";
constexpr const char* kReadPath = "Error: Saved File Path is an invalid path!";

INSTANTIATE_TEST_SUITE_P(Inputs, ReadDialogBadInput,
                         testing::Values(ReadBadInput{3, "", "4", "f", kReadAddress},
                                         ReadBadInput{3, "-8", "4", "f", kReadAddress},
                                         ReadBadInput{3, "99999999999", "4", "f", kReadAddress},
                                         ReadBadInput{1, "", "0", "f", kReadLength},
                                         ReadBadInput{2, "", "x", "f", kReadLength},
                                         ReadBadInput{4, "", "-1", "f", kReadLength},
                                         ReadBadInput{3, "0", "2147483648", "f", kReadLength},
                                         ReadBadInput{1, "", "4", "", kReadPath},
                                         ReadBadInput{3, "0", "4", "", kReadPath}),
                         [](const auto& info) {
                           return NumberedCaseName(
                               info.index, "kind " + std::to_string(info.param.kind) + " address " +
                                               info.param.address + " length " + info.param.length);
                         });

}  // namespace
