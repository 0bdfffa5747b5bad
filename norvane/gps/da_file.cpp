#include "norvane/gps/da_file.h"

#include <cstring>

#include "norvane/wire/crc.h"
#include "norvane/wire/le_bytes.h"

namespace gps {

bool ParseDa(const std::vector<uint8_t>& file, DaImage* out, std::string* error) {
  if (file.size() < kDaHeaderSize) {
    *error = "shorter than the 32-byte header";
    return false;
  }
  if (std::memcmp(file.data(), kDaMagic, sizeof kDaMagic) != 0) {
    *error = "no GPS DA signature";
    return false;
  }
  const uint32_t load_addr = wire::GetLe32(file.data() + 8);
  const uint32_t length = wire::GetLe32(file.data() + 12);
  const uint32_t crc = wire::GetLe32(file.data() + 16);
  if (length == 0 || length > kDaMaxCodeSize) {
    *error = "code length " + std::to_string(length) + " outside 1 to 1048576";
    return false;
  }
  if (file.size() != kDaHeaderSize + uint64_t{length}) {
    *error = "file size " + std::to_string(file.size()) + " is not header + code length";
    return false;
  }
  const uint8_t* code = file.data() + kDaHeaderSize;
  if (wire::Crc32(code, length) != crc) {
    *error = "code checksum mismatch";
    return false;
  }
  const char* name = reinterpret_cast<const char*>(file.data() + 20);
  out->load_addr = load_addr;
  out->chip_name.assign(name, strnlen(name, 12));
  out->code.assign(code, code + length);
  return true;
}

std::vector<uint8_t> BuildDa(const DaImage& image) {
  std::vector<uint8_t> file(kDaHeaderSize, 0);
  std::memcpy(file.data(), kDaMagic, sizeof kDaMagic);
  wire::PutLe32(file.data() + 8, image.load_addr);
  wire::PutLe32(file.data() + 12, static_cast<uint32_t>(image.code.size()));
  wire::PutLe32(file.data() + 16, wire::Crc32(image.code.data(), image.code.size()));
  std::memcpy(file.data() + 20, image.chip_name.data(),
              std::min<size_t>(image.chip_name.size(), 11));
  file.insert(file.end(), image.code.begin(), image.code.end());
  return file;
}

}  // namespace gps
