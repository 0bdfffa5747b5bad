// The value type's conversions.

#include "xml/variant.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(VariantText, EveryKindButListHasAText) {
  EXPECT_EQ(Variant().ToText(), "");
  EXPECT_EQ(Variant("x").ToText(), "x");
  EXPECT_EQ(Variant(int32_t{-42}).ToText(), "-42");
  EXPECT_EQ(Variant(uint8_t{200}).ToText(), "200");
  // Wide text comes out as UTF-8: U+4E2D splits into the bits 0100, 111000 and 101101, which give
  // the bytes E4, B8 and AD.
  EXPECT_EQ(Variant(std::wstring(L"\u4e2d")).ToText(), "\xE4\xB8\xAD");
  EXPECT_THROW(Variant(std::vector<Variant>{Variant("a")}).ToText(), std::runtime_error);
}

TEST(VariantBool, TextsNumbersAndRefusals) {
  struct Case {
    Variant value;
    bool expected;
  };
  // Case and outer blanks are ignored, and any number other than zero is true, -1 included. An
  // empty text and an empty value are both false rather than errors.
  const Case cases[] = {
      {Variant("true"), true},     {Variant("false"), false},    {Variant("TRUE"), true},
      {Variant(" False "), false}, {Variant("1"), true},         {Variant("0"), false},
      {Variant("-1"), true},       {Variant(""), false},         {Variant(), false},
      {Variant(int32_t{7}), true}, {Variant(uint8_t{0}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToBool(), c.expected) << c.value.ToText();
  // The whole text has to match: "truex" is refused despite its beginning, and "0x1" because only
  // decimal numbers count.
  for (const char* text : {"yes", "truex", "0x1", "on"}) {
    EXPECT_THROW(Variant(text).ToBool(), std::runtime_error) << text;
  }
}

TEST(VariantInteger, WholeDecimalWithinRange) {
  EXPECT_EQ(Variant(" 12 ").ToInteger(0, 100), 12);
  EXPECT_EQ(Variant("+5").ToInteger(0, 100), 5);
  EXPECT_EQ(Variant(int32_t{-3}).ToInteger(-10, 10), -3);
  // 101 is a proper number and fails only on the range. An empty or blank text is refused here,
  // although ToBool takes the empty one as false.
  for (const char* text : {"12a", "0x10", "", " ", "1e3", "101"}) {
    EXPECT_THROW(Variant(text).ToInteger(0, 100), std::runtime_error) << text;
  }
}

}  // namespace
