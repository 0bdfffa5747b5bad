#pragma once
// Numbers in the handset's text files and command line: decimal, or
// hexadecimal after "0x", unsigned, 64 bits at most.

#include <charconv>
#include <cstdint>
#include <string>

namespace handset {

// The whole text must be the number; false otherwise (signs, blanks, junk,
// overflow).
inline bool ParseUnsigned(const std::string& text, uint64_t* out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    first += 2;
    base = 16;
  }
  if (first == last) return false;
  uint64_t v = 0;
  const auto r = std::from_chars(first, last, v, base);
  if (r.ec != std::errc() || r.ptr != last) return false;
  *out = v;
  return true;
}

// "0x" and upper-case hexadecimal digits.
inline std::string HexText(uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string digits(buf, r.ptr);
  for (auto& c : digits) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return "0x" + digits;
}

}  // namespace handset
