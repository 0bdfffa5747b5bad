#include "platform/win/format.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace win {

namespace {

__attribute__((format(printf, 2, 0))) void AppendV(std::string* out, const char* format,
                                                   va_list args) {
  char small[256];
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  if (n < 0) {
    va_end(again);
    return;  // an encoding error: nothing can be written
  }
  if (static_cast<size_t>(n) < sizeof small) {
    out->append(small, static_cast<size_t>(n));
  } else {
    size_t old = out->size();
    out->resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(&(*out)[old], static_cast<size_t>(n) + 1, format, again);
    out->resize(old + static_cast<size_t>(n));
  }
  va_end(again);
}

}  // namespace

std::string FormatArgs(const char* format, va_list args) {
  std::string out;
  AppendV(&out, format, args);
  return out;
}

std::string Format(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  AppendV(&out, format, args);
  va_end(args);
  return out;
}

void AppendFormat(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendV(out, format, args);
  va_end(args);
}

bool FormatInto(char* dest, size_t size, const char* format, ...) {
  if (dest == nullptr || size == 0) return false;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(dest, size, format, args);
  va_end(args);
  if (n < 0) {
    dest[0] = '\0';
    return false;
  }
  return static_cast<size_t>(n) < size;
}

std::string Hex32(uint32_t value) {
  return Format("0x%08X", static_cast<unsigned>(value));
}

std::string Hex64(uint64_t value) {
  return Format("0x%016llX", static_cast<unsigned long long>(value));
}

std::string HexDigits(uint64_t value, int min_digits) {
  if (min_digits < 1) min_digits = 1;
  if (min_digits > 16) min_digits = 16;
  return Format("0x%0*llX", min_digits, static_cast<unsigned long long>(value));
}

std::string Hex8(uint8_t value) {
  return Format("0x%02X", static_cast<unsigned>(value));
}

std::string Decimal(int64_t value) {
  return Format("%lld", static_cast<long long>(value));
}

std::string DecimalUnsigned(uint64_t value) {
  return Format("%llu", static_cast<unsigned long long>(value));
}

}  // namespace win
