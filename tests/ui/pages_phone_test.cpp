// One run per tool page against a virtual phone, each set up through the
// page's controls and started from its own START button: the parameter
// update writes OTP and reads it back, the exception log is fetched to its
// file, the memory test reports on its page, enable boot sends the Boot
// Cert file.
#include "pages_fixture.h"
#include "ui/main_form_status.h"

namespace {

class PagesOnPhone : public PagesFixture {
 protected:
  std::string PhoneFile(const std::string& name) { return root_ + "/phone/" + name; }
};

TEST_F(PagesOnPhone, ParameterUpdateWritesOtpAndReadsItBack) {
  ServePhone();
  const std::string otp = root_ + "/otp.bin";
  const std::string data("OTP-DATA", 8);
  PutFile(otp, data);
  MainFormParametersPage& p = Params();
  Trigger(Form().mi_Parameters);

  // Write: the OTP file and its address through the OTP setting.
  Click(p.cb_otp);
  Click(p.m_Otp.m_Write);
  Click(p.m_Otp.m_Setting);
  ExpectFile("Open OTP file ...", otp);
  Click(m_OTPSetting->BitBtn1);
  Type(m_OTPSetting->m_otp_addr, "64");
  Click(m_OTPSetting->m_OK);
  ASSERT_FALSE(m_OTPSetting->Visible());
  Click(p.bb_ParameterButton);
  ASSERT_TRUE(tboot_1::AnyAlive());
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(Form().m_OperationStatus->m_VelkaStatus, "更新完成");
  const std::string phone_otp = FileBytes(PhoneFile("otp.bin"));
  ASSERT_GE(phone_otp.size(), 72u);
  EXPECT_EQ(phone_otp.substr(64, 8), data);

  // Read: the same range into a file of the PC.
  Click(p.m_Otp.m_Read);
  Click(p.m_Otp.m_Setting);
  Type(m_ParameterReadSetting->m_addr, "64");
  Type(m_ParameterReadSetting->m_len, "8");
  const std::string back = root_ + "/otp_back.bin";
  ExpectFile("Save file as...", back);
  Click(m_ParameterReadSetting->BitBtn1);
  Click(m_ParameterReadSetting->m_OK);
  Form().m_OperationStatus->m_VelkaStatus = AnsiString();
  Click(p.bb_ParameterButton);
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(Form().m_OperationStatus->m_VelkaStatus, "更新完成");
  EXPECT_EQ(FileBytes(back), data);
  EXPECT_EQ(script_.Asked().size(), 4u) << "the runs showed only their end messages";
}

TEST_F(PagesOnPhone, GetExceptionLogFetchesTheNamedLogToTheChosenFile) {
  ServePhone();
  MainFormFileManagement& p = *Form().m_FileManagementPage;
  const std::string saved = root_ + "/exception.log";
  ExpectFile("Save Exception Log as ...", saved);
  Click(p.bt_SaveExceptionLog);
  Click(p.m_FS_StartButton);
  ASSERT_TRUE(tboot_1::AnyAlive());
  ExpectUpdateDone();
  WaitForRun();
  const std::string log = FileBytes(PhoneFile("exception/QN03_000"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(FileBytes(saved), log);
  EXPECT_EQ(Form().m_OperationStatus->m_VelkaStatus, "更新完成");
}

TEST_F(PagesOnPhone, MemoryTestFromStartReportsOnThePage) {
  handset::Profile small;
  small.functions = handset::AllFunctions();
  small.ext_ram_size = 64u << 10;
  ServePhone(&small);
  MainFormMemoryTest& p = *Form().m_MemoryTestPage;
  Click(p.RAMCheckBox);
  Click(p.cb_MT_RAM_Inc_Dec_Test);  // three of the four RAM tests
  Click(p.m_MT_StartButton);
  ASSERT_TRUE(tboot_1::AnyAlive());
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(Form().m_OperationStatus->m_VelkaStatus, "更新完成");
  const std::string text = p.m_MT_ResultRichEditor->Caption().str();
  EXPECT_EQ(text.find("===============    Memory Detection Report"), 0u) << text;
  for (const char* line :
       {"RAM Test", "Data Bus Test :", "Address Bus Test :", "RAM Pattern Test :"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_EQ(text.find("Increment/Decrement Test"), std::string::npos) << "not chosen";
  EXPECT_EQ(text.find("NOR Test"), std::string::npos) << "its group is off";
  EXPECT_EQ(text.find("FAILED!"), std::string::npos) << text;
}

TEST_F(PagesOnPhone, EnableBootFromStartSendsTheOpenedBootCert) {
  ServePhone();
  MainFormEnableBoot& p = *Form().m_EnableBootPage;
  Trigger(Form().mi_EnableBoot);
  const std::string cert = root_ + "/boot.cert";
  PutFile(cert, "BOOT-CERT-OF-THE-PAGE");
  ExpectFile("Open Boot Cert file ...", cert);
  Click(p.btn_BootCertOpen);
  Click(p.bt_start_enable_boot);
  ASSERT_TRUE(tboot_1::AnyAlive());
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(Form().m_OperationStatus->m_VelkaStatus, "更新完成");
  // The file is read whole, padded to an even length.
  EXPECT_EQ(FileBytes(PhoneFile("boot_cert.bin")), std::string("BOOT-CERT-OF-THE-PAGE\0", 22));
}

}  // namespace
