#pragma once
// The phone's flash as a file (flash.bin): erased bytes are 0xFF, erasing
// works on whole blocks, and programming can only clear bits, so writing
// over data that was not erased leaves old AND new. Writes go straight to
// the file (a phone that is killed keeps them: they are the kernel's). The
// kernel writes them back at its own pace, and the file is flushed to disk
// when the phone shuts down: the disk of the machine the phone runs on
// stands for no part of a phone's work, and a write back during a session
// would compete with what the host writes to that disk.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/handset/span_set.h"

namespace handset {

class FlashModel {
 public:
  FlashModel() = default;
  ~FlashModel();
  FlashModel(const FlashModel&) = delete;
  FlashModel& operator=(const FlashModel&) = delete;

  // Opens or creates `path` with `size` bytes; new bytes read 0xFF. A
  // smaller file is grown with 0xFF; a larger one is refused (cutting it
  // would lose data).
  bool Open(const std::string& path, uint64_t size, uint32_t block_size, std::string* error);

  uint64_t size() const { return size_; }
  uint32_t block_size() const { return block_size_; }
  bool Contains(uint64_t address, uint64_t length) const {
    return address <= size_ && length <= size_ - address;
  }
  // The block-aligned range that covers [address, address + length).
  void BlockSpan(uint64_t address, uint64_t length, uint64_t* begin, uint64_t* end) const;

  // Sets [address, address + length) to 0xFF; the range must be block
  // aligned and inside the flash. False on a file error.
  bool EraseAligned(uint64_t address, uint64_t length);
  // Erases the block that starts at `block` and programs back every byte of
  // it outside `erase` (spans inside the block), so that only those spans
  // end up 0xFF. False on a file error.
  bool EraseBlockKeeping(uint64_t block, const std::vector<Span>& erase);
  // Counts an erase of the blocks of [address, address + length) whose
  // bytes the caller sets to 0xFF itself (or programs as erased).
  void CountErases(uint64_t address, uint64_t length);
  // Sets [address, address + length) to 0xFF without counting an erase:
  // the rest of an erase whose bytes were left to a write. False on a
  // file error.
  bool FillErased(uint64_t address, uint64_t length);
  // How often each block (by its start address) was erased since the
  // counts were last cleared.
  std::map<uint64_t, uint32_t> EraseCounts() const;
  void ClearEraseCounts();
  // Programs `len` bytes at `address` (old AND new); `*differs` tells
  // whether the flash now holds other bytes than `data`.
  bool Program(uint64_t address, const uint8_t* data, size_t len, bool* differs);
  // Programs `len` bytes where the caller knows the flash is erased (so
  // the result is `data` itself): nothing to read first.
  bool ProgramErased(uint64_t address, const uint8_t* data, size_t len);
  bool Read(uint64_t address, uint8_t* out, size_t len) const;
  // True when every byte of the range is 0xFF (the first other offset into
  // `*bad_at` otherwise; false with `*bad_at` untouched on a file error).
  bool IsErased(uint64_t address, uint64_t length, uint64_t* bad_at) const;
  bool Sync();

 private:
  int fd_ = -1;
  mutable std::mutex counts_mu_;  // the counts are read by tests while the phone serves
  std::map<uint64_t, uint32_t> erase_counts_;
  uint64_t size_ = 0;
  uint32_t block_size_ = 0;
};

}  // namespace handset
