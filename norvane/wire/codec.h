#pragma once
// Little-endian fields of message payloads: a growing writer and a bounded
// reader that remembers when it ran past the end.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wire {

class PayloadWriter {
 public:
  PayloadWriter& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  PayloadWriter& U16(uint16_t v) { return Le(v, 2); }
  PayloadWriter& U32(uint32_t v) { return Le(v, 4); }
  PayloadWriter& U64(uint64_t v) { return Le(v, 8); }
  // A text as a u16 length and its bytes.
  PayloadWriter& Text(const std::string& s) {
    U16(static_cast<uint16_t>(s.size() > 0xFFFF ? 0xFFFF : s.size()));
    return Raw(s.data(), s.size() > 0xFFFF ? 0xFFFF : s.size());
  }
  // Bytes as a u32 length and the bytes.
  PayloadWriter& Blob(const void* data, size_t len) {
    U32(static_cast<uint32_t>(len));
    return Raw(data, len);
  }
  PayloadWriter& Raw(const void* data, size_t len) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + len);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  PayloadWriter& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

class PayloadReader {
 public:
  PayloadReader(const uint8_t* data, size_t len) : p_(data), left_(len) {}
  explicit PayloadReader(const std::vector<uint8_t>& v) : PayloadReader(v.data(), v.size()) {}

  uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
  uint64_t U64() { return Le(8); }
  std::string Text() {
    const size_t n = U16();
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(p_), n);
    Skip(n);
    return s;
  }
  std::vector<uint8_t> Blob() {
    const size_t n = U32();
    if (!Need(n)) return {};
    std::vector<uint8_t> v(p_, p_ + n);
    Skip(n);
    return v;
  }
  // The rest of the payload, unread.
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> v(p_, p_ + left_);
    Skip(left_);
    return v;
  }
  bool failed() const { return failed_; }
  size_t left() const { return left_; }

 private:
  bool Need(size_t n) {
    if (failed_ || left_ < n) {
      failed_ = true;
      return false;
    }
    return true;
  }
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }
  uint64_t Le(int n) {
    if (!Need(static_cast<size_t>(n))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p_[i]) << (8 * i);
    Skip(static_cast<size_t>(n));
    return v;
  }
  const uint8_t* p_;
  size_t left_;
  bool failed_ = false;
};

}  // namespace wire
