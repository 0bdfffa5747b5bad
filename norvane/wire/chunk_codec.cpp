#include "norvane/wire/chunk_codec.h"

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "norvane/wire/le_bytes.h"
#include "norvane/wire/protocol.h"

namespace wire {
namespace {

// The bytes a chunk's deflating tries before it goes on.
constexpr size_t kSample = 4096;
// Bytes at least this spread (bits a byte) are taken for noise. Noise of
// 4096 bytes measures about 7.95; code and tables well below 7.5.
constexpr double kNoiseBits = 7.8;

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

void PutErasedPayload(uint8_t out[kLengthField], size_t n) {
  PutLe32(out, static_cast<uint32_t>(n));
}

ChunkDeflater::ChunkDeflater() : z_(libdeflate_alloc_compressor(kLevel)) {}

ChunkDeflater::~ChunkDeflater() {
  libdeflate_free_compressor(z_);
}

size_t ChunkDeflater::Bound(size_t n) {
  // The zlib stream's bound of any level: a compressor of its own is not
  // needed for it.
  return kLengthField + libdeflate_zlib_compress_bound(nullptr, n);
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
  if (z_ == nullptr || n <= kLengthField) return false;
  // A sample first: a chunk whose start does not shrink (noise, data
  // compressed already) is given up after a small part of the work. It
  // is deflated into `out`, which the whole chunk overwrites.
  if (n >= 2 * kSample &&
      libdeflate_zlib_compress(z_, data, kSample, out, kSample - kSample / 32) == 0) {
    return false;
  }
  // Anything as large as the chunk itself is of no use: 0 says it did
  // not fit into less.
  const size_t room = n - kLengthField - 1;
  const size_t packed = libdeflate_zlib_compress(z_, data, n, out + kLengthField, room);
  if (packed == 0) return false;
  PutLe32(out, static_cast<uint32_t>(n));
  *size = kLengthField + packed;
  return true;
}

ChunkInflater::ChunkInflater() : z_(libdeflate_alloc_decompressor()) {}

ChunkInflater::~ChunkInflater() {
  libdeflate_free_decompressor(z_);
}

bool ChunkInflater::Inflate(const uint8_t* in, size_t len, uint8_t* out, size_t length) {
  if (z_ == nullptr) return false;
  size_t used = 0;
  size_t made = 0;
  return libdeflate_zlib_decompress_ex(z_, in, len, out, length, &used, &made) ==
             LIBDEFLATE_SUCCESS &&
         made == length && used == len;
}

bool InflateChunk(ChunkInflater& inflater, const Message& m, size_t length, uint8_t* out) {
  const std::vector<uint8_t>& p = m.payload;
  return length > 0 && p.size() > kLengthField &&
         inflater.Inflate(p.data() + kLengthField, p.size() - kLengthField, out, length);
}

ChunkReader::ChunkReader(size_t max_chunk) : max_chunk_(max_chunk) {}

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
      if (buf_.size() < length) buf_.resize(length);
      if (!InflateChunk(inflater_, m, length, buf_.data())) return false;
      *out = {ChunkView::Shape::Deflated, buf_.data(), length};
      return true;
    default:
      return false;
  }
}

}  // namespace wire
