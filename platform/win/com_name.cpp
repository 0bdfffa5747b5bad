/*
 * Parses a port name strictly, giving 0 for each name refused.
 */
#include "platform/win/com_name.h"

#include <cstdint>

namespace win {

int ComNumberOfPortName(std::string_view name) {
  if (name.substr(0, 3) != "COM") return 0;
  const std::string_view digits = name.substr(3);
  if (digits.empty() || digits[0] < '1' || digits[0] > '9') return 0;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Tested at each digit, so a long name cannot overflow the int64_t.
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<int>(value);
}

}  // namespace win
