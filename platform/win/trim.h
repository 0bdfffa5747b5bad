#pragma once
// The one rule for blanks around a text: spaces, tabs, line ends, vertical
// tabs and form feeds (the C locale's white space).

#include <string_view>

namespace win {

bool IsBlank(char c);
// `text` without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace win
