#pragma once
// Reading and writing the numbers of the dialogs' edits, and the helpers
// the dialogs share.

#include <cstdint>

#include "platform/vcl/vcl.h"

namespace dialogs {

// The largest eMMC begin or length the dialogs accept.
constexpr uint64_t kEmmcMaxRange = 0x1FFFFFFFE00ull;

// The value rounded up to a multiple of `alignment`, for values that are
// not multiples. An alignment of 0 shows "Fail to align a number" and gives 0.
uint64_t AlignUp(uint64_t value, uint32_t alignment);

// The hex value of a text, as strtoul in base 16 reads it, for a value kept
// in 32 bits. A value above 0xFFFFFFFF shows a message naming `what` and the
// text, and gives false.
bool ReadHex32(const vcl::AnsiString& text, const char* what, uint32_t* value);
// The same in base 10.
bool ReadDec32(const vcl::AnsiString& text, const char* what, uint32_t* value);
// The 64-bit value of a text in `base` (0 for an empty text).
uint64_t ReadUInt64(const vcl::AnsiString& text, int base);

// "0x" and eight hex digits; "0x" and at least eleven hex digits.
vcl::AnsiString HexText8(uint32_t value);
vcl::AnsiString HexText11(uint64_t value);

}  // namespace dialogs
