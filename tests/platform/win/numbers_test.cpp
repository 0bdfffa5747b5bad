#include "platform/win/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace win {
namespace {

constexpr uint64_t kAllOnes = UINT64_MAX;

TEST(StringToUInt64Test, FollowsTheCLibraryRules) {
  struct Case {
    std::string text;
    int base;
    uint64_t value;
    size_t end;  // index where reading stopped
    bool overflow;
  } cases[] = {
      {"  -1", 10, kAllOnes, 4, false},
      {"0x1G", 16, 1, 3, false},
      {std::string(20, '9'), 10, kAllOnes, 20, true},
      {"017", 0, 15, 3, false},
      {"0x1A", 0, 26, 4, false},
      {"0X1a", 16, 26, 4, false},
      {"1a", 16, 26, 2, false},
      {"08", 0, 0, 1, false},   // octal stops at 8
      {"0x", 16, 0, 1, false},  // the "0" alone
      {"0xg", 0, 0, 1, false},
      {"", 10, 0, 0, false},
      {"   ", 10, 0, 0, false},  // no digit: end at the start
      {"-", 10, 0, 0, false},
      {"+5", 10, 5, 2, false},
      {"-0x10", 0, kAllOnes - 15, 5, false},
      {"\t\n 42abc", 10, 42, 5, false},
      {"12\xC3\xA9", 10, 12, 2, false},
      {"9", 8, 0, 0, false},
      {"zZ", 36, 35 * 36 + 35, 2, false},
      {"101", 2, 5, 3, false},
      {"18446744073709551615", 10, kAllOnes, 20, false},
      {"18446744073709551616", 10, kAllOnes, 20, true},
      {"-18446744073709551616", 10, kAllOnes, 21, true},  // overflow is not negated
      {"FFFFFFFFFFFFFFFF", 16, kAllOnes, 16, false},
      {"1FFFFFFFFFFFFFFFF", 16, kAllOnes, 17, true},
      {"12", 1, 0, 0, false},  // no such base
      {"12", 37, 0, 0, false},
      {"12", -1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " base " + std::to_string(c.base));
    size_t end = 999;
    bool overflow = !c.overflow;
    EXPECT_EQ(StringToUInt64(c.text, &end, c.base, &overflow), c.value);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(overflow, c.overflow);
    const char* stop = nullptr;
    EXPECT_EQ(StringToUInt64(c.text.c_str(), &stop, c.base), c.value);
    EXPECT_EQ(stop, c.text.c_str() + c.end);
  }
  EXPECT_EQ(StringToUInt64(static_cast<const char*>(nullptr), nullptr, 10), 0u);
}

TEST(StrToUL32Test, HasWindowsWidths) {
  struct Case {
    const char* text;
    int base;
    uint32_t value;
    bool range_error;
  } cases[] = {
      {"4294967295", 10, 0xFFFFFFFFu, false},
      {"4294967296", 10, 0xFFFFFFFFu, true},
      {"99999999999999999999999", 10, 0xFFFFFFFFu, true},
      {"-1", 10, 0xFFFFFFFFu, false},
      {"-4294967295", 10, 1, false},
      {"-4294967296", 10, 0xFFFFFFFFu, true},
      {"0x10", 16, 16, false},
      {"10", 16, 16, false},
      {"0xFFFFFFFF", 16, 0xFFFFFFFFu, false},
      {"0x100000000", 16, 0xFFFFFFFFu, true},
      {"0x1G", 16, 1, false},
      {"", 16, 0, false},
      {"abc", 10, 0, false},
      {" 12 ", 10, 12, false},
      {"017", 0, 15, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool range_error = !c.range_error;
    EXPECT_EQ(StrToUL32(c.text, c.base, &range_error), c.value);
    EXPECT_EQ(range_error, c.range_error);
  }
  const char* text = "123xyz";
  const char* end = nullptr;
  EXPECT_EQ(StrToUL32(text, &end, 10), 123u);
  EXPECT_EQ(end, text + 3);
}

TEST(StrToL32Test, SaturatesAtThe32BitLimits) {
  struct Case {
    const char* text;
    int32_t value;
    bool range_error;
  } cases[] = {{"2147483647", INT32_MAX, false},
               {"2147483648", INT32_MAX, true},
               {"-2147483648", INT32_MIN, false},
               {"-2147483649", INT32_MIN, true},
               {"99999999999999999999", INT32_MAX, true},
               {"-7", -7, false},
               {"x", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool range_error = !c.range_error;
    EXPECT_EQ(StrToL32(c.text, nullptr, 10, &range_error), c.value);
    EXPECT_EQ(range_error, c.range_error);
  }
}

TEST(AtoL32Test, ReadsTheNumericStart) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"12abc", 12},
               {"abc", 0},
               {" -7", -7},
               {"+3", 3},
               {"", 0},
               {"0x10", 0},
               {"017", 17},
               {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN},
               {"4294967295", INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(AtoL32(c.text), c.value) << c.text;
  EXPECT_EQ(AtoL32(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(AtoL32(std::string("250")), 250);
}

TEST(StrictParsers, UInt32) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t value;
    const char* error_part;
  } cases[] = {
      {"0", true, 0, ""},
      {"4294967295", true, 0xFFFFFFFFu, ""},
      {"0xFFFFFFFF", true, 0xFFFFFFFFu, ""},
      {"0X1f", true, 31, ""},
      {" 12 ", true, 12, ""},
      {"00017", true, 17, ""},  // decimal, not octal
      {"4294967296", false, 0, "out of range"},
      {"0x100000000", false, 0, "out of range"},
      {"99999999999999999999999", false, 0, "out of range"},
      {"-1", false, 0, "not a number"},
      {"+1", false, 0, "not a number"},
      {"", false, 0, "not a number"},
      {"  ", false, 0, "not a number"},
      {"12x", false, 0, "not a number"},
      {"1 2", false, 0, "not a number"},
      {"0x", false, 0, "not a number"},
      {"0xG", false, 0, "not a number"},
      {"1e3", false, 0, "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t value = 4242;
    std::string error;
    EXPECT_EQ(ParseUInt32(c.text, &value, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(value, 4242u);
      EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
      EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
  }
}

TEST(StrictParsers, Hex32AndUInt64AndInt32) {
  struct Hex {
    const char* text;
    bool ok;
    uint32_t value;
  } hex[] = {{"0x0000001F", true, 31}, {"1f", true, 31}, {"FFFFFFFF", true, 0xFFFFFFFFu},
             {"100000000", false, 0},  {"", false, 0},   {"0x", false, 0},
             {"g", false, 0},          {"-1", false, 0}, {"0x12 34", false, 0}};
  for (const auto& c : hex) {
    uint32_t v = 0;
    EXPECT_EQ(ParseHex32(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct U64 {
    const char* text;
    bool ok;
    uint64_t value;
  } u64[] = {{"18446744073709551615", true, UINT64_MAX},
             {"0xFFFFFFFFFFFFFFFF", true, UINT64_MAX},
             {"0x100000000", true, 0x100000000ull},
             {"18446744073709551616", false, 0},
             {"-5", false, 0}};
  for (const auto& c : u64) {
    uint64_t v = 0;
    EXPECT_EQ(ParseUInt64(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct I32 {
    const char* text;
    bool ok;
    int32_t value;
  } i32[] = {{"-2147483648", true, INT32_MIN},
             {"2147483647", true, INT32_MAX},
             {"2147483648", false, 0},
             {"-2147483649", false, 0},
             {"-", false, 0},
             {"12 ", true, 12},
             {"--1", false, 0},
             {"0x10", false, 0}};
  for (const auto& c : i32) {
    int32_t v = 0;
    EXPECT_EQ(ParseInt32(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(StrictParsers, ComNumberIsAPlainNumberOrAnError) {
  struct Case {
    const char* text;
    bool ok;
    int com;
  } cases[] = {{"5", true, 5},
               {"12", true, 12},
               {" 7 ", true, 7},
               {"05", true, 5},
               {"2147483647", true, INT32_MAX},
               {"0", false, 0},
               {"-1", false, 0},
               {"+5", false, 0},
               {"COM5", false, 0},
               {"5a", false, 0},
               {"5.0", false, 0},
               {"0x5", false, 0},
               {"", false, 0},
               {"2147483648", false, 0},
               {"4294967301", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int com = -99;
    std::string error;
    EXPECT_EQ(ParseComNumber(c.text, &com, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(com, c.com);
    } else {
      EXPECT_EQ(com, -99);
      EXPECT_NE(error.find("not a COM port number"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace win
