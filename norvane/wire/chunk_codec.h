#pragma once
// The shapes a stream chunk travels in (PROTOCOL.md, "Chunk shapes"): as
// it is (Data), as "this many bytes, all 0xFF" (DataErased), or deflated
// with zlib (DataDeflated). A chunk is deflated only when that makes its
// message smaller; a chunk of 0xFF bytes is always sent as DataErased where
// both sides can.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "norvane/wire/link.h"

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace wire {

// The u32 length that DataErased and DataDeflated payloads begin with.
constexpr size_t kLengthField = 4;

// True when every one of the `n` bytes is 0xFF (erased flash).
bool AllErased(const uint8_t* data, size_t n);

// The stream bytes message `m` stands for, sent under `capabilities`: its
// payload's size for Data, the length it names for the other shapes; 0
// for a message that is no chunk the session takes, or one larger than
// `max_chunk`. Whether a deflated chunk inflates to that length shows
// only when it is opened (ChunkReader).
size_t ChunkLength(const Message& m, uint32_t capabilities, size_t max_chunk = kMaxPayload);

// Writes the DataErased payload for `n` bytes of 0xFF.
void PutErasedPayload(uint8_t out[kLengthField], size_t n);

// Deflates chunks one at a time, each into a message of its own. Not
// shared between threads: each packing thread has one.
class ChunkDeflater {
 public:
  // The fastest level: the line, not the ratio, is what counts.
  static constexpr int kLevel = 1;

  ChunkDeflater();
  ~ChunkDeflater();
  ChunkDeflater(const ChunkDeflater&) = delete;
  ChunkDeflater& operator=(const ChunkDeflater&) = delete;

  // The largest DataDeflated payload a chunk of `n` bytes can take.
  static size_t Bound(size_t n);
  // False when the first 4 KiB of the `n` bytes look like noise (their
  // bytes spread nearly evenly over all 256 values: data compressed or
  // encrypted already), which deflating would not shrink: a test of a few
  // microseconds in place of the deflating.
  static bool LooksCompressible(const uint8_t* data, size_t n);
  // Writes the DataDeflated payload of `n` bytes into `out` (room for
  // Bound(n) bytes) and its size into `*size`; false when it would not be
  // smaller than the chunk itself (then it goes as plain Data). A chunk
  // whose first 4 KiB do not shrink is given up at once.
  bool Pack(const uint8_t* data, size_t n, uint8_t* out, size_t* size);

 private:
  libdeflate_compressor* z_;
};

// Inflates the zlib streams of DataDeflated chunks. Not shared between
// threads: each opening thread has one.
class ChunkInflater {
 public:
  ChunkInflater();
  ~ChunkInflater();
  ChunkInflater(const ChunkInflater&) = delete;
  ChunkInflater& operator=(const ChunkInflater&) = delete;

  // Inflates the `len` bytes of a zlib stream into exactly `length` bytes
  // of `out`: false unless the stream's own check passes, it gives exactly
  // `length` bytes and nothing is left over.
  bool Inflate(const uint8_t* in, size_t len, uint8_t* out, size_t length);

 private:
  libdeflate_decompressor* z_;
};

// Inflates DataDeflated message `m` into exactly `length` bytes of `out`
// (its ChunkLength): false for a payload with no stream after the length,
// or one that does not inflate to exactly `length` bytes.
bool InflateChunk(ChunkInflater& inflater, const Message& m, size_t length, uint8_t* out);

// A stream chunk as it arrived, in its own bytes.
struct ChunkView {
  enum class Shape { Plain, Erased, Deflated };
  Shape shape = Shape::Plain;
  const uint8_t* bytes = nullptr;  // `length` bytes; valid until the next Open
  size_t length = 0;
};

// Opens the chunks of a stream as they arrive. Not shared between threads.
class ChunkReader {
 public:
  // `max_chunk`: the largest chunk the stream may carry (a frame's payload).
  explicit ChunkReader(size_t max_chunk = kMaxPayload);
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // Opens message `m` (a stream chunk, IsStreamChunk) sent under
  // `capabilities`. False for a shape the session did not agree on, a
  // chunk larger than `max_chunk`, or a deflated chunk that does not
  // inflate to exactly its length.
  bool Open(const Message& m, uint32_t capabilities, ChunkView* out);

 private:
  size_t max_chunk_;
  std::vector<uint8_t> buf_;     // inflated bytes
  std::vector<uint8_t> erased_;  // 0xFF bytes, grown as needed
  ChunkInflater inflater_;
};

}  // namespace wire
