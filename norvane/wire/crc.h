#pragma once
// CRC-32 as zlib computes it (the polynomial of Ethernet and PNG).

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wire {

inline uint32_t Crc32(const void* data, size_t len, uint32_t crc = 0) {
  const auto* p = static_cast<const Bytef*>(data);
  while (len > 0) {
    const uInt step = len > 0x40000000u ? 0x40000000u : static_cast<uInt>(len);
    crc = static_cast<uint32_t>(crc32(crc, p, step));
    p += step;
    len -= step;
  }
  return crc;
}

inline uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  return Crc32(bytes.data(), bytes.size());
}

}  // namespace wire
