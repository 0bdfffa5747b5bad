// The "COM Port" menu: rebuilt from the ports present each time the Options
// menu opens, kept as it is while the ports stay the same.

#include "app/button_sentry.h"
#include "options_fixture.h"

namespace {

using ComPortMenu = OptionsFixture;

std::vector<std::string> PortCaptions() {
  std::vector<std::string> captions;
  for (int i = 0; i < MainForm->mi_COMPort->Count(); ++i) {
    captions.push_back(MainForm->mi_COMPort->Items(i)->Caption().str());
  }
  return captions;
}

std::string CheckedPort() {
  std::string checked;
  for (int i = 0; i < MainForm->mi_COMPort->Count(); ++i) {
    if (MainForm->mi_COMPort->Items(i)->Checked())
      checked += MainForm->mi_COMPort->Items(i)->Caption().str();
  }
  return checked;
}

AnsiString PortPanel() {
  return MainForm->sb_Main->Panels()->Items(2)->Text();
}

TEST_F(ComPortMenu, OpeningTheMenuListsThePortsPresentAndChecksTheCurrentOne) {
  AddPort(3);
  AddPort(5);
  g_ComPort = 5;
  OpenAndCloseOptions();
  EXPECT_EQ(PortCaptions(), (std::vector<std::string>{"COM3", "COM5"}));
  EXPECT_EQ(CheckedPort(), "COM5");
  EXPECT_EQ(MainForm->m_ComPortCount, 2);
  EXPECT_EQ(MainForm->m_ComPorts[0], 3);
  EXPECT_EQ(MainForm->m_ComPorts[1], 5);

  // A port plugged in shows at the next opening, the choice kept.
  AddPort(12);
  OpenAndCloseOptions();
  EXPECT_EQ(PortCaptions(), (std::vector<std::string>{"COM3", "COM5", "COM12"}));
  EXPECT_EQ(CheckedPort(), "COM5");
  EXPECT_EQ(g_ComPort, 5);
}

TEST_F(ComPortMenu, ChoosingAPortMakesItTheCurrentOne) {
  AddPort(3);
  AddPort(5);
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM5"}));
  EXPECT_EQ(g_ComPort, 5);
  EXPECT_EQ(CheckedPort(), "COM5");
  EXPECT_EQ(PortPanel(), "COM5");
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM3"}));
  EXPECT_EQ(g_ComPort, 3);
  EXPECT_EQ(CheckedPort(), "COM3");
  EXPECT_EQ(PortPanel(), "COM3");
}

TEST_F(ComPortMenu, TheSamePortsLeaveTheMenuUntouched) {
  AddPort(3);
  AddPort(5);
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM5"}));
  vcl::TMenuItem* first = MainForm->mi_COMPort->Items(0);
  // A mark set by hand stays: an unchanged list rebuilds nothing.
  first->SetChecked(true);
  OpenAndCloseOptions();
  EXPECT_EQ(MainForm->mi_COMPort->Items(0), first);
  EXPECT_EQ(CheckedPort(), "COM3COM5");
  EXPECT_EQ(g_ComPort, 5);
}

TEST_F(ComPortMenu, AVanishedCurrentPortGivesWayToTheFirst) {
  AddPort(3);
  AddPort(5);
  AddPort(7);
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM7"}));
  RemovePort(7);
  OpenAndCloseOptions();
  EXPECT_EQ(PortCaptions(), (std::vector<std::string>{"COM3", "COM5"}));
  EXPECT_EQ(CheckedPort(), "COM3");
  EXPECT_EQ(g_ComPort, 3);
  EXPECT_EQ(PortPanel(), "COM3");
}

TEST_F(ComPortMenu, NoPortsDisableTheMenuUntilPortsComeBack) {
  AddPort(3);
  OpenAndCloseOptions();
  ASSERT_TRUE(MainForm->mi_COMPort->Enabled());
  RemovePort(3);
  OpenAndCloseOptions();
  EXPECT_FALSE(MainForm->mi_COMPort->Enabled());
  EXPECT_EQ(MainForm->mi_COMPort->Count(), 0);
  EXPECT_EQ(MainForm->m_ComPortCount, 0);
  EXPECT_EQ(MainForm->m_ComPorts[0], 0);

  // The cable plugged in again: the port is offered again.
  AddPort(3);
  OpenAndCloseOptions();
  EXPECT_TRUE(MainForm->mi_COMPort->Enabled());
  EXPECT_EQ(PortCaptions(), std::vector<std::string>{"COM3"});
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM3"}));
}

TEST_F(ComPortMenu, ThePortsFoundInUsbModeWaitForItsEnd) {
  AddPort(3);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  OpenAndCloseOptions();
  EXPECT_EQ(PortCaptions(), std::vector<std::string>{"COM3"});
  EXPECT_FALSE(MainForm->mi_COMPort->Enabled()) << "USB mode holds the port menu";
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_TRUE(MainForm->mi_COMPort->Enabled());
  EXPECT_EQ(g_ComPort, 3) << "back to the checked port";
}

TEST_F(ComPortMenu, TheListStaysAsItWasWhileTheWindowIsLocked) {
  AddPort(3);
  OpenAndCloseOptions();
  AddPort(5);
  {
    button_sentry sentry;
    OpenAndCloseOptions();
    EXPECT_EQ(PortCaptions(), std::vector<std::string>{"COM3"});
  }
  OpenAndCloseOptions();
  EXPECT_EQ(PortCaptions(), (std::vector<std::string>{"COM3", "COM5"}));
}

}  // namespace
