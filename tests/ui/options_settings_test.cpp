// What the Options menu sets and the settings file keeps comes back after
// the main window is closed and the program started again.

#include "options_fixture.h"
#include "ui/frm_bootromstartcmdretry.h"

namespace {

class OptionsSettings : public OptionsFixture {
 protected:
  // File > Exit (which saves the settings), then a fresh start-up.
  void ExitAndStartAgain() {
    ASSERT_TRUE(Choose({"File", "Exit"}));
    ASSERT_TRUE(MainForm->m_Released);
    app_.reset();
    FormVelka = nullptr;
    FormTavrin = nullptr;
    MainForm = nullptr;
    ResetToolState();
    app_ = std::make_unique<vcl::TApplication>();
    app_->Initialize();
    CreateWindowForms(*app_);
    ShowMainWindow();
  }
};

TEST_F(OptionsSettings, TheKeptOptionsComeBackInTheMenu) {
  TMainForm& before = *MainForm;
  Press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  AddPort(4);
  AddPort(6);
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM6"}));
  ASSERT_TRUE(Choose({"Options", "Baudrate", "115200"}));
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "Packet Length", "20 KBytes"}));
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "Speed-Up BootROM Baudrate"}));
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "Enable USB2.0 Download"}));
  ASSERT_TRUE(
      Choose({"Options", "Transmission Options", "BootROM Start Command Retry Count (1) ..."}));
  frm_KolmStartCmdRetry->m_RetryCount->SetText("4");
  frm_KolmStartCmdRetry->m_OK_Button->Click();
  ASSERT_TRUE(Choose({"Options", "Baseband Chip Options", "Pull Down GPIO17"}));
  ASSERT_TRUE(Choose({"Options", "Multi-Bin Download Options", "Compare Resource Project ID"}));
  // Read at start, never written: they come back at their default.
  ASSERT_TRUE(Choose({"Options", "Multi-Bin Download Options", "Check Target Resource Layout"}));
  ASSERT_TRUE(
      Choose({"Options", "Multi-Bin Download Options", "Auto Load Resource Files by Scatter"}));
  ASSERT_TRUE(Choose({"Options", "FAT Range Check Before Download"}));
  ASSERT_TRUE(Choose({"Options", "Multi-Load (No Action) ...", "Multi Load with Multi Memory"}));
  ASSERT_TRUE(Choose({"Options", "USB Download/ReadBack (External Modem)"}));
  ASSERT_EQ(&before, MainForm);

  ExitAndStartAgain();
  TMainForm& f = *MainForm;
  EXPECT_EQ(g_ComPort, 6);
  EXPECT_EQ(g_BaudrateIndex, 4);
  EXPECT_TRUE(f.mi_BaudItems[3]->Checked());
  EXPECT_EQ(g_PacketLength, 20480);
  EXPECT_TRUE(f.PL_Items[4]->Checked());
  EXPECT_EQ(g_SpeedUpBootRomBaudrate, 0);
  EXPECT_FALSE(f.m_SpeedUpBootROMBaudrate->Checked());
  EXPECT_EQ(g_EnableUsb20, 0);
  EXPECT_FALSE(f.m_EnableUSB2_0->Checked());
  EXPECT_EQ(g_BootRomStartCmdRetryCount, 4);
  EXPECT_EQ(f.m_KolmStartCmdRetryCount->Caption(), "BootROM Start Command Retry Count (4) ...");
  EXPECT_EQ(g_PullDownGpio17, 0);
  EXPECT_FALSE(f.m_PullDownGPIO17->Checked());
  EXPECT_EQ(g_CompareProjectId, 0);
  EXPECT_FALSE(f.m_CompareProjectId->Checked());
  EXPECT_EQ(g_CheckTgtResourceLayout, 1);
  EXPECT_TRUE(f.m_CheckTgtResourceLayout->Checked());
  EXPECT_EQ(g_AutoLoadResByScat, 1);
  EXPECT_TRUE(f.m_AutoLoadResByScat->Checked());
  EXPECT_EQ(g_FatRangeCheck, 1);
  EXPECT_TRUE(f.m_FatRangeCheck->Checked());
  EXPECT_EQ(g_MultiLoadOption, 2);
  EXPECT_TRUE(f.MultiLoadWithMMAA->Checked());
  EXPECT_EQ(f.mi_MultiLoad->Caption(), "Multi-Load (Multi-Memory) ...");
  EXPECT_EQ(g_UsbDownload, 1);
  EXPECT_TRUE(f.mi_USBDownloadReadbackTwinlex->Checked());
  EXPECT_FALSE(f.mi_Baudrate->Enabled());

  // The COM menu at its first opening checks the kept port.
  ASSERT_TRUE(Choose({"Options", "USB Download/ReadBack (External Modem)"}));
  OpenAndCloseOptions();
  for (int i = 0; i < f.mi_COMPort->Count(); ++i) {
    EXPECT_EQ(f.mi_COMPort->Items(i)->Checked(), f.mi_COMPort->Items(i)->Caption() == "COM6");
  }
}

}  // namespace
