#pragma once
// How often a stream reports its progress: at least every 1 % of its length
// or every 64 KiB, whichever is finer. Streams are cut into chunks no larger
// than this, and progress is reported after every chunk.

#include <algorithm>
#include <cstdint>

namespace wire {

constexpr uint64_t kProgressBytes = 64 * 1024;

// The largest chunk that keeps a stream of `total` bytes reporting often
// enough (at least 1 byte).
inline uint32_t ProgressStep(uint64_t total) {
  return static_cast<uint32_t>(std::max<uint64_t>(1, std::min(kProgressBytes, total / 100)));
}

}  // namespace wire
