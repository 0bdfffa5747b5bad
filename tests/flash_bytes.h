#pragma once
// Bytes for checking what a flash holds after an operation.

#include <algorithm>
#include <cstddef>
#include <string>

// Bytes that stand for what the flash held before: not 0xFF, and different
// at every offset, so that a byte erased or moved shows.
inline std::string OldFlash(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 255);
  return bytes;
}

// The offset of the first byte where the two differ, or -1 when they are
// alike (a difference in length counts at the shorter one's end).
inline long FirstDifference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<long>(i);
  }
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}
