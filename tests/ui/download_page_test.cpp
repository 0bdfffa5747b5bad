// The Download page: its two USB-support indicators, marked by every refresh
// of the image list from what the load and the chip offer and shown whole,
// and the image list's double click.
#include <fstream>
#include <iterator>
#include <ostream>

#include "controls_fixture.h"
#include "platform/vcl/image.h"

namespace {

using UsbIndicators = ControlsFixture;

void ExpectWhole(const vcl::TImage& indicator) {
  const QWidget* widget = indicator.Widget();
  EXPECT_TRUE(widget->isVisible()) << indicator.Name().str();
  EXPECT_EQ(widget->size(), QSize(16, 16)) << indicator.Name().str();
  EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect())
      << indicator.Name().str() << " is cut by its panel";
}

TEST_F(UsbIndicators, StartUpMarksThemForThePresetAndShowsThemWhole) {
  // The preset load and its chip both offer USB download.
  EXPECT_EQ(g_LoadUsbIndicatorState, 1);
  EXPECT_EQ(g_ChipUsbIndicatorState, 1);
  EXPECT_EQ(MainForm->imgBLSupportUSB->Hint(),
            "The Ombra load supports USB Download.\n"
            "(Please use UART cable to download Bootloader first)");
  EXPECT_EQ(MainForm->imgKOLMSupportUSB->Hint(), "The chip supports KOLM USB Download.\n");
  EXPECT_FALSE(MainForm->imgBLSupportUSB->Picture()->Empty());
  ExpectWhole(*MainForm->imgBLSupportUSB);
  ExpectWhole(*MainForm->imgKOLMSupportUSB);
}

struct UsbFlags {
  const char* name;
  int load_usb;
  int chip_flag;
  int load_state;
  int chip_state;
  friend std::ostream& operator<<(std::ostream& out, const UsbFlags& c) { return out << c.name; }
};

class UsbIndicatorMarks : public ControlsFixture, public testing::WithParamInterface<UsbFlags> {};

TEST_P(UsbIndicatorMarks, OpeningALoadMarksWhatItOffers) {
  // A load whose scatter says what it and its chip offer.
  const std::string scatter = MakeLoad("load", "USB_MARKS");
  std::string text;
  {
    std::ifstream in(scatter);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string flags = "usb = 1\nusb_flag1 = 1\n";
  const size_t at = text.find(flags);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, flags.size(),
               "usb = " + std::to_string(GetParam().load_usb) +
                   "\nusb_flag1 = " + std::to_string(GetParam().chip_flag) + "\n");
  std::ofstream(scatter, std::ios::trunc) << text;

  script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
  ui_test::ClickToolButton(*MainForm->tb_OpenLinkMap);
  ASSERT_EQ(g_DefaultLoadNode.m_ScatterPath, scatter.c_str());
  EXPECT_EQ(g_LoadUsbIndicatorState, GetParam().load_state);
  EXPECT_EQ(g_ChipUsbIndicatorState, GetParam().chip_state);
  EXPECT_EQ(MainForm->imgBLSupportUSB->Hint().Pos("doesn't support") != 0,
            GetParam().load_state == 0);
  EXPECT_EQ(MainForm->imgKOLMSupportUSB->Hint().Pos("doesn't support") != 0,
            GetParam().chip_state == 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, UsbIndicatorMarks,
                         testing::Values(UsbFlags{"Neither", 0, 0, 0, 0},
                                         UsbFlags{"LoadOnly", 1, 0, 1, 0},
                                         UsbFlags{"ChipOnly", 0, 1, 0, 1},
                                         UsbFlags{"Both", 1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbIndicators, ADoubleClickOnAnImageRowChoosesItsFile) {
  // A click on a row offers its file, and so does the double click.
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  ui_test::ClickRow(*MainForm->ListView1, 2);
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  ui_test::SendDoubleClick(*MainForm->ListView1, 2);
  ASSERT_EQ(script_.Asked().size(), 2u);
  EXPECT_EQ(script_.Asked()[1].text, "Open Binary File ...");
}

}  // namespace
