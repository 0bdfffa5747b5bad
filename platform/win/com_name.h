#pragma once
// The one rule for a COM port's name: "COM" and a plain decimal number from
// 1 up, without leading zeros, so that every port has exactly one spelling.

#include <string_view>

namespace win {

// The number of "COM12" (12); 0 for anything else ("COM0", "COM012",
// "com12", "COM12x", a number beyond 2147483647).
int ComNumberOfPortName(std::string_view name);

}  // namespace win
