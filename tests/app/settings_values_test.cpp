// The value forms of the settings file: what a hand-edited value reads as,
// and which values fall back to their default with a note.

#include <gtest/gtest.h>

#include <fstream>

#include "app/settings_values.h"
#include "platform/win/temp_folder.h"

namespace {

class SettingsValues : public testing::Test {
 protected:
  // A file holding `key`=`value` in [S].
  vcl::TIniFile& FileWith(const std::string& key, const std::string& value) {
    std::ofstream(path_, std::ios::trunc) << "[S]\n" << key << "=" << value << "\n";
    ini_ = std::make_unique<vcl::TIniFile>(AnsiString(path_));
    return *ini_;
  }

  TempFolder dir_;
  std::string path_ = dir_ / "settings.INI";
  std::unique_ptr<vcl::TIniFile> ini_;
};

TEST_F(SettingsValues, Hex32ReadsAsFarAsItsDigitsAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* text;
    uint32_t expected;
    bool noted;
  } cases[] = {
      {"0x00E00000", 0x00E00000, false},
      {"E00000", 0x00E00000, false},
      {"0Xabcdef12", 0xABCDEF12, false},
      {"0x10zz", 0x10, false},
      {"0x0000000000000007", 0x7, false},  // leading zeros do not widen it
      {"", 0x1234, false},
      {"zz", 0x1234, true},
      {"0x", 0x1234, true},
      {"-1", 0x1234, true},
      {"0x100000000", 0x1234, true},  // not saturated to 0xFFFFFFFF
      {"0xFFFFFFFFF", 0x1234, true},
  };
  for (const Case& c : cases) {
    SettingsReader reader(FileWith("k", c.text));
    EXPECT_EQ(reader.Hex32("S", "k", 0x1234), c.expected) << c.text;
    EXPECT_EQ(reader.Problems().size(), c.noted ? 1u : 0u) << c.text;
  }
}

TEST_F(SettingsValues, Hex64TakesSixteenDigitsAndRefusesMore) {
  struct Case {
    const char* text;
    uint64_t expected;
    bool noted;
  } cases[] = {
      {"0x1000000000000000", 0x1000000000000000ULL, false},
      {"0xFFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFULL, false},
      {"123456789", 0x123456789ULL, false},
      {"0x10000000000000000", 42, true},
      {"nonsense", 42, true},
  };
  for (const Case& c : cases) {
    SettingsReader reader(FileWith("k", c.text));
    EXPECT_EQ(reader.Hex64("S", "k", 42), c.expected) << c.text;
    EXPECT_EQ(reader.Problems().size(), c.noted ? 1u : 0u) << c.text;
  }
}

TEST_F(SettingsValues, IntsAreDecimalOrHexAndKeepTheirRange) {
  struct Case {
    const char* text;
    int expected;
    bool noted;
  } cases[] = {
      {"12", 12, false},  {" 7 ", 7, false},        {"0x10", 16, false},
      {"-3", -3, false},  {"", 5, false},           {"abc", 5, true},
      {"12abc", 5, true}, {"99999999999", 5, true}, {"2000", 5, true},  // above the range
      {"-2000", 5, true},
  };
  for (const Case& c : cases) {
    SettingsReader reader(FileWith("k", c.text));
    EXPECT_EQ(reader.Int("S", "k", 5, -1000, 1000), c.expected) << c.text;
    EXPECT_EQ(reader.Problems().size(), c.noted ? 1u : 0u) << c.text;
  }
}

TEST_F(SettingsValues, BoolsAreAnyInteger) {
  struct Case {
    const char* text;
    bool fallback;
    bool expected;
  } cases[] = {
      {"1", false, true}, {"0", true, false},  {"5", false, true},
      {"", true, true},   {"yes", true, true}, {"yes", false, false},
  };
  for (const Case& c : cases) {
    SettingsReader reader(FileWith("k", c.text));
    EXPECT_EQ(reader.Bool("S", "k", c.fallback), c.expected) << c.text;
  }
}

TEST_F(SettingsValues, ANoteNamesTheSectionKeyAndValue) {
  SettingsReader reader(FileWith("com", "COM5"));
  EXPECT_EQ(reader.Int("S", "com", 1), 1);
  ASSERT_EQ(reader.Problems().size(), 1u);
  EXPECT_EQ(reader.Problems()[0].Pos("[S] com = \"COM5\""), 1) << reader.Problems()[0].str();
}

TEST(SettingsForms, HexValuesAreWrittenWithAllTheirDigits) {
  EXPECT_EQ(Hex32Text(0xC0), "0x000000C0");
  EXPECT_EQ(Hex32Text(0xABCDEF12), "0xABCDEF12");
  EXPECT_EQ(Hex64Text(0x1000000000000000ULL), "0x1000000000000000");
  EXPECT_EQ(Hex64Text(0xab), "0x00000000000000AB");
}

TEST(SettingsForms, BaudRatesMapBothWays) {
  const int rates[8] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600};
  for (int index = 1; index <= 8; ++index) {
    EXPECT_EQ(BaudrateIndexFromBps(rates[index - 1]), index);
    EXPECT_EQ(BpsFromBaudrateIndex(index), rates[index - 1]);
  }
  for (int other : {19200, 4800, 0, -1, 921601}) EXPECT_EQ(BaudrateIndexFromBps(other), 7) << other;
  EXPECT_EQ(BpsFromBaudrateIndex(0), 19200);
}

}  // namespace
