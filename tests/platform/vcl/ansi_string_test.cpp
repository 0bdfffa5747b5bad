#include "platform/vcl/ansi_string.h"

#include <gtest/gtest.h>

#include "platform/vcl/sysutils.h"

using vcl::AnsiString;

namespace {

TEST(AnsiStringTest, SubStringIsOneBasedAndCutsAtTheEnds) {
  struct Case {
    const char* text;
    int index;
    int count;
    const char* expected;
  } cases[] = {
      {"COM12", 1, 3, "COM"}, {"COM12", 4, 2, "12"}, {"COM12", 4, 99, "12"},
      {"COM12", 6, 1, ""},    {"COM12", 0, 2, "C"},  {"COM12", -3, 5, "C"},
      {"COM12", 2, 0, ""},    {"COM12", 2, -1, ""},  {"", 1, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiString(c.text).SubString(c.index, c.count), c.expected)
        << c.text << " from " << c.index << " count " << c.count;
  }
}

TEST(AnsiStringTest, PosAndLastDelimiterAreOneBasedAndZeroWhenAbsent) {
  AnsiString path = "C:\\rom\\ROM.bin";
  EXPECT_EQ(path.Pos("C:"), 1);
  EXPECT_EQ(path.Pos("rom"), 4);
  EXPECT_EQ(path.Pos("ROM"), 8);
  EXPECT_EQ(path.Pos("xyz"), 0);
  EXPECT_EQ(path.Pos(""), 0);
  EXPECT_EQ(path.LastDelimiter("\\"), 7);
  EXPECT_EQ(path.LastDelimiter("\\:"), 7);
  EXPECT_EQ(path.LastDelimiter("/"), 0);
  EXPECT_EQ(path.SubString(1, path.LastDelimiter("\\")), "C:\\rom\\");
}

TEST(AnsiStringTest, IndexingIsOneBasedAndChecked) {
  AnsiString s = "abc";
  EXPECT_EQ(s[1], 'a');
  EXPECT_EQ(s[3], 'c');
  s[2] = 'X';
  EXPECT_EQ(s, "aXc");
  EXPECT_THROW(s[0], vcl::ERangeError);
  EXPECT_THROW(s[4], vcl::ERangeError);
}

TEST(AnsiStringTest, DeleteAndInsertAreOneBased) {
  AnsiString s = "Download1";
  s.Delete(9, 1);
  EXPECT_EQ(s, "Download");
  s.Insert("[", 1);
  EXPECT_EQ(s, "[Download");
  s.Insert("]", 100);
  EXPECT_EQ(s, "[Download]");
  s.Delete(0, 3).Delete(50, 1);
  EXPECT_EQ(s, "[Download]");
}

TEST(AnsiStringTest, TrimAndCaseLeaveUtf8Alone) {
  EXPECT_EQ(AnsiString("  \t COM 3 \r\n").Trim(), "COM 3");
  EXPECT_EQ(AnsiString("  x ").TrimLeft(), "x ");
  EXPECT_EQ(AnsiString("  x ").TrimRight(), "  x");
  AnsiString chinese = "版本号：v4";
  EXPECT_EQ(chinese.UpperCase(), "版本号：V4");
  EXPECT_EQ(AnsiString("MiXeD.Txt").LowerCase(), "mixed.txt");
  EXPECT_EQ(chinese.Length(), 14);  // bytes, as the 8-bit string counts them
  EXPECT_EQ(chinese.SubString(1, 9), "版本号");
}

TEST(AnsiStringTest, ToIntAcceptsDecimalAndHexAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"42", true, 42},
      {" -7 ", true, -7},
      {"+3", true, 3},
      {"0x1F", true, 31},
      {"$ff", true, 255},
      {"0xFFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"", false, 0},
      {"12a", false, 0},
      {"0x", false, 0},
      {"0x100000000", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_EQ(AnsiString(c.text).ToInt(), c.value) << c.text;
      EXPECT_EQ(AnsiString(c.text).ToIntDef(99), c.value) << c.text;
    } else {
      EXPECT_THROW(AnsiString(c.text).ToInt(), vcl::EConvertError) << c.text;
      EXPECT_EQ(AnsiString(c.text).ToIntDef(99), 99) << c.text;
    }
  }
}

TEST(AnsiStringTest, FormattingGrowsPastItsBufferAndAppends) {
  AnsiString s;
  s.sprintf("COM%d", 7);
  EXPECT_EQ(s, "COM7");
  s.cat_sprintf(" 0x%08X", 0xABCu);
  EXPECT_EQ(s, "COM7 0x00000ABC");
  std::string long_text(1000, 'x');
  EXPECT_EQ(AnsiString::Format("[%s]", long_text.c_str()).Length(), 1002);
  EXPECT_EQ(vcl::IntToHex(0x1F, 4), "001F");
  EXPECT_EQ(vcl::IntToStr(-12), "-12");
}

TEST(AnsiStringTest, ConcatenationComparisonAndNumbers) {
  AnsiString a = "COM";
  EXPECT_EQ(a + 5, "COM5");
  EXPECT_EQ(a + 'X', "COMX");
  AnsiString b = "n=";
  b += 12;
  b += '!';
  EXPECT_EQ(b, "n=12!");
  EXPECT_EQ("[" + a + "]", "[COM]");
  EXPECT_EQ(AnsiString(-3) + AnsiString(4u), "-34");
  EXPECT_TRUE(AnsiString("a") < AnsiString("b"));
  EXPECT_TRUE(AnsiString("abc") == "abc");
  EXPECT_TRUE(AnsiString("abc") != "abd");
  EXPECT_TRUE(AnsiString().IsEmpty());
  EXPECT_EQ(AnsiString("Ok").CompareIC("OK"), 0);
  EXPECT_TRUE(vcl::SameText("Multi-Load", "MULTI-load"));
  EXPECT_STREQ(AnsiString(nullptr).c_str(), "");
}

}  // namespace
