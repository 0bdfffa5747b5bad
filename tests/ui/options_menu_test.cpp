#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <memory>

#include "menu_driver.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/temp_folder.h"
#include "window_fixture.h"

namespace {

class OptionsMenu : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WritePreset();
    CreateForms();
    MainForm->Show();
  }
  void TearDown() override {
    menu_driver::CloseMenus();
    if (MainForm != nullptr) MainForm->Hide();
    WindowFixture::TearDown();
  }
  static bool Choose(const std::vector<std::string>& path) {
    return menu_driver::Choose(*MainForm, path);
  }
};

TEST_F(OptionsMenu, ABaudRateChosenInTheMenuIsTheOnlyOneChecked) {
  ASSERT_TRUE(Choose({"Options", "Baudrate", "57600"}));
  EXPECT_EQ(g_BaudrateIndex, 5);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MainForm->mi_BaudItems[i]->Checked(), i == 4) << i;
  EXPECT_EQ(MainForm->sb_Main->Panels()->Items(3)->Text(), "57600 bps");
  EXPECT_EQ(g_PacketLength, 256) << "the slow rates send 256-byte packets";
}

TEST_F(OptionsMenu, TheComPortMenuListsSerialDevicesAndVirtualPhones) {
  // A cable that udev lists (a pty stands in for it) and a virtual phone.
  TempFolder ports;
  ASSERT_EQ(mkdir((ports / "devices").c_str(), 0700), 0);
  setenv("KESTRIN_PORT_DIR", ports.path().c_str(), 1);
  setenv("KESTRIN_DEVICE_DIR", (ports / "devices").c_str(), 1);
  std::unique_ptr<win::PseudoTerminal> cable, phone;
  ASSERT_EQ(win::PseudoTerminal::Open(true, &cable), win::SerialStatus::Ok);
  ASSERT_EQ(win::PseudoTerminal::Open(true, &phone), win::SerialStatus::Ok);
  ASSERT_EQ(symlink(cable->slave_path().c_str(),
                    (ports / "devices/usb-Maker_USB_Serial_AB12-if00-port0").c_str()),
            0);
  ASSERT_TRUE(win::PublishComPort(5, phone->slave_path()));

  ASSERT_TRUE(Choose({"Options", "COM Port", "COM5"}));
  EXPECT_EQ(g_ComPort.load(), 5);
  QAction* cable_item = menu_driver::ReachItem(*MainForm, {"Options", "COM Port", "COM1"});
  ASSERT_NE(cable_item, nullptr) << "the cable has COM1";
  for (QObject* object : cable_item->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(object);
    if (menu == nullptr || !menu->isVisible()) continue;
    const std::filesystem::path dir = std::filesystem::path(KESTRIN_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(menu->grab().save(QString::fromStdString((dir / "com_port_menu.png").string())));
  }
  menu_driver::CloseMenus();
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM1"}));
  EXPECT_EQ(g_ComPort.load(), 1);
  unsetenv("KESTRIN_DEVICE_DIR");
}

}  // namespace
