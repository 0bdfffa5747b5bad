#include "norvane/wire/frame.h"

#include <algorithm>

#include "norvane/wire/crc.h"
#include "norvane/wire/le_bytes.h"

namespace wire {
namespace {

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
  PutLe16(h + 4, header.command);
  PutLe16(h + 6, header.tag);
  PutLe32(h + 8, header.seq);
  PutLe32(h + 12, static_cast<uint32_t>(len));
  PutLe32(h + 16, Crc32(h, 16));
  if (len > 0) std::copy(payload, payload + len, h + kHeaderSize);
  PutLe32(h + kHeaderSize + len, Crc32(h, kHeaderSize + len));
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
    o.header.command = GetLe16(p + 4);
    o.header.tag = GetLe16(p + 6);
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
