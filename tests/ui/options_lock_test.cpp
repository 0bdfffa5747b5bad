// The window lock of a run over the option menus: each locked menu is off
// for the run and offered again after it, and the USB mode decides what the
// unlock offers of the baud rate, the COM port and the USB items.

#include "app/button_sentry.h"
#include "options_fixture.h"

namespace {

using OptionsLock = OptionsFixture;

// The menus the lock names, as a user finds them in the Options menu.
const std::vector<std::vector<std::string>> kLockedMenus = {
    {"Options", "Baudrate"},
    {"Options", "COM Port"},
    {"Options", "USB Download/Readback"},
    {"Options", "USB Download/ReadBack (Data Card)"},
    {"Options", "USB Download/ReadBack (External Modem)"},
    {"Options", "Baseband Chip Type"},
    {"Options", "External Clock"},
    {"Options", "USB Download Without Battery"},
    {"Options", "Operation Methods"},
    {"Options", "Transmission Options"},
    {"Options", "DA (Download Agent) Options"},
    {"Options", "Baseband Chip Options"},
    {"Options", "Format FAT (Disabled) ..."},
    {"Options", "Backup and Restore (No Action) ..."},
    {"Options", "Upload (No Upload) ..."},
    {"Options", "Multi-Bin Download Options"},
    {"Options", "Multi-Load (No Action) ..."},
    {"Options", "Disable FlashID Comparison"},
    {"Options", "Send RootCert Forcibly"},
    {"Options", "NOR/SF Flash Safe Mode"},
    {"Options", "FAT Range Check Before Download"},
    {"Options", "Backup Linux NVRAM Partition"},
};

// The item at `path` as the menu shows it (without opening anything).
QAction* MenuAction(const std::vector<std::string>& path) {
  QAction* action = menu_driver::FindAction(MainForm->MenuBar()->actions(), path[0]);
  for (size_t i = 1; action != nullptr && i < path.size(); ++i) {
    action = action->menu() ? menu_driver::FindAction(action->menu()->actions(), path[i]) : nullptr;
  }
  return action;
}

TEST_F(OptionsLock, EveryLockedMenuIsOffForTheRunAndOfferedAfterIt) {
  Press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);  // all of them shown
  AddPort(3);
  OpenAndCloseOptions();
  // Offered before the run (the NVRAM item and "without battery" wait for
  // their load and their USB mode).
  for (const auto& path : kLockedMenus) {
    QAction* action = MenuAction(path);
    ASSERT_NE(action, nullptr) << path.back();
  }
  {
    button_sentry sentry;
    for (const auto& path : kLockedMenus) {
      EXPECT_FALSE(MenuAction(path)->isEnabled()) << path.back();
    }
    EXPECT_FALSE(MainForm->Download->Enabled()) << "F9 starts nothing during a run";
    EXPECT_TRUE(MainForm->action_ForceStop->Enabled()) << "Ctrl+Z stops it";
    for (int i = 0; i < MainForm->File1->Count(); ++i) {
      vcl::TMenuItem* item = MainForm->File1->Items(i);
      EXPECT_EQ(item->Enabled(), item == MainForm->Exit1) << item->Name().str();
    }
  }
  for (const auto& path : kLockedMenus) EXPECT_TRUE(MenuAction(path)->isEnabled()) << path.back();
  EXPECT_TRUE(MainForm->Download->Enabled());
  EXPECT_TRUE(MainForm->Readback->Enabled());
  EXPECT_TRUE(Choose({"Options", "Transmission Options", "Enable USB2.0 Download"}))
      << "a group is usable again";
}

TEST_F(OptionsLock, AfterARunInUsbModeOnlyTheChosenUsbItemIsOffered) {
  TMainForm& f = *MainForm;
  ASSERT_TRUE(Choose({"Options", "USB Download/ReadBack (Data Card)"}));
  { button_sentry sentry; }
  EXPECT_FALSE(f.mi_Baudrate->Enabled());
  EXPECT_FALSE(f.mi_COMPort->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadbackDataCard->Enabled());
  EXPECT_FALSE(f.mi_USBDownloadReadback->Enabled());
  EXPECT_FALSE(f.mi_USBDownloadReadbackTwinlex->Enabled());
  EXPECT_TRUE(f.mi_DownloadWithoutBattery->Enabled()) << "whatever the USB mode";

  ASSERT_TRUE(Choose({"Options", "USB Download/ReadBack (Data Card)"}));
  { button_sentry sentry; }
  EXPECT_TRUE(f.mi_Baudrate->Enabled());
  EXPECT_TRUE(f.mi_COMPort->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadback->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadbackDataCard->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadbackTwinlex->Enabled());
}

}  // namespace
