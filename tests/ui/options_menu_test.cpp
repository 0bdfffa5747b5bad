#include "menu_driver.h"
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

}  // namespace
