#pragma once
// Whole-file reads and crash-safe writes of the handset's small state files.

#include <cstdint>
#include <string>
#include <vector>

namespace handset {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out);
// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`, so a crash leaves the old file or the new one, never half.
bool WriteFileAtomically(const std::string& path, const void* data, size_t len);
inline bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data) {
  return WriteFileAtomically(path, data.data(), data.size());
}

}  // namespace handset
