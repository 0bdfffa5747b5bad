// The text-to-number rules of the parameter sets.

#include "params/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextToInt32, FollowsStrtolWithBaseZeroAt32Bits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"0x00004102", 16642},
      {"010", 8},
      {"10", 10},
      {"  42abc", 42},
      {"-17", -17},
      {"+5", 5},
      {"", 0},
      {"abc", 0},
      {"0x", 0},
      {"0xZ", 0},
      {"08", 0},
      {"0X1f", 31},
      {"0x80000000", INT32_MAX},
      {"0xFFFFFFFF", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"2147483647", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt32(c.text), c.expected) << c.text;
}

TEST(TextToUInt32, WholeNumbersUpTo32BitsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t expected;
  };
  const Case cases[] = {
      {"0x00004102", true, 16642},
      {"0xFFFFFFFF", true, 0xFFFFFFFFu},
      {"0x80000000", true, 0x80000000u},
      {"4294967295", true, 4294967295u},
      {" 1024 ", true, 1024},
      {"0400", true, 256},
      {"0", true, 0},
      {"-1", true, 0xFFFFFFFFu},
      {"-2147483648", true, 0x80000000u},
      {"0x100000000", false, 0},
      {"4294967296", false, 0},
      {"-2147483649", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"0x", false, 0},
      {"12abc", false, 0},
      {"abc", false, 0},
      {"1 2", false, 0},
      {"-0x10", false, 0},
  };
  for (const Case& c : cases) {
    uint32_t value = 7;
    EXPECT_EQ(TextToUInt32(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.expected) << c.text;
    }
  }
}

TEST(TextToComPort, PlainDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int expected;
  };
  const Case cases[] = {
      {"7", true, 7},     {" 12 ", true, 12},        {"0", true, 0},
      {"263", true, 263}, {"COM7", false, 0},        {"7a", false, 0},
      {"-7", false, 0},   {"0x7", false, 0},         {"", false, 0},
      {"+7", false, 0},   {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    int port = -1;
    EXPECT_EQ(TextToComPort(c.text, &port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(port, c.expected) << c.text;
    }
  }
}

}  // namespace
