#pragma once
// Bounded texts: every text the library writes into a caller's buffer goes
// through these, so it never runs past the buffer and always ends in a zero.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kolm {

// Copies `src` into `dst` of `capacity` bytes, cut to fit, zero-terminated.
// Nothing happens for a null `dst` or a zero capacity.
void CopyText(char* dst, size_t capacity, std::string_view src);

template <size_t N>
void CopyText(char (&dst)[N], std::string_view src) {
  CopyText(dst, N, src);
}

// The text of a fixed field that may lack its terminating zero.
std::string FieldText(const char* field, size_t capacity);

// printf-style formatting into a std::string (literal formats only).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Case-insensitive comparison of two ASCII texts.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Reads an unsigned 32-bit number: decimal or 0x-hexadecimal, nothing else
// around it. False when the text is not such a number or is out of range.
bool ParseU32(std::string_view text, uint32_t* value);

}  // namespace kolm
