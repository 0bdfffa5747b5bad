// The three USB modes: they exclude each other, hold the baud rate and the
// COM port, and switch off the boot loaders of a load that cannot send them
// over USB.

#include <QTreeWidget>

#include "app/button_sentry.h"
#include "options_fixture.h"

namespace {

class UsbModes : public OptionsFixture {
 protected:
  // The enable of each image of the current load, as the library holds it.
  static std::vector<bool> ImageEnables() {
    std::vector<bool> enables;
    uint16_t count = 0;
    DL_GetCount(g_CurrentLoadNode->m_DlHandle, &count);
    for (uint16_t i = 0; i < count; ++i) {
      RomInfo info{};
      DL_Rom_GetInfo(g_CurrentLoadNode->m_DlHandle, i, &info);
      enables.push_back(info.m_enable != 0);
    }
    return enables;
  }
  // A load of two boot loaders and two images that cannot send its boot
  // loaders over USB (or only the second one, with `ext_over_usb`), opened
  // through the File menu; returns its scatter file.
  std::string OpenLoadWithoutUsb(const std::string& name, bool ext_over_usb = false) {
    mkload::LoadSpec spec;
    spec.folder = work_ + "/" + name;
    spec.usb_flag1 = false;
    spec.usb_flag2 = ext_over_usb;
    spec.images = {{"BOOTLOADER", "BOOTLOADER", "BOOT.bin", 4096},
                   {"EXT_BOOTLOADER", "EXT_BOOTLOADER", "EXT.bin", 4096},
                   {"ROM", "NORMAL", "ROM.bin", 8192},
                   {"VIVA", "NORMAL", "VIVA.bin", 4096}};
    std::string error;
    EXPECT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    const std::string scatter = spec.folder + "/NRV_SCATTER.txt";
    script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
    EXPECT_TRUE(Choose({"File", "Open Scatter/Config File ..."}));
    return scatter;
  }
  static std::vector<bool> RowChecks() {
    std::vector<bool> checks;
    for (int i = 0; i < MainForm->ListView1->Items()->Count(); ++i) {
      checks.push_back(MainForm->ListView1->Items()->Item(i)->Checked());
    }
    return checks;
  }
};

const std::vector<bool> kAllImages = {true, true, true, true};
const std::vector<bool> kNoBootLoaders = {false, false, true, true};

TEST_F(UsbModes, PlainUsbModeSwitchesTheBootLoadersOffAndBackOn) {
  TMainForm& f = *MainForm;
  OpenLoadWithoutUsb("no-usb");
  ASSERT_EQ(ImageEnables(), kAllImages);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(g_UsbDownload, 1);
  EXPECT_TRUE(f.mi_USBDownloadReadback->Checked());
  EXPECT_EQ(ImageEnables(), kNoBootLoaders);
  EXPECT_EQ(RowChecks(), kNoBootLoaders) << "the image list shows it";
  EXPECT_FALSE(f.mi_Baudrate->Enabled());
  EXPECT_FALSE(f.mi_COMPort->Enabled());
  EXPECT_FALSE(f.mi_USBDownloadReadbackDataCard->Enabled());
  EXPECT_FALSE(f.mi_USBDownloadReadbackTwinlex->Enabled());
  EXPECT_TRUE(f.mi_DownloadWithoutBattery->Enabled());
  EXPECT_EQ(f.sb_Main->Panels()->Items(2)->Text(), "Searching");

  ASSERT_TRUE(Choose({"Options", "USB Download Without Battery"}));
  ASSERT_EQ(g_DownloadWithoutBattery, 1);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(g_UsbDownload, 0);
  EXPECT_FALSE(f.mi_USBDownloadReadback->Checked());
  EXPECT_EQ(ImageEnables(), kAllImages);
  EXPECT_EQ(RowChecks(), kAllImages);
  EXPECT_TRUE(f.mi_Baudrate->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadbackDataCard->Enabled());
  EXPECT_TRUE(f.mi_USBDownloadReadbackTwinlex->Enabled());
  // Leaving plain USB mode also ends "without battery".
  EXPECT_FALSE(f.mi_DownloadWithoutBattery->Enabled());
  EXPECT_FALSE(f.mi_DownloadWithoutBattery->Checked());
  EXPECT_EQ(g_DownloadWithoutBattery, 0);
  EXPECT_EQ(f.sb_Main->Panels()->Items(2)->Text(), "COM1");
}

TEST_F(UsbModes, TheDataCardAndExternalModemModesLeaveWithoutBatteryAlone) {
  TMainForm& f = *MainForm;
  const struct {
    const char* caption;
    vcl::TMenuItem* TMainForm::*item;
  } modes[] = {
      {"USB Download/ReadBack (Data Card)", &TMainForm::mi_USBDownloadReadbackDataCard},
      {"USB Download/ReadBack (External Modem)", &TMainForm::mi_USBDownloadReadbackTwinlex}};
  OpenLoadWithoutUsb("no-usb");
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.caption);
    ASSERT_TRUE(Choose({"Options", mode.caption}));
    EXPECT_TRUE((f.*mode.item)->Checked());
    EXPECT_EQ(ImageEnables(), kNoBootLoaders);
    EXPECT_FALSE(f.mi_USBDownloadReadback->Enabled());
    if (mode.item == &TMainForm::mi_USBDownloadReadbackDataCard) {
      EXPECT_FALSE(f.mi_DownloadWithoutBattery->Enabled()) << "offered in plain USB mode only";
    }
    // A run's unlock offers "without battery" in every mode; choose it.
    { button_sentry run; }
    ASSERT_TRUE(Choose({"Options", "USB Download Without Battery"}));
    ASSERT_EQ(g_DownloadWithoutBattery, 1);
    ASSERT_TRUE(Choose({"Options", mode.caption}));
    EXPECT_EQ(g_UsbDownload, 0);
    EXPECT_EQ(ImageEnables(), kAllImages);
    EXPECT_TRUE(f.mi_DownloadWithoutBattery->Checked());
    EXPECT_EQ(g_DownloadWithoutBattery, 1);
    ASSERT_TRUE(Choose({"Options", "USB Download Without Battery"}));
    ASSERT_EQ(g_DownloadWithoutBattery, 0);
  }
}

TEST_F(UsbModes, ALoadThatSendsItsSecondBootLoaderOverUsbKeepsIt) {
  OpenLoadWithoutUsb("ext-over-usb", true);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(ImageEnables(), (std::vector<bool>{false, true, true, true}));
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(ImageEnables(), kAllImages);
}

TEST_F(UsbModes, ALoadWithUsbSupportKeepsItsImages) {
  ASSERT_EQ(ImageEnables(), kAllImages) << "the preset sends everything over USB";
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(ImageEnables(), kAllImages);
  EXPECT_EQ(RowChecks(), kAllImages);
}

TEST_F(UsbModes, MultiLoadSwitchesTheBootLoadersOfEveryLoad) {
  ASSERT_TRUE(Choose({"Options", "Multi-Load (No Action) ...", "Multi Load"}));
  mkload::LoadSpec spec;
  spec.folder = work_ + "/multi";
  spec.project = "MULTI";
  spec.usb_flag1 = false;
  spec.usb_flag2 = false;
  spec.images = mkload::PlainImages(3, 48 * 1024);
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
  script_.Expect(vcl::ScriptedAnswer::File((spec.folder + "/NRV_SCATTER.txt").c_str()));
  // A right click on the tree's root opens its pop-up menu.
  QTreeWidget* tree = MainForm->TreeView1->Tree();
  const QRect root = tree->visualItemRect(tree->topLevelItem(0));
  QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, root.center());
  ASSERT_TRUE(menu_driver::ChooseIn(MainForm->TreeViewPopupMenu->Menu(), "Add a Load"));
  ASSERT_EQ(g_LoadNodes.size(), 1u);
  ASSERT_EQ(g_CurrentLoadNode, &g_LoadNodes[0]);
  const std::vector<bool> all = {true, true, true};
  const std::vector<bool> no_boot_loader = {false, true, true};
  ASSERT_EQ(ImageEnables(), all);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(ImageEnables(), no_boot_loader);
  ASSERT_TRUE(Choose({"Options", "USB Download/Readback"}));
  EXPECT_EQ(ImageEnables(), all);
}

}  // namespace
