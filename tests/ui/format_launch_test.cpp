// The Format button: its dialog opens in the format role, and its OK formats
// the phone's range, with or without the "Go !" of the first chip type; the
// choice of what follows a download stays as it was, in memory and in the
// settings file. The Options menu's "Format FAT ..." opens the same dialog
// to choose only what follows a download: it formats nothing.
#include <cstring>
#include <filesystem>
#include <ostream>

#include "controls_fixture.h"
#include "ui/dl_go.h"
#include "ui/frm_formatoption.h"

namespace {

struct FormatCase {
  const char* name;
  bool first_chip;  // chip type 0: the run starts from "Go !"
  friend std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << c.name; }
};

// Adds a phone whose flash content is known in advance. Zeros stand for data that was there
// before, so a formatted byte, which reads 0xFF, can be told from a kept one.
class FormatFixture : public ControlsFixture {
 protected:
  // A phone whose flash reads 0x00 up to `filled` bytes (0xFF beyond).
  void ServeFilledPhone(uint64_t filled, bool first_chip) {
    const std::string folder = root_ + "/phone";
    std::filesystem::create_directories(folder);
    // resize_file() needs an existing file, so an empty one is made first. Growing it fills the
    // new bytes with zeros. This has to happen before the phone is served, which then starts with
    // that flash.
    std::ofstream(folder + "/flash.bin", std::ios::binary).close();
    std::filesystem::resize_file(folder + "/flash.bin", filled);
    if (first_chip) {
      ServeFirstChipPhone();
    } else {
      ServePhone();
    }
  }
};

class FormatButton : public FormatFixture, public testing::WithParamInterface<FormatCase> {};

// Follows one format from the button to the flash, the globals and the settings file. The two
// cases differ in the chip type and so in whether the "Go !" confirmation comes between OK and the
// run.
TEST_P(FormatButton, FormatsThePhoneAndKeepsTheAfterDownloadChoice) {
  // The range that "Format FAT" formats on NOR, as the settings file left it.
  const uint32_t begin = g_FormatStartAddr;
  const uint32_t length = g_FormatLength;
  ASSERT_GT(length, 0u);
  // The zeros reach 64 KiB past the range, so the check after it has data to compare. A range of
  // 0x00300000 with length 0x00100000 would need 0x00410000 bytes. The sum is made in 64 bits so
  // that it can't wrap.
  const uint64_t filled = uint64_t{begin} + length + 0x10000;
  ServeFilledPhone(filled, GetParam().first_chip);
  // Taken before the dialog opens, to be compared after the run with both the global and the saved
  // file.
  const int after_download = g_FormatAfterDownloadOption;

  ui_test::ClickToolButton(*MainForm->tb_FormatButton);
  TFormatOption& dialog = *FormatOption;
  ASSERT_TRUE(dialog.Visible());
  EXPECT_TRUE(dialog.m_FormatOperation) << "the Format button runs a format";
  EXPECT_FALSE(dialog.m_Panel_DisableFormat1->Visible())
      << "\"Do Not Format FAT\" belongs to the after-download choice";
  ui_test::ClickControl(*dialog.m_Radio_AutoFormat);
  ASSERT_TRUE(dialog.m_Radio_AutoFormat->Checked());
  if (GetParam().first_chip) {
    // The confirmation is queued ahead of the range report, in the order in which the two appear.
    script_.Expect(vcl::ScriptedAnswer::Form(
        vcl::mrCancel, [](vcl::TForm&) { ui_test::ClickControl(*Form_DL_GO->bb_DL_Go); }));
  }
  // The phone's report of the range it formatted.
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, AnsiString::Format("Format Range: 0x%08X ~ 0x%08X", begin, begin + length - 1)));
  // The answers are queued before this click because the confirmation comes up while the click is
  // still being handled. The range in the report is inclusive, hence the minus one: 0x00300000
  // with length 0x00100000 ends at 0x003FFFFF.
  ui_test::ClickControl(*dialog.btn_FormatOK);
  EXPECT_FALSE(dialog.Visible());
  ASSERT_TRUE(tboot_1::AnyAlive()) << "OK started the format";
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_EQ(LastStatus(), "更新完成");

  // The range must be erased from its first byte to its last. The two checks below read 64 KiB on
  // either side, where a start or length that is off would show up as 0xFF. The one before the
  // range needs begin to be at least 0x10000, as the subtraction is unsigned.
  EXPECT_EQ(Difference(Flash(begin, length), std::string(length, '\xFF')), "");
  EXPECT_EQ(Difference(Flash(begin - 0x10000, 0x10000), std::string(0x10000, '\0')), "")
      << "the bytes before the range are kept";
  EXPECT_EQ(Difference(Flash(begin + length, 0x10000), std::string(0x10000, '\0')), "")
      << "the bytes after the range are kept";
  // 2 is the value of the automatic format radio chosen above. It goes to the Format button's own
  // option, while the after-download option keeps its earlier value.
  EXPECT_EQ(g_FormatOption, 2);
  EXPECT_EQ(g_FormatAfterDownloadOption, after_download);
  MainForm->SaveSettings();
  const std::string settings = SettingsText();
  EXPECT_NE(settings.find("FormatAfterDownloadOption=" + std::to_string(after_download)),
            std::string::npos)
      << settings;
}

INSTANTIATE_TEST_SUITE_P(ChipTypes, FormatButton,
                         testing::Values(FormatCase{"AutoDetectedChip", false},
                                         FormatCase{"FirstChipAfterGo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using FormatDialogRoles = FormatFixture;

// The dialog is not modal, so another launch can change g_Operation between its opening and its
// OK. The operation therefore has to be set at OK, not when the dialog opens.
TEST_F(FormatDialogRoles, AFormatRunSetsItsOperationWhateverLaunchedLast) {
  const uint32_t begin = g_FormatStartAddr;
  // The fill ends with the range here, since this test looks at no bytes beyond it.
  ServeFilledPhone(uint64_t{begin} + g_FormatLength, false);
  ui_test::ClickToolButton(*MainForm->tb_FormatButton);
  ASSERT_TRUE(FormatOption->Visible());
  // Another launch, refused, leaves its own operation code behind.
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " Please add a readback file."));
  // With no readback file in the list the launch is refused, yet g_Operation has already been
  // changed. That is the leftover value the OK below must replace.
  ui_test::ClickMenuItem(*MainForm, *MainForm->ReadBack1);
  ASSERT_EQ(g_Operation, OP_READBACK);
  ui_test::ClickControl(*FormatOption->m_Radio_AutoFormat);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Format Range: "));
  ui_test::ClickControl(*FormatOption->btn_FormatOK);
  EXPECT_EQ(g_Operation, OP_FORMAT) << "the dialog's OK runs a format, not a readback";
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(LastStatus(), "更新完成");
  // A sample of the first 4 KiB is enough to show that a format ran. The exact limits are checked
  // in the test above.
  EXPECT_EQ(Difference(Flash(begin, 0x1000), std::string(0x1000, '\xFF')), "");
}

struct AfterDownloadChoice {
  const char* name;
  // A pointer to member, because the cases are built before a test has created the dialog. The
  // test applies it to the live form.
  vcl::TRadioButton* TFormatOption::*radio;
  int stored;           // the format-after-download option it stands for
  const char* caption;  // of the menu item after the choice
  friend std::ostream& operator<<(std::ostream& out, const AfterDownloadChoice& c) {
    return out << c.name;
  }
};

class FormatFatItem : public FormatFixture,
                      public testing::WithParamInterface<AfterDownloadChoice> {};

TEST_P(FormatFatItem, ChoosesWhatFollowsADownloadAndFormatsNothing) {
  const uint32_t begin = g_FormatStartAddr;
  const uint32_t length = g_FormatLength;
  const uint64_t filled = uint64_t{begin} + length;
  ServeFilledPhone(filled, false);
  const int format_option = g_FormatOption;
  // The starting value must be 0: the dialog then opens on "Do Not Format FAT", and the text
  // replaced further down is present in the file.
  ASSERT_EQ(g_FormatAfterDownloadOption, 0);
  MainForm->SaveSettings();
  const std::string saved_before = SettingsText();
  // The line break in the search makes sure the value is 0 alone and not the start of a longer
  // number. It also guarantees that the later find() succeeds.
  ASSERT_NE(saved_before.find("FormatAfterDownloadOption=0\n"), std::string::npos);
  // A marker that no step of this test writes. Finding it again after OK shows that no launch has
  // set its own code.
  g_Operation = 99;

  ui_test::ClickMenuItem(*MainForm, *MainForm->mi_FormatFDM);
  TFormatOption& dialog = *FormatOption;
  ASSERT_TRUE(dialog.Visible());
  EXPECT_FALSE(dialog.m_FormatOperation) << "the menu item only chooses";
  EXPECT_TRUE(dialog.m_Panel_DisableFormat1->Visible());
  EXPECT_TRUE(dialog.m_Radio_DisableFormat->Checked());
  ui_test::ClickControl(*(dialog.*GetParam().radio));
  ui_test::ClickControl(*dialog.btn_FormatOK);
  EXPECT_FALSE(dialog.Visible());

  EXPECT_FALSE(tboot_1::AnyAlive()) << "OK started no run";
  EXPECT_EQ(script_.Asked().size(), 0u);
  EXPECT_EQ(g_Operation, 99) << "the choice sets no operation";
  EXPECT_EQ(g_FormatAfterDownloadOption, GetParam().stored);
  EXPECT_EQ(g_FormatOption, format_option) << "the Format button's choice stays";
  EXPECT_EQ(g_FormatStartAddr, begin);
  EXPECT_EQ(g_FormatLength, length);
  EXPECT_EQ(MainForm->mi_FormatFDM->Caption(), GetParam().caption);
  // The flash was filled with zeros, so a single formatted byte would be found here.
  EXPECT_EQ(Flash(0, filled).find_first_not_of('\0'), std::string::npos)
      << "the phone's flash is as it was";

  // The settings file differs in that one value only.
  MainForm->SaveSettings();
  std::string saved_expected = saved_before;
  const size_t at = saved_expected.find("FormatAfterDownloadOption=0\n");
  // Only the text up to the digit is replaced and the line break stays. With a stored value of 2
  // the line ends in "=2"; with 0 the expected text equals the old one.
  saved_expected.replace(at, std::strlen("FormatAfterDownloadOption=0"),
                         "FormatAfterDownloadOption=" + std::to_string(GetParam().stored));
  EXPECT_EQ(SettingsText(), saved_expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FormatFatItem,
    testing::Values(AfterDownloadChoice{"FormatFat", &TFormatOption::m_Radio_AutoFormat, 2,
                                        "Format FAT (Auto) ..."},
                    AfterDownloadChoice{"ResetToFactoryDefault",
                                        &TFormatOption::m_Radio_ResetToFactoryDefault, 1,
                                        "Format FAT (Reset to Factory Default) ..."},
                    AfterDownloadChoice{"TotalFormatHasNoAfterDownloadValue",
                                        &TFormatOption::m_Radio_TotalFormat, 0,
                                        "Format FAT (Disabled) ..."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
