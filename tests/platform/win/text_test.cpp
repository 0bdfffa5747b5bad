#include "platform/win/text.h"

#include <gtest/gtest.h>

#include <string>

namespace win {
namespace {

TEST(TextTest, Utf8AndWideRoundTrip) {
  struct Case {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"config.xml", L"config.xml"},
      {"\xE4\xB8\x8B\xE8\xBD\xBD", L"\x4E0B\x8F7D"},  // two CJK characters
      {"\xC3\xA9t\xC3\xA9", L"\xE9t\xE9"},
      {"\xF0\x9F\x93\xB1", std::wstring(1, static_cast<wchar_t>(0x1F4F1))},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToWide(c.utf8), c.wide);
    EXPECT_EQ(WideToAnsi(c.wide), c.utf8);
  }
}

TEST(TextTest, BrokenSequencesBecomeReplacementCharacters) {
  const wchar_t r = 0xFFFD;
  struct Case {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"\xFF", std::wstring(1, r)},
      {"a\x80"
       "b",
       std::wstring{L'a', r, L'b'}},
      {"\xC3", std::wstring(1, r)},                    // cut short
      {"\xC3(", std::wstring{r, L'('}},                // no continuation
      {"\xC0\xAF", std::wstring{r, r}},                // overlong "/"
      {"\xED\xA0\x80", std::wstring{r, r, r}},         // a surrogate
      {"\xF4\x90\x80\x80", std::wstring{r, r, r, r}},  // above U+10FFFF
      {"\xE4\xB8"
       "\xE4\xB8\x8B",
       std::wstring{r, r, 0x4E0B}},  // broken, then good
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiToWide(c.utf8), c.wide);
  EXPECT_EQ(WideToAnsi(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(WideToAnsi(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace win
