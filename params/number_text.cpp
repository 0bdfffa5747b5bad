#include "params/number_text.h"

#include <climits>

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads an unsigned magnitude in base 0 from `text[*pos]` on. Stops at the
// first character that is not a digit of the base. `*overflow` is set when
// the magnitude passes `limit`. Returns the number of digits read.
size_t ReadMagnitude(const std::string& text, size_t* pos, uint64_t limit, uint64_t* magnitude,
                     bool* overflow) {
  int base = 10;
  size_t i = *pos;
  size_t digits = 0;
  if (i < text.size() && text[i] == '0') {
    if (i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        DigitValue(text[i + 2]) < 16) {
      base = 16;
      i += 2;
    } else {
      base = 8;
    }
  }
  *magnitude = 0;
  *overflow = false;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i, ++digits) {
    if (!*overflow) {
      *magnitude =
          *magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i]));
      if (*magnitude > limit) *overflow = true;
    }
  }
  *pos = i;
  return digits;
}

}  // namespace

int32_t TextToInt32(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  if (ReadMagnitude(text, &pos, limit, &magnitude, &overflow) == 0) return 0;
  if (overflow) return negative ? INT32_MIN : INT32_MAX;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                  : static_cast<int32_t>(magnitude);
}

bool TextToUInt32(const std::string& text, uint32_t* value) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t start = pos;
  uint64_t magnitude = 0;
  bool overflow = false;
  const uint64_t limit = negative ? 2147483648ull : 0xFFFFFFFFull;
  if (ReadMagnitude(text, &pos, limit, &magnitude, &overflow) == 0 || overflow) return false;
  // A negative word is written in decimal only.
  if (negative && text[start] == '0' && magnitude != 0) return false;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  if (pos != text.size()) return false;
  *value = negative ? static_cast<uint32_t>(-static_cast<int64_t>(magnitude))
                    : static_cast<uint32_t>(magnitude);
  return true;
}

bool TextToComPort(const std::string& text, int* port) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  int64_t number = 0;
  size_t digits = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
    number = number * 10 + (text[pos] - '0');
    if (number > INT_MAX) return false;
  }
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  if (digits == 0 || pos != text.size()) return false;
  *port = static_cast<int>(number);
  return true;
}
