#include "platform/win/numbers.h"

#include <cstdint>
#include <string>

#include "platform/win/trim.h"

namespace win {

namespace {

// The value of a digit in bases up to 36, or 99 for any other character.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// The shared scanner of the strto* family: the magnitude (saturated at
// `limit`, with `*overflow`), the sign, and where reading stopped.
struct Scan {
  uint64_t magnitude = 0;
  bool negative = false;
  bool overflow = false;
  const char* end = nullptr;
};

Scan ScanNumber(const char* text, int base, uint64_t limit) {
  Scan s;
  s.end = text;
  if (text == nullptr || base < 0 || base == 1 || base > 36) return s;
  const char* p = text;
  while (IsBlank(*p)) ++p;
  if (*p == '+' || *p == '-') {
    s.negative = *p == '-';
    ++p;
  }
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    if (DigitValue(p[2]) < 16) {
      p += 2;
      base = 16;
    } else {
      // "0x" without a hex digit after it: the "0" alone is the number.
      s.end = p + 1;
      return s;
    }
  }
  if (base == 0) base = (p[0] == '0') ? 8 : 10;
  const char* digits = p;
  for (; DigitValue(*p) < base; ++p) {
    uint64_t d = static_cast<uint64_t>(DigitValue(*p));
    if (s.overflow) continue;
    if (s.magnitude > (limit - d) / static_cast<uint64_t>(base)) {
      s.overflow = true;
      s.magnitude = limit;
    } else {
      s.magnitude = s.magnitude * static_cast<uint64_t>(base) + d;
    }
  }
  if (p != digits) s.end = p;
  return s;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

// Strict unsigned: `digits` must be a nonempty run of digits of `base`.
bool StrictUnsigned(const std::string& original, const std::string& digits, int base, uint64_t max,
                    const char* range, uint64_t* value, std::string* error) {
  if (digits.empty()) return Fail(error, Quoted(original) + " is not a number");
  uint64_t v = 0;
  bool overflow = false;
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= base) return Fail(error, Quoted(original) + " is not a number");
    if (!overflow && v > (max - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      overflow = true;
    }
    if (!overflow) v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  if (overflow) return Fail(error, Quoted(original) + " is out of range (" + range + ")");
  *value = v;
  return true;
}

bool HasHexPrefix(const std::string& s) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

bool ParseUnsigned(const std::string& text, uint64_t max, const char* range, uint64_t* value,
                   std::string* error) {
  std::string t(TrimBlanks(text));
  if (HasHexPrefix(t)) return StrictUnsigned(text, t.substr(2), 16, max, range, value, error);
  return StrictUnsigned(text, t, 10, max, range, value, error);
}

}  // namespace

uint64_t StringToUInt64(const char* text, const char** end, int base, bool* overflow) {
  Scan s = ScanNumber(text, base, UINT64_MAX);
  if (end != nullptr) *end = s.end;
  if (overflow != nullptr) *overflow = s.overflow;
  if (s.overflow) return UINT64_MAX;
  return s.negative ? 0 - s.magnitude : s.magnitude;
}

uint64_t StringToUInt64(const std::string& text, size_t* end, int base, bool* overflow) {
  const char* stop = nullptr;
  uint64_t v = StringToUInt64(text.c_str(), &stop, base, overflow);
  if (end != nullptr) *end = static_cast<size_t>(stop - text.c_str());
  return v;
}

uint32_t StrToUL32(const char* text, const char** end, int base, bool* range_error) {
  Scan s = ScanNumber(text, base, UINT32_MAX);
  if (end != nullptr) *end = s.end;
  if (range_error != nullptr) *range_error = s.overflow;
  if (s.overflow) return UINT32_MAX;
  uint32_t m = static_cast<uint32_t>(s.magnitude);
  return s.negative ? 0u - m : m;
}

uint32_t StrToUL32(const std::string& text, int base, bool* range_error) {
  return StrToUL32(text.c_str(), nullptr, base, range_error);
}

int32_t StrToL32(const char* text, const char** end, int base, bool* range_error) {
  // The magnitude may reach 2^31 for a negative number, 2^31 - 1 otherwise.
  Scan s = ScanNumber(text, base, UINT64_MAX);
  if (end != nullptr) *end = s.end;
  const uint64_t limit = s.negative ? 0x80000000ull : 0x7FFFFFFFull;
  bool out = s.overflow || s.magnitude > limit;
  if (range_error != nullptr) *range_error = out;
  if (out) return s.negative ? INT32_MIN : INT32_MAX;
  if (s.negative) return static_cast<int32_t>(0 - static_cast<int64_t>(s.magnitude));
  return static_cast<int32_t>(s.magnitude);
}

int32_t AtoL32(const char* text) {
  return StrToL32(text, nullptr, 10);
}

int32_t AtoL32(const std::string& text) {
  return AtoL32(text.c_str());
}

bool ParseUInt32(const std::string& text, uint32_t* value, std::string* error) {
  uint64_t v = 0;
  if (!ParseUnsigned(text, UINT32_MAX, "0 to 4294967295", &v, error)) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseUInt64(const std::string& text, uint64_t* value, std::string* error) {
  return ParseUnsigned(text, UINT64_MAX, "0 to 18446744073709551615", value, error);
}

bool ParseHex32(const std::string& text, uint32_t* value, std::string* error) {
  std::string t(TrimBlanks(text));
  if (HasHexPrefix(t)) t = t.substr(2);
  uint64_t v = 0;
  if (!StrictUnsigned(text, t, 16, UINT32_MAX, "0x0 to 0xFFFFFFFF", &v, error)) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseInt32(const std::string& text, int32_t* value, std::string* error) {
  std::string t(TrimBlanks(text));
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t = t.substr(1);
  uint64_t v = 0;
  const uint64_t max = negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (!StrictUnsigned(text, t, 10, max, "-2147483648 to 2147483647", &v, error)) return false;
  *value = negative ? static_cast<int32_t>(0 - static_cast<int64_t>(v)) : static_cast<int32_t>(v);
  return true;
}

bool ParseComNumber(const std::string& text, int* com, std::string* error) {
  std::string t(TrimBlanks(text));
  uint64_t v = 0;
  std::string why;
  if (!StrictUnsigned(text, t, 10, 0x7FFFFFFF, "1 to 2147483647", &v, &why) || v == 0) {
    return Fail(error, Quoted(text) + " is not a COM port number");
  }
  *com = static_cast<int>(v);
  return true;
}

}  // namespace win
