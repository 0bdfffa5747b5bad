#pragma once
// The handset's small state files (parameter areas, factory data, exception
// logs) go through the platform's one file layer: whole regular files of a
// bounded size are read, and every write is atomic (win::WriteWholeFileAtomic).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/files.h"

namespace handset {

// Far more than any area, factory file or log of a phone holds.
constexpr uint64_t kMaxStateFileBytes = 64 << 20;

inline bool ReadStateFile(const std::string& path, std::vector<uint8_t>* out) {
  return win::ReadRegularFile(path, kMaxStateFileBytes, out);
}

}  // namespace handset
