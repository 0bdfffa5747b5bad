#include "norvane/wire/frame.h"

#include <algorithm>

#include "norvane/wire/crc.h"

namespace wire {
namespace {

void PutLe(uint8_t* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool KnownKind(uint8_t k) {
  return k >= 1 && k <= 3;
}

}  // namespace

void EncodeFrame(const FrameHeader& header, const uint8_t* payload, size_t len,
                 std::vector<uint8_t>* out) {
  const size_t at = out->size();
  out->resize(at + kHeaderSize + len + kTrailerSize);
  uint8_t* h = out->data() + at;
  h[0] = kMagic0;
  h[1] = kMagic1;
  h[2] = static_cast<uint8_t>(header.kind);
  h[3] = header.flags;
  PutLe(h + 4, header.command, 2);
  PutLe(h + 6, header.tag, 2);
  PutLe(h + 8, header.seq, 4);
  PutLe(h + 12, len, 4);
  PutLe(h + 16, Crc32(h, 16), 4);
  if (len > 0) std::copy(payload, payload + len, h + kHeaderSize);
  PutLe(h + kHeaderSize + len, Crc32(h, kHeaderSize + len), 4);
}

bool FrameDecoder::SkipOne() {
  const uint8_t b = buf_[start_];
  ++start_;
  ++garbage_;
  return sink_ != nullptr && sink_(sink_user_, b);
}

uint8_t* FrameDecoder::Space(size_t n) {
  if (buf_.size() - end_ < n) {
    // What a frame still waits for moves to the front (at most a frame:
    // rarely, with room for several reads), and the room grows if need be.
    std::copy(buf_.begin() + static_cast<std::ptrdiff_t>(start_),
              buf_.begin() + static_cast<std::ptrdiff_t>(end_), buf_.begin());
    end_ -= start_;
    start_ = 0;
    if (buf_.size() - end_ < n) buf_.resize(std::max(end_ + n, 2 * buf_.size()));
  }
  return buf_.data() + end_;
}

void FrameDecoder::Commit(size_t n, std::vector<Output>* out) {
  end_ += std::min(n, buf_.size() - end_);
  Decode(out);
}

void FrameDecoder::Feed(const uint8_t* data, size_t len, std::vector<Output>* out) {
  if (len > 0) std::copy(data, data + len, Space(len));
  Commit(len, out);
}

void FrameDecoder::Decode(std::vector<Output>* out) {
  for (;;) {
    const size_t avail = end_ - start_;
    if (avail == 0) break;
    const uint8_t* p = buf_.data() + start_;
    if (p[0] != kMagic0 || (avail >= 2 && p[1] != kMagic1)) {
      if (SkipOne()) break;
      continue;
    }
    if (avail < kHeaderSize) break;
    const uint32_t length = GetLe32(p + 12);
    if (GetLe32(p + 16) != Crc32(p, 16) || !KnownKind(p[2]) || length > kMaxPayload) {
      if (SkipOne()) break;
      continue;
    }
    const size_t total = kHeaderSize + length + kTrailerSize;
    if (avail < total) break;
    Output o;
    o.header.kind = static_cast<FrameKind>(p[2]);
    o.header.flags = p[3];
    o.header.command = static_cast<uint16_t>(p[4] | p[5] << 8);
    o.header.tag = static_cast<uint16_t>(p[6] | p[7] << 8);
    o.header.seq = GetLe32(p + 8);
    o.header.length = length;
    o.header_sound = true;
    if (GetLe32(p + kHeaderSize + length) == Crc32(p, kHeaderSize + length)) {
      o.event = Event::Frame;
      o.payload.assign(p + kHeaderSize, p + kHeaderSize + length);
    } else {
      o.event = Event::BadFrame;
    }
    out->push_back(std::move(o));
    start_ += total;
  }
  if (start_ == end_) start_ = end_ = 0;
}

}  // namespace wire
