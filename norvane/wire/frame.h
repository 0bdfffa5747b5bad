#pragma once
// One frame on the line:
//
//   off size
//   0   2   magic 0x4B 0x57 ("KW")
//   2   1   kind (FrameKind)
//   3   1   flags, 0 (reserved)
//   4   2   command (Data frames), 0 otherwise
//   6   2   tag (Data frames): the request an exchange belongs to, 0 otherwise
//   8   4   sequence number (Data: its own; Ack: next expected; Nak: wanted)
//   12  4   payload length, at most kMaxPayload
//   16  4   CRC-32 of bytes 0..15
//   20  n   payload
//   20+n 4  CRC-32 of bytes 0..19 followed by the payload
//
// All words little-endian. The header has its own CRC so that a damaged
// length is noticed before the receiver waits for a payload that never comes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wire {

constexpr uint8_t kMagic0 = 0x4B;
constexpr uint8_t kMagic1 = 0x57;
constexpr size_t kHeaderSize = 20;
constexpr size_t kTrailerSize = 4;
constexpr uint32_t kMaxPayload = 64 * 1024;

enum class FrameKind : uint8_t {
  Data = 1,  // carries one message
  Ack = 2,   // every Data frame below `seq` arrived
  Nak = 3,   // Data frame `seq` arrived damaged or out of order: send again from it
};

struct FrameHeader {
  FrameKind kind = FrameKind::Data;
  uint8_t flags = 0;
  uint16_t command = 0;
  uint16_t tag = 0;
  uint32_t seq = 0;
  uint32_t length = 0;
};

// Appends the encoded frame to `out`.
void EncodeFrame(const FrameHeader& header, const uint8_t* payload, size_t len,
                 std::vector<uint8_t>* out);

// Incremental decoder: feed bytes as they arrive; it hands out whole frames,
// skips garbage (counting it) and resynchronises on the next magic.
class FrameDecoder {
 public:
  enum class Event { Frame, BadFrame };
  struct Output {
    Event event;
    FrameHeader header;  // for BadFrame: the header when it was sound, else zero
    std::vector<uint8_t> payload;
    bool header_sound = false;  // BadFrame: the header passed its CRC, the payload did not
  };

  // Consumes bytes; decoded frames and bad frames go to `out` in order.
  void Feed(const uint8_t* data, size_t len, std::vector<Output>* out);
  // Room for `n` more bytes at the end of the bytes kept, for a reader to
  // fill in place (no copy); Commit then consumes what it put there, as
  // Feed would. Valid until the next call.
  uint8_t* Space(size_t n);
  void Commit(size_t n, std::vector<Output>* out);
  // Bytes skipped because they were not part of a frame, since construction.
  uint64_t garbage_bytes() const { return garbage_; }
  // Called with every byte skipped as garbage (the handset watches for the
  // boot ROM start sequence there). When it returns true, Feed stops right
  // after that byte; the bytes after it stay for the next Feed (which may
  // be given no new bytes).
  void set_garbage_sink(bool (*sink)(void*, uint8_t), void* user) {
    sink_ = sink;
    sink_user_ = user;
  }
  void Reset() {
    start_ = 0;
    end_ = 0;
  }

 private:
  // Skips one byte of garbage; true when the sink asked to stop.
  bool SkipOne();
  // Decodes what [start_, end_) holds.
  void Decode(std::vector<Output>* out);
  std::vector<uint8_t> buf_;  // its size is the room; the bytes kept are [start_, end_)
  size_t start_ = 0;          // first unconsumed byte of buf_
  size_t end_ = 0;            // one past the last byte kept
  uint64_t garbage_ = 0;
  bool (*sink_)(void*, uint8_t) = nullptr;
  void* sink_user_ = nullptr;
};

}  // namespace wire
