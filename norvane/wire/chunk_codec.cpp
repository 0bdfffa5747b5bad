#include "norvane/wire/chunk_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "norvane/wire/codec.h"
#include "norvane/wire/protocol.h"

namespace wire {
namespace {

constexpr size_t kLengthField = 4;
// The bytes a chunk's deflating tries before it goes on.
constexpr size_t kSample = 4096;
// Bytes at least this spread (bits a byte) are taken for noise. Noise of
// 4096 bytes measures about 7.95; code and tables well below 7.5.
constexpr double kNoiseBits = 7.8;

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool AllErased(const uint8_t* data, size_t n) {
  // Word at a time: a download of padded images looks at every byte.
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    if (w != ~uint64_t{0}) return false;
  }
  for (; i < n; ++i) {
    if (data[i] != 0xFF) return false;
  }
  return true;
}

size_t ChunkLength(const Message& m, uint32_t capabilities, size_t max_chunk) {
  const std::vector<uint8_t>& p = m.payload;
  size_t length = 0;
  if (m.command == kCmdData) {
    length = p.size();
  } else if (m.command == kCmdDataErased) {
    if ((capabilities & kCapErasedChunks) != 0 && p.size() == kLengthField)
      length = GetLe32(p.data());
  } else if (m.command == kCmdDataDeflated) {
    if ((capabilities & kCapDeflatedChunks) != 0 && p.size() > kLengthField) {
      length = GetLe32(p.data());
    }
  }
  return length <= max_chunk ? length : 0;
}

ChunkDeflater::ChunkDeflater() : z_(new z_stream{}) {
  ready_ = deflateInit(z_, kLevel) == Z_OK;
}

ChunkDeflater::~ChunkDeflater() {
  if (ready_) deflateEnd(z_);
  delete z_;
}

size_t ChunkDeflater::Bound(size_t n) {
  return kLengthField + compressBound(static_cast<uLong>(n));
}

bool ChunkDeflater::LooksCompressible(const uint8_t* data, size_t n) {
  const size_t m = std::min(n, kSample);
  if (m < kSample) return true;  // too few bytes to judge by
  uint32_t count[256] = {};
  for (size_t i = 0; i < m; ++i) ++count[data[i]];
  // The bytes' entropy, in bits a byte: 8 for noise.
  double sum = 0;
  for (const uint32_t c : count) {
    if (c != 0) sum += c * std::log2(static_cast<double>(c));
  }
  const double bits = std::log2(static_cast<double>(m)) - sum / static_cast<double>(m);
  return bits < kNoiseBits;
}

bool ChunkDeflater::Pack(const uint8_t* data, size_t n, uint8_t* out, size_t* size) {
  if (!ready_ || n <= kLengthField || deflateReset(z_) != Z_OK) return false;
  // Anything as large as the chunk itself is of no use: stop there.
  const size_t room = n - kLengthField - 1;
  z_->next_out = out + kLengthField;
  z_->avail_out = static_cast<uInt>(room);
  // A sample first: a chunk whose start does not shrink (noise, data
  // compressed already) is given up after a small part of the work.
  size_t at = 0;
  if (n >= 2 * kSample) {
    z_->next_in = const_cast<Bytef*>(data);
    z_->avail_in = static_cast<uInt>(kSample);
    if (deflate(z_, Z_SYNC_FLUSH) != Z_OK || z_->avail_in != 0) return false;
    if (z_->total_out > kSample - kSample / 32) return false;
    at = kSample;
  }
  z_->next_in = const_cast<Bytef*>(data + at);
  z_->avail_in = static_cast<uInt>(n - at);
  if (deflate(z_, Z_FINISH) != Z_STREAM_END) return false;
  PutLe32(out, static_cast<uint32_t>(n));
  *size = kLengthField + (room - z_->avail_out);
  return true;
}

ChunkReader::ChunkReader(size_t max_chunk) : max_chunk_(max_chunk), z_(new z_stream{}) {
  ready_ = inflateInit(z_) == Z_OK;
}

ChunkReader::~ChunkReader() {
  if (ready_) inflateEnd(z_);
  delete z_;
}

bool ChunkReader::Inflate(const uint8_t* in, size_t len, size_t length) {
  if (!ready_ || inflateReset(z_) != Z_OK) return false;
  if (buf_.size() < length) buf_.resize(length);
  z_->next_in = const_cast<Bytef*>(in);
  z_->avail_in = static_cast<uInt>(len);
  z_->next_out = buf_.data();
  z_->avail_out = static_cast<uInt>(length);
  // Exactly `length` bytes, the stream's own check passed, nothing left over.
  return inflate(z_, Z_FINISH) == Z_STREAM_END && z_->avail_out == 0 && z_->avail_in == 0;
}

bool ChunkReader::Open(const Message& m, uint32_t capabilities, ChunkView* out) {
  const std::vector<uint8_t>& p = m.payload;
  const size_t length = ChunkLength(m, capabilities, max_chunk_);
  switch (m.command) {
    case kCmdData:
      if (p.size() > max_chunk_) return false;
      *out = {ChunkView::Shape::Plain, p.data(), p.size()};
      return true;
    case kCmdDataErased:
      if (length == 0) return false;
      if (erased_.size() < length) erased_.resize(length, 0xFF);
      *out = {ChunkView::Shape::Erased, erased_.data(), length};
      return true;
    case kCmdDataDeflated:
      if (length == 0 || !Inflate(p.data() + kLengthField, p.size() - kLengthField, length)) {
        return false;
      }
      *out = {ChunkView::Shape::Deflated, buf_.data(), length};
      return true;
    default:
      return false;
  }
}

}  // namespace wire
