#include "norvane/handset/flash_model.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace handset {
namespace {

constexpr size_t kChunk = 1 << 20;

bool PWriteAll(int fd, const uint8_t* p, size_t len, uint64_t at) {
  while (len > 0) {
    const ssize_t n = ::pwrite(fd, p, len, static_cast<off_t>(at));
    if (n <= 0) return false;
    p += n;
    len -= static_cast<size_t>(n);
    at += static_cast<uint64_t>(n);
  }
  return true;
}

bool PReadAll(int fd, uint8_t* p, size_t len, uint64_t at) {
  while (len > 0) {
    const ssize_t n = ::pread(fd, p, len, static_cast<off_t>(at));
    if (n <= 0) return false;
    p += n;
    len -= static_cast<size_t>(n);
    at += static_cast<uint64_t>(n);
  }
  return true;
}

// kChunk bytes of 0xFF, made once.
const uint8_t* ErasedBytes() {
  static const std::vector<uint8_t> ff(kChunk, 0xFF);
  return ff.data();
}

bool WriteErased(int fd, uint64_t from, uint64_t to) {
  for (uint64_t at = from; at < to;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kChunk, to - at));
    if (!PWriteAll(fd, ErasedBytes(), n, at)) return false;
    at += n;
  }
  return true;
}

}  // namespace

FlashModel::~FlashModel() {
  if (fd_ < 0) return;
  ::fdatasync(fd_);
  ::close(fd_);
}

bool FlashModel::Open(const std::string& path, uint64_t size, uint32_t block_size,
                      std::string* error) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    *error = path + ": cannot be opened";
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    *error = path + ": cannot be examined";
    return false;
  }
  const uint64_t have = static_cast<uint64_t>(st.st_size);
  if (have > size) {
    // Cutting it would lose what the flash holds beyond the new size.
    *error = path + ": holds " + std::to_string(have) + " bytes, more than the flash size " +
             std::to_string(size) + "; remove it or raise [storage] size";
    return false;
  }
  if (have < size && (!WriteErased(fd_, have, size) || ::fsync(fd_) != 0)) {
    *error = path + ": cannot be grown to the flash size";
    return false;
  }
  size_ = size;
  block_size_ = block_size;
  return true;
}

void FlashModel::BlockSpan(uint64_t address, uint64_t length, uint64_t* begin,
                           uint64_t* end) const {
  *begin = address / block_size_ * block_size_;
  const uint64_t last = address + length;
  *end = std::min<uint64_t>(size_, (last + block_size_ - 1) / block_size_ * block_size_);
}

bool FlashModel::EraseAligned(uint64_t address, uint64_t length) {
  if (!Contains(address, length)) return false;
  CountErases(address, length);
  return WriteErased(fd_, address, address + length);
}

bool FlashModel::EraseBlockKeeping(uint64_t block, const std::vector<Span>& erase) {
  const uint64_t end = std::min<uint64_t>(size_, block + block_size_);
  if (block % block_size_ != 0 || block >= end) return false;
  std::vector<uint8_t> kept(static_cast<size_t>(end - block));
  if (!PReadAll(fd_, kept.data(), kept.size(), block)) return false;
  for (const Span& s : erase) {
    if (s.begin < block || s.end > end || s.begin >= s.end) return false;
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(s.begin - block),
              kept.begin() + static_cast<std::ptrdiff_t>(s.end - block), 0xFF);
  }
  CountErases(block, end - block);
  // Erased, then programmed with what it kept: only the spans changed.
  return PWriteAll(fd_, kept.data(), kept.size(), block);
}

bool FlashModel::FillErased(uint64_t address, uint64_t length) {
  if (!Contains(address, length)) return false;
  return WriteErased(fd_, address, address + length);
}

void FlashModel::CountErases(uint64_t address, uint64_t length) {
  std::lock_guard<std::mutex> lock(counts_mu_);
  for (uint64_t b = address / block_size_ * block_size_; b < address + length; b += block_size_) {
    ++erase_counts_[b];
  }
}

std::map<uint64_t, uint32_t> FlashModel::EraseCounts() const {
  std::lock_guard<std::mutex> lock(counts_mu_);
  return erase_counts_;
}

void FlashModel::ClearEraseCounts() {
  std::lock_guard<std::mutex> lock(counts_mu_);
  erase_counts_.clear();
}

bool FlashModel::Program(uint64_t address, const uint8_t* data, size_t len, bool* differs) {
  *differs = false;
  if (!Contains(address, len)) return false;
  std::vector<uint8_t> cell(std::min(len, kChunk));
  for (size_t done = 0; done < len;) {
    const size_t n = std::min(cell.size(), len - done);
    if (!PReadAll(fd_, cell.data(), n, address + done)) return false;
    for (size_t i = 0; i < n; ++i) cell[i] &= data[done + i];
    if (!PWriteAll(fd_, cell.data(), n, address + done)) return false;
    if (!*differs && std::memcmp(cell.data(), data + done, n) != 0) *differs = true;
    done += n;
  }
  return true;
}

bool FlashModel::ProgramErased(uint64_t address, const uint8_t* data, size_t len) {
  if (!Contains(address, len)) return false;
  return PWriteAll(fd_, data, len, address);
}

bool FlashModel::Read(uint64_t address, uint8_t* out, size_t len) const {
  if (!Contains(address, len)) return false;
  return PReadAll(fd_, out, len, address);
}

bool FlashModel::IsErased(uint64_t address, uint64_t length, uint64_t* bad_at) const {
  std::vector<uint8_t> buf(static_cast<size_t>(std::min<uint64_t>(kChunk, length)));
  for (uint64_t at = address; at < address + length;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(buf.size(), address + length - at));
    if (!PReadAll(fd_, buf.data(), n, at)) return false;
    for (size_t i = 0; i < n; ++i) {
      if (buf[i] != 0xFF) {
        *bad_at = at + i;
        return false;
      }
    }
    at += n;
  }
  return true;
}

bool FlashModel::Sync() {
  return ::fdatasync(fd_) == 0;
}

}  // namespace handset
