#pragma once
// The GPS DA file ("gps_DA.bin"): a 32-byte header and the DA's code.
// norvane/FORMATS.md (its GPS section) gives the layout.

#include <cstdint>
#include <string>
#include <vector>

namespace gps {

constexpr char kDaMagic[8] = {'N', 'V', 'G', 'P', 'S', 'D', 'A', '1'};
constexpr size_t kDaHeaderSize = 32;
constexpr uint32_t kDaMaxCodeSize = 1u << 20;

struct DaImage {
  uint32_t load_addr = 0;
  std::string chip_name;  // the GPS chip the DA is built for
  std::vector<uint8_t> code;
};

// Parses the bytes of a DA file. On failure answers false and says why in
// `*error` (naming the field).
bool ParseDa(const std::vector<uint8_t>& file, DaImage* out, std::string* error);
// The bytes of a DA file for `image` (for tools and tests that make one).
std::vector<uint8_t> BuildDa(const DaImage& image);

}  // namespace gps
