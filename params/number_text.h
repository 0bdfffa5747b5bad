#pragma once
// The two text-to-number rules of the parameter sets.

#include <cstdint>
#include <string>

// The C library's strtol with base 0, at Windows' 32-bit width: leading
// white space, an optional sign, "0x"/"0X" hexadecimal, a leading "0"
// octal, else decimal; reading stops at the first character that is not a
// digit of the base; no digits give 0; beyond the range gives INT32_MAX
// (or INT32_MIN).
int32_t TextToInt32(const std::string& text);

// A word the file formats keep as unsigned 32-bit (register words,
// addresses, lengths): the whole text (white space around it allowed) is a
// number in the bases above, from 0 to 0xFFFFFFFF, or a negative decimal
// down to -2147483648 taken as its 32-bit two's complement. False for
// anything else, and never a saturated value.
bool TextToUInt32(const std::string& text, uint32_t* value);

// A COM port number: a plain decimal number (digits only, white space
// around allowed) that fits an int.
bool TextToComPort(const std::string& text, int* port);
