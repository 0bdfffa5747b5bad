#pragma once
// Text to number, with the widths of the Windows program made explicit:
// its `long` and `unsigned long` are 32 bits, ours are 64. Every such
// conversion of the tool goes through here; nothing else calls strtoul,
// atol and the like.
//
// Two families:
//   - the C library's lenient rules, as the Windows program relied on them
//     (StringToUInt64, StrToUL32, StrToL32, AtoL32): leading blanks, a
//     sign, base prefixes, reading stops at the first character that is
//     not a digit, overflow saturates;
//   - strict parsers for values that a file or a user gives and that must
//     be exactly a number (ParseUInt32, ParseHex32, ParseUInt64,
//     ParseInt32, ParseComNumber): blanks around the number are allowed,
//     anything else beside it is an error, and so is a value out of range.

#include <cstdint>
#include <string>

namespace win {

// The C library's strtoull: white space skipped; an optional "+" or "-"
// (a "-" negates the result in two's complement); with base 0 or 16 a
// "0x"/"0X" prefix is skipped (base 0 becomes 16), base 0 without it is 8
// when the first digit is "0", else 10; digits 0-9 and letters of either
// case; reading stops at the first character that is not a digit below the
// base (bytes with the top bit set included). On overflow the result is
// all ones, not negated, and `*overflow` (when asked for) is set. `*end`
// points behind the last digit read, or at `text` when none was read. A
// base other than 0 and 2 to 36 reads nothing.
uint64_t StringToUInt64(const char* text, const char** end, int base, bool* overflow = nullptr);
uint64_t StringToUInt64(const std::string& text, size_t* end, int base, bool* overflow = nullptr);

// Windows' strtoul (32-bit unsigned long): the rules above in 32 bits; on
// overflow 0xFFFFFFFF (not negated) and `*range_error` set, as ERANGE
// there. "-1" is 0xFFFFFFFF without an error.
uint32_t StrToUL32(const char* text, const char** end, int base, bool* range_error = nullptr);
uint32_t StrToUL32(const std::string& text, int base, bool* range_error = nullptr);

// Windows' strtol (32-bit long): overflow gives INT32_MAX or INT32_MIN.
int32_t StrToL32(const char* text, const char** end, int base, bool* range_error = nullptr);

// Windows' atol and atoi (32-bit): strtol in base 10; a text that does not
// start with a number gives 0; out of range saturates.
int32_t AtoL32(const char* text);
int32_t AtoL32(const std::string& text);

// Strict parsers. On failure `*value` is untouched and `*error` (when
// asked for) names the text and the reason, e.g.
// "\"4294967296\" is out of range (0 to 4294967295)".
// Decimal, or hexadecimal with "0x"/"0X"; no sign. Leading zeros of a
// decimal number do not make it octal.
bool ParseUInt32(const std::string& text, uint32_t* value, std::string* error = nullptr);
bool ParseUInt64(const std::string& text, uint64_t* value, std::string* error = nullptr);
// Hexadecimal, with or without "0x"/"0X".
bool ParseHex32(const std::string& text, uint32_t* value, std::string* error = nullptr);
// Decimal with an optional "-".
bool ParseInt32(const std::string& text, int32_t* value, std::string* error = nullptr);
// A COM port number: decimal digits only, 1 up to INT32_MAX. "COM5", "5a",
// "-1" and "0" are errors, never another port.
bool ParseComNumber(const std::string& text, int* com, std::string* error = nullptr);

}  // namespace win
