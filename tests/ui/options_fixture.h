#pragma once
// The main window after start-up (every form of the application created),
// shown offscreen, with the tool state at its start values, a port folder
// of its own and the menu driver.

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
    ResetToolState();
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
