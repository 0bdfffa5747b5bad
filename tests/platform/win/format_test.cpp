#include "platform/win/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace win {
namespace {

TEST(FormatTest, FormatsAnyLength) {
  EXPECT_EQ(Format("0x%08X", 0x1234abcdu), "0x1234ABCD");
  EXPECT_EQ(Format(" KESTRIN ERROR : %s ( %d ) ", "S_TIMEOUT", 1005),
            " KESTRIN ERROR : S_TIMEOUT ( 1005 ) ");
  EXPECT_EQ(Format("%s", ""), "");
  std::string long_text(5000, 'k');
  std::string got = Format("[%s]%d", long_text.c_str(), 7);
  EXPECT_EQ(got, "[" + long_text + "]7");
  std::string appended = "head:";
  AppendFormat(&appended, "%u/%u", 3u, 4u);
  AppendFormat(&appended, "%s", long_text.c_str());
  EXPECT_EQ(appended, "head:3/4" + long_text);
}

TEST(FormatTest, FixedFieldsAreCutAndTerminated) {
  char field[8];
  std::memset(field, 'x', sizeof field);
  EXPECT_TRUE(FormatInto(field, sizeof field, "%s", "1234567"));
  EXPECT_STREQ(field, "1234567");
  EXPECT_FALSE(FormatInto(field, sizeof field, "v%d.%d.%d", 10, 20, 30));
  EXPECT_STREQ(field, "v10.20.");
  EXPECT_FALSE(FormatInto(nullptr, 0, "%d", 1));
}

TEST(FormatTest, NumberTexts) {
  struct Case {
    std::string got, expected;
  } cases[] = {
      {Hex32(0), "0x00000000"},
      {Hex32(0xFFFFFFFFu), "0xFFFFFFFF"},
      {Hex64(0x12ab), "0x00000000000012AB"},
      {Hex64(UINT64_MAX), "0xFFFFFFFFFFFFFFFF"},
      {HexDigits(0x12, 11), "0x00000000012"},
      {HexDigits(0x123456789ABCull, 11), "0x123456789ABC"},
      {Hex8(0x0B), "0x0B"},
      {Decimal(INT64_MIN), "-9223372036854775808"},
      {DecimalUnsigned(UINT64_MAX), "18446744073709551615"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace win
