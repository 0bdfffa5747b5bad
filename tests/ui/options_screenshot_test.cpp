// The main window as KESTRIN_SHOW_MAIN_WINDOW=1 shows it at start-up, on a
// real X server (Xvfb), with its Options menu opened by a click on the menu
// bar; saved as build/artifacts/main_form_options_menu.png.

#include <stdlib.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <filesystem>

#include "app/window_road.h"
#include "menu_driver.h"
#include "platform/vcl/artifact.h"
#include "platform/vcl/xvfb_server.h"
#include "window_fixture.h"

namespace {

class OptionsScreenshot : public WindowFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server_.Start(error)) << error;
    server_.MakeQtUseIt();
    WindowFixture::SetUp();
  }
  void TearDown() override {
    menu_driver::CloseMenus();
    WindowFixture::TearDown();
  }
  vcl_test::XvfbServer server_;
};

TEST_F(OptionsScreenshot, TheShownMainWindowWithItsOptionsMenuOpen) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // Two ports for the COM Port menu.
  const std::string ports = root_ + "/ports";
  std::filesystem::create_directories(ports);
  std::filesystem::create_symlink("/dev/null", ports + "/COM3");
  std::filesystem::create_symlink("/dev/null", ports + "/COM5");
  setenv("KESTRIN_PORT_DIR", ports.c_str(), 1);
  WritePreset();
  app_->Initialize();
  CreateWindowForms(*app_);
  setenv("KESTRIN_SHOW_MAIN_WINDOW", "1", 1);
  ShowMainWindowWhenAsked();
  unsetenv("KESTRIN_SHOW_MAIN_WINDOW");
  ASSERT_TRUE(MainForm->Visible());
  ASSERT_TRUE(vcl_test::WaitUntilExposed(MainForm->Widget()));

  QMenu* options = menu_driver::OpenMenu(*MainForm, "Options");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(vcl_test::WaitUntilExposed(options));
  // The COM Port menu as the opening just built it.
  QAction* com = menu_driver::ReachItem(*MainForm, {"Options", "COM Port", "COM5"});
  unsetenv("KESTRIN_PORT_DIR");
  ASSERT_NE(com, nullptr);
  QCoreApplication::processEvents();

  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_TRUE(vcl_test::SaveArtifact(shot, "main_form_options_menu.png"));
  // The menu is on the screen below the menu bar, over the window.
  const QRect menu = options->geometry();
  EXPECT_GT(menu.height(), 300);
  EXPECT_TRUE(shot.rect().contains(menu.center()));
}

}  // namespace
