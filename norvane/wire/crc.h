#pragma once
// CRC-32 as zlib computes it (the polynomial of Ethernet and PNG).

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wire {

inline uint32_t Crc32(const void* data, size_t len, uint32_t crc = 0) {
  return libdeflate_crc32(crc, data, len);
}

inline uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  return Crc32(bytes.data(), bytes.size());
}

}  // namespace wire
