// The Window menu, the File Management, ROM Writer and Enable Boot pages
// through their controls, the launch copy of the pages' controls, and the
// window lock over the pages' buttons.
#include <vector>

#include "app/button_sentry.h"
#include "engine/tboot.h"
#include "pages_fixture.h"

namespace {

using ToolPages = PagesFixture;

TEST_F(ToolPages, TheWindowMenuShowsAndHidesThePagesItOffers) {
  TMainForm& f = Form();
  EXPECT_EQ(f.mi_Window->Caption(), "&Window");
  EXPECT_TRUE(f.mi_Parameters->Visible());
  EXPECT_TRUE(f.mi_EnableBoot->Visible());
  EXPECT_FALSE(f.mi_FileManagement->Visible());
  EXPECT_FALSE(f.mi_ROMWriter->Visible());
  EXPECT_TRUE(f.m_MemoryTestPage->ts_MemoryTest->TabVisible()) << "shown from the start";
  const struct {
    vcl::TMenuItem* item;
    vcl::TTabSheet* page;
  } pages[] = {
      {f.mi_Parameters, f.m_ParametersPage->ts_Parameter},
      {f.mi_EnableBoot, f.m_EnableBootPage->ts_EnableBoot},
      {f.mi_FileManagement, f.m_FileManagementPage->ts_FileManagement},
      {f.mi_ROMWriter, f.m_RomWriterPage->ts_ROMWriter},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page->Caption().c_str());
    EXPECT_FALSE(p.page->TabVisible());
    EXPECT_FALSE(p.item->Checked());
    Trigger(p.item);
    EXPECT_TRUE(p.page->TabVisible());
    EXPECT_TRUE(p.item->Checked());
    EXPECT_EQ(f.PageControl1->ActivePage(), p.page);
    Trigger(p.item);
    EXPECT_FALSE(p.page->TabVisible());
    EXPECT_FALSE(p.item->Checked());
    EXPECT_NE(f.PageControl1->ActivePage(), p.page);
  }
}

TEST_F(ToolPages, FileManagementChoosesTheLogsFileAndHandsBothEditsToTheLaunch) {
  MainFormFileManagement& p = *Form().m_FileManagementPage;
  EXPECT_EQ(p.m_FS_StartButton->Caption(), "Get Exception Log");
  EXPECT_EQ(p.lb_ExceptionLog->Caption(), "Exception Log Name");
  EXPECT_EQ(p.ed_ExceptionLog->Text(), "QN03_000");
  EXPECT_EQ(p.gb_SaveExceptionLog->Caption(), "Save Exception Log as ...");
  EXPECT_EQ(p.ed_SaveExceptionLog->Text(), "C:\\QN_ExceptionRecords.log");
  EXPECT_FALSE(p.ed_SaveExceptionLog->Enabled());

  ExpectFileCancel("Save Exception Log as ...");
  Click(p.bt_SaveExceptionLog);
  EXPECT_EQ(script_.Asked().back().proposed_file, "C:\\QN_ExceptionRecords.log");
  EXPECT_EQ(p.ed_SaveExceptionLog->Text(), "C:\\QN_ExceptionRecords.log");
  const std::string chosen = root_ + "/phone.log";
  ExpectFile("Save Exception Log as ...", chosen);
  Click(p.bt_SaveExceptionLog);
  EXPECT_EQ(p.ed_SaveExceptionLog->Text(), chosen.c_str());

  Type(p.ed_ExceptionLog, "QN03_004");
  tboot_1 launched(true);
  EXPECT_EQ(launched.m_Launch.m_ExceptionLogFile, "QN03_004");
  EXPECT_EQ(launched.m_Launch.m_ExceptionLogSavePath, chosen.c_str());
}

TEST_F(ToolPages, RomWriterExtractsNothingAndChoosesItsFile) {
  MainFormRomWriter& p = *Form().m_RomWriterPage;
  EXPECT_EQ(p.m_RW_StartButton->Caption(), "Extract NFB");
  EXPECT_EQ(p.gb_ExtractNFB->Caption(), " Intermediate Binary File ");
  EXPECT_EQ(p.bt_SaveExtractNFB->Caption(), "Save As ...");
  EXPECT_EQ(p.ed_SaveExtractNFB->Text(), "C:\\NRV_ExtractNFB.bin");
  EXPECT_FALSE(p.ed_SaveExtractNFB->Enabled());
  Click(p.m_RW_StartButton);
  EXPECT_FALSE(tboot_1::AnyAlive());
  EXPECT_TRUE(script_.Asked().empty());
  const std::string chosen = root_ + "/nfb.bin";
  ExpectFile("Save Intermediate Binary File as ...", chosen);
  Click(p.bt_SaveExtractNFB);
  EXPECT_EQ(script_.Asked().back().proposed_file, "C:\\NRV_ExtractNFB.bin");
  EXPECT_EQ(p.ed_SaveExtractNFB->Text(), chosen.c_str());
}

TEST_F(ToolPages, EnableBootOpensTheBootCertThatStartSends) {
  MainFormEnableBoot& p = *Form().m_EnableBootPage;
  EXPECT_EQ(p.gb_BootCert->Caption(), "Boot CERT (Boot Certificate) ");
  EXPECT_EQ(p.lb_boot_cert_file_path->Caption(), "File Path: ");
  EXPECT_TRUE(p.ed_boot_cert_file_path->ReadOnly());
  EXPECT_EQ(p.btn_BootCertOpen->Caption(), "Open");

  ExpectMessage("Please specify a valid Boot Cert file.");
  Click(p.bt_start_enable_boot);
  EXPECT_FALSE(tboot_1::AnyAlive());

  ExpectFileCancel("Open Boot Cert file ...");
  Click(p.btn_BootCertOpen);
  EXPECT_EQ(g_BootCert_Enabled, 0);
  EXPECT_EQ(g_BootCert_Buffer, nullptr);

  const std::string cert = root_ + "/boot.cert";
  PutFile(cert, "CERT");
  ExpectFile("Open Boot Cert file ...", cert);
  Click(p.btn_BootCertOpen);
  EXPECT_EQ(g_BootCert_Enabled, 1);
  EXPECT_EQ(g_BootCert_Length, 4u);
  ASSERT_NE(g_BootCert_Buffer, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_BootCert_Buffer), 4), "CERT");
  EXPECT_EQ(p.ed_boot_cert_file_path->Text(), cert.c_str());

  // A file that fails to load leaves nothing to send, and shows none.
  const std::string empty = root_ + "/empty.cert";
  PutFile(empty, "");
  ExpectFile("Open Boot Cert file ...", empty);
  ExpectMessage("Failed to load this Boot Cert file \"" + empty + "\" !");
  Click(p.btn_BootCertOpen);
  EXPECT_EQ(g_BootCert_Enabled, 0);
  EXPECT_TRUE(p.ed_boot_cert_file_path->Text().IsEmpty());
  ExpectMessage("Please specify a valid Boot Cert file.");
  Click(p.bt_start_enable_boot);
}

TEST_F(ToolPages, TheLaunchCopyTakesEachPartsBoxAndChoice) {
  MainFormParametersPage& p = Params();
  Click(p.cb_otp);
  Click(p.m_Otp.m_Write);
  Click(p.cb_sec_ro);  // Read, as it starts
  Click(p.cb_gps);
  Click(p.m_Gps.m_Write);
  Click(p.cb_cust);
  Click(p.m_Cust.m_Write);
  Click(p.cb_cust);  // taken off again
  tboot_1 launched(true);
  const LaunchControls& c = launched.m_Launch;
  EXPECT_TRUE(c.m_Otp.m_Checked);
  EXPECT_FALSE(c.m_Otp.m_Read);
  EXPECT_FALSE(c.m_SecSetting.m_Checked);
  EXPECT_TRUE(c.m_SecRo.m_Checked);
  EXPECT_TRUE(c.m_SecRo.m_Read);
  EXPECT_FALSE(c.m_CustPara.m_Checked);
  EXPECT_TRUE(c.m_Gps.m_Checked);
  EXPECT_FALSE(c.m_Gps.m_Read);
}

TEST_F(ToolPages, TheLockTurnsEachPagesStartIntoItsStop) {
  TMainForm& f = Form();
  const struct {
    vcl::TButton* start;
    vcl::TButton* stop;
  } pairs[] = {
      {f.m_ParametersPage->bb_ParameterButton, f.m_ParametersPage->bb_StopButton},
      {f.m_FileManagementPage->m_FS_StartButton, f.m_FileManagementPage->m_FS_StopButton},
      {f.m_RomWriterPage->m_RW_StartButton, f.m_RomWriterPage->m_RW_StopButton},
      {f.m_MemoryTestPage->m_MT_StartButton, f.m_MemoryTestPage->m_MT_StopButton},
      {f.m_EnableBootPage->bt_start_enable_boot, f.m_EnableBootPage->bt_stop_enable_boot},
  };
  // What would change the blocks a parameter update sends (and free the
  // buffers it hands to the library) is off for the run as well.
  Click(Params().cb_otp);
  const std::vector<vcl::TControl*> settings = {
      Params().cb_otp,         Params().cb_sec_ro,           Params().m_Otp.m_Setting,
      f.m_ReadParamListView,   m_OTPSetting->m_OK,           m_OTPSetting->BitBtn1,
      m_SecuritySetting->m_OK, m_ParameterReadSetting->m_OK, f.m_EnableBootPage->btn_BootCertOpen};
  {
    button_sentry sentry;
    for (const auto& p : pairs) {
      EXPECT_FALSE(p.start->Enabled()) << p.start->Name().c_str();
      EXPECT_TRUE(p.stop->Enabled()) << p.stop->Name().c_str();
    }
    for (vcl::TControl* c : settings) EXPECT_FALSE(c->Enabled()) << c->Name().c_str();
    EXPECT_TRUE(f.m_MemoryTestPage->RAMCheckBox->Enabled())
        << "the lock leaves the memory tests alone";
  }
  for (const auto& p : pairs) {
    EXPECT_TRUE(p.start->Enabled()) << p.start->Name().c_str();
    EXPECT_FALSE(p.stop->Enabled()) << p.stop->Name().c_str();
  }
  for (vcl::TControl* c : settings) EXPECT_TRUE(c->Enabled()) << c->Name().c_str();
  EXPECT_FALSE(Params().m_SecRo.m_Setting->Enabled()) << "its box is still off";
}

}  // namespace
