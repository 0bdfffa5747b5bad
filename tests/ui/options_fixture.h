#pragma once
// The main window after start-up (every form of the application created),
// shown offscreen, with the option globals
// at their start values, a port folder of its own and the menu driver.

#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window_road.h"
#include "menu_driver.h"
#include "window_fixture.h"

class OptionsFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ResetOptionGlobals();
    ports_ = root_ + "/ports";
    std::filesystem::create_directories(ports_);
    setenv("KESTRIN_PORT_DIR", ports_.c_str(), 1);
    WritePreset();
    app_->Initialize();
    CreateWindowForms(*app_);
    ShowMainWindow();
  }

  void TearDown() override {
    menu_driver::CloseMenus();
    if (MainForm != nullptr && MainForm->Visible()) MainForm->Hide();
    unsetenv("KESTRIN_PORT_DIR");
    WindowFixture::TearDown();
    ResetOptionGlobals();
  }

  // The globals the menus set, as the program starts with them.
  static void ResetOptionGlobals() {
    g_ExternalClock = EXT_26M;
    g_BBChipType = AUTO_DETECT_BBCHIP;
    g_ComPort = 1;
    g_DownloadWithoutBattery = 0;
    g_SendRootCertForcibly = 0;
    g_DisableFlashIdComparison = 0;
    g_OperationMethod = 0;
    g_BackupRestoreOption = 0;
    g_RestoreFolder = AnsiString();
    g_UploadOption = 0;
    g_CheckEcoVersion = 1;
    g_CheckTgtResourceLayout = 1;
    g_AutoLoadResByScat = 1;
    g_PullDownGpio17 = 1;
    g_SpeedUpBootRomBaudrate = 1;
    g_EnableUsb20 = 1;
    g_CompareProjectId = 1;
    g_EnableNfiCs1 = 0;
    g_SequentialDownload = 0;
    g_FatRangeCheck = 0;
    g_BackupNvramPartition = 0;
    g_NorSfSafeMode = 0;
    g_FormatAfterDownloadOption = 0;
    g_DebugDaMode = 0;
    g_SkipBootRom = 0;
    g_RuntimeTrace = 0;
    g_CommandRecordingMode = 0;
    g_AdvancedMode = 0;
    g_UiLocked = 0;
    g_DebugDaFilePath = AnsiString();
  }

  // Shown and active, so that its shortcuts reach it.
  static void ShowMainWindow() {
    MainForm->Show();
    QWidget* window = MainForm->Widget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // A port entry COM`n` (a character device) in the port folder.
  void AddPort(int n) const {
    std::filesystem::create_symlink("/dev/null", ports_ + "/COM" + std::to_string(n));
  }
  void RemovePort(int n) const { std::filesystem::remove(ports_ + "/COM" + std::to_string(n)); }

  static bool Choose(const std::vector<std::string>& path) {
    return menu_driver::Choose(*MainForm, path);
  }
  // Opens the Options menu as a user does (its opening handler runs) and
  // closes it again.
  static void OpenAndCloseOptions() {
    QMenu* menu = menu_driver::OpenMenu(*MainForm, "Options");
    if (menu != nullptr) menu->hide();
  }
  // A key pressed in the main window, as a shortcut is.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(MainForm->Widget(), key, modifiers);
  }

  std::string ports_;
};
