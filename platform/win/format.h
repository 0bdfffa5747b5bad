#pragma once
// printf-style texts. The format must be a literal: the compiler checks it
// against the arguments (-Wformat=2 warns on a format that is not a
// literal, and the build is warning-free). Windows' "%lu" of a 32-bit
// value is written "%u" here; a 64-bit value takes "%llu"/"%llX" with a
// cast to unsigned long long, or the helpers below.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

namespace win {

// The formatted text, whatever its length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for the arguments of a printf-style function of the caller's.
std::string FormatArgs(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// Appends the formatted text to `*out`.
void AppendFormat(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Into a fixed field of `size` bytes: always zero-terminated (when size is
// not 0); false when the text had to be cut.
bool FormatInto(char* dest, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// "0x" and eight upper-case hex digits: "0x%08X".
std::string Hex32(uint32_t value);
// "0x" and sixteen upper-case hex digits.
std::string Hex64(uint64_t value);
// "0x" and at least `min_digits` upper-case hex digits (0x%0*llX).
std::string HexDigits(uint64_t value, int min_digits);
// "0x" and two upper-case hex digits: "0x%02X".
std::string Hex8(uint8_t value);
std::string Decimal(int64_t value);
std::string DecimalUnsigned(uint64_t value);

}  // namespace win
