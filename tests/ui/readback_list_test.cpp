// The Read Back page: its list's Add and Remove (buttons and keys), its
// first column, the double click that chooses an entry's file and range,
// and readbacks from the page's button, the Action menu and F10 into files
// that hold the phone's bytes.
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "controls_fixture.h"
#include "ui/rb_option.h"

namespace {

class ReadBackPage : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    ui_test::ClickTab(*MainForm->ts_ReadBack);
  }

  static vcl::TListView& List() { return *MainForm->lv_ReadBack; }
  static int Rows() { return List().Items()->Count(); }
  static uint16_t LibraryEntries() {
    uint16_t count = 0;
    EXPECT_EQ(RB_GetCount(g_RbHandle, &count), 0);
    return count;
  }
  static std::vector<std::string> Row(int index) {
    vcl::TListItem* item = List().Items()->Item(index);
    std::vector<std::string> columns = {item->Caption().str()};
    for (int i = 0; i < item->SubItems()->Count(); ++i) {
      columns.push_back(item->SubItems()->Strings(i).str());
    }
    return columns;
  }

  // Chooses the save file and the range of row `index` by a double click,
  // through the save dialog and the readback option dialog.
  void ChooseFileAndRange(int index, const std::string& file, const char* address,
                          const char* length) {
    script_.Expect(vcl::ScriptedAnswer::File(file.c_str()));
    script_.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel, [address, length](vcl::TForm&) {
      Form_RB_Option->ed_RB_StartAddr->SetText(address);
      Form_RB_Option->ed_RB_Length->SetText(length);
      ui_test::ClickControl(*Form_RB_Option->bb_ReadBack_OK);
    }));
    ui_test::ClickRow(List(), index);
    ui_test::DoubleClickRow(List(), index);
    EXPECT_EQ(script_.Remaining(), 0u);
  }

  // A phone whose first 64 KB hold a pattern.
  void ServePatternPhone() {
    const std::string folder = root_ + "/phone";
    std::filesystem::create_directories(folder);
    pattern_.resize(0x10000);
    for (size_t i = 0; i < pattern_.size(); ++i) pattern_[i] = static_cast<char>(i * 7 + i / 256);
    std::ofstream(folder + "/flash.bin", std::ios::binary) << pattern_;
    ServePhone();
  }

  std::string pattern_;
};

TEST_F(ReadBackPage, AddShowsTheNewEntryAndRemoveTakesTheSelectedOne) {
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(LibraryEntries(), 2);
  // NOR: the first column has no read method.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"N/A", "0x00000000", "0x00000800", "ROM_0"}));
  EXPECT_EQ(Row(1)[3], "ROM_1");

  // Remove without a selection does nothing.
  ui_test::ClickToolButton(*MainForm->tb_DeleteReadBackFile);
  EXPECT_EQ(Rows(), 2);
  ui_test::ClickRow(List(), 0);
  ui_test::ClickToolButton(*MainForm->tb_DeleteReadBackFile);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(LibraryEntries(), 1);
  EXPECT_EQ(Row(0)[3], "ROM_1");
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int change;  // rows added (+1), removed (-1) or none
  friend std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }
};

class ReadBackKeys : public ReadBackPage, public testing::WithParamInterface<KeyCase> {};

TEST_P(ReadBackKeys, KeysAddOrRemoveAnEntry) {
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ui_test::ClickRow(List(), 1);
  ui_test::PressKey(List(), GetParam().key, GetParam().modifiers);
  EXPECT_EQ(Rows(), 2 + GetParam().change);
  EXPECT_EQ(LibraryEntries(), 2 + GetParam().change);
  if (GetParam().change < 0) {
    EXPECT_EQ(Row(0)[3], "ROM_0") << "the selected entry went";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadBackKeys,
    testing::Values(KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, -1},
                    KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, -1},
                    KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, -1},
                    KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 1},
                    KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                    KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                    KeyCase{"MainMinus", Qt::Key_Minus, Qt::NoModifier, 0},
                    KeyCase{"MainPlus", Qt::Key_Plus, Qt::NoModifier, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadBackPage, ADoubleClickChoosesTheFileAndTheRange) {
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  const std::string file = work_ + "/out/first.bin";
  ChooseFileAndRange(0, file, "0x00001000", "0x00002000");
  EXPECT_EQ(Row(0), (std::vector<std::string>{"N/A", "0x00001000", "0x00002000", file}));
  ReadbackEntry entry{};
  ASSERT_EQ(RB_GetInfo(g_RbHandle, 0, &entry), 0);
  EXPECT_EQ(entry.m_readback_addr, 0x1000u);
  EXPECT_EQ(entry.m_readback_len, 0x2000u);

  // A cancelled save dialog leaves the entry and opens no option dialog.
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  ui_test::DoubleClickRow(List(), 0);
  EXPECT_EQ(Row(0)[3], file);
}

TEST_F(ReadBackPage, ACheckBoxTakesTheEntryInAndOutOfTheRun) {
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ASSERT_TRUE(List().Items()->Item(0)->Checked());
  // The space key toggles the mark of the selected row; no click follows.
  ui_test::ClickRow(List(), 0);
  ui_test::PressKey(List(), Qt::Key_Space);
  ASSERT_FALSE(List().Items()->Item(0)->Checked());
  ReadbackEntry entry{};
  ASSERT_EQ(RB_GetInfo(g_RbHandle, 0, &entry), 0);
  EXPECT_EQ(entry.m_enable, 0u);
  // A double click right after a mark changed chooses nothing.
  ui_test::SendDoubleClick(List(), 0);
  EXPECT_EQ(script_.Asked().size(), 0u);
}

struct ReadbackLaunch {
  const char* name;
  std::function<void(TMainForm&)> start;
  friend std::ostream& operator<<(std::ostream& out, const ReadbackLaunch& c) {
    return out << c.name;
  }
};

class ReadbackRuns : public ReadBackPage, public testing::WithParamInterface<ReadbackLaunch> {};

TEST_P(ReadbackRuns, TheFilesHoldThePhonesBytes) {
  ServePatternPhone();
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  const std::string first = work_ + "/out/first.bin";
  const std::string second = work_ + "/out/second.bin";
  std::filesystem::create_directories(work_ + "/out");
  ChooseFileAndRange(0, first, "0x00001000", "0x00002000");
  ChooseFileAndRange(1, second, "0x00000000", "0x00000800");

  GetParam().start(*MainForm);
  ASSERT_TRUE(tboot_1::AnyAlive());
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(script_.Asked().size(), 5u) << "a clean readback shows only the end message";
  EXPECT_EQ(LastStatus(), "更新完成");
  EXPECT_EQ(Difference(FileBytes(first), pattern_.substr(0x1000, 0x2000)), "");
  EXPECT_EQ(Difference(FileBytes(second), pattern_.substr(0, 0x800)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Launches, ReadbackRuns,
    testing::Values(
        ReadbackLaunch{"ReadBackButton",
                       [](TMainForm& f) { ui_test::ClickToolButton(*f.tb_ReadBack2); }},
        ReadbackLaunch{"ActionMenu", [](TMainForm& f) { ui_test::ClickMenuItem(f, *f.ReadBack1); }},
        ReadbackLaunch{"F10", [](TMainForm& f) { ui_test::PressShortcut(f, Qt::Key_F10); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
