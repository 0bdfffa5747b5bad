#pragma once
// The chunks of one flash write, put into the flash on a thread of its own
// in the order they came, so that the thread that serves the line goes
// back to it at once: the host's frames keep coming at the line's speed
// while the flash file is written. At most kQueueBytes of chunks wait.
//
// A chunk of 0xFF bytes (DataErased) needs no work where the session's
// erase left the flash at 0xFF; elsewhere the flash must hold 0xFF there
// already, as programming 0xFF would leave it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "norvane/handset/flash_model.h"
#include "norvane/handset/span_set.h"
#include "norvane/wire/link.h"

namespace handset {

class ChunkWriter {
 public:
  static constexpr size_t kQueueBytes = 1u << 20;

  // Writes from `address` on. `fresh`: what of the write's range the
  // session erased and nothing wrote since (it holds 0xFF). `deferred`:
  // the part of `fresh` whose erase was left to the stream (it still holds
  // its old bytes): chunks are programmed there as on erased flash, and
  // what they do not reach is set to 0xFF by Finish. `verify_error`: the
  // status when the flash ends up holding other bytes than a chunk.
  ChunkWriter(FlashModel& flash, SpanSet fresh, SpanSet deferred, uint64_t address,
              uint32_t capabilities, uint32_t verify_error);
  // Writes what was handed over, then ends the thread.
  ~ChunkWriter();
  ChunkWriter(const ChunkWriter&) = delete;
  ChunkWriter& operator=(const ChunkWriter&) = delete;

  // Hands over the next chunk of the stream; waits while the queue is
  // full. False once writing failed (Finish then tells why): the rest of
  // the stream is not written.
  bool Add(wire::Message chunk);
  // Waits until every chunk handed over is in the flash and sets what the
  // stream left of `deferred` to 0xFF; 0, or the first failure. Once only.
  uint32_t Finish();

 private:
  void Run();
  void Fail(uint32_t status);

  FlashModel& flash_;
  const SpanSet fresh_;
  const SpanSet deferred_;
  const uint32_t capabilities_;
  const uint32_t verify_error_;
  uint64_t at_;  // where the next chunk goes (the writer thread's)

  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<wire::Message> queue_;  // mu_
  size_t queued_bytes_ = 0;          // mu_
  bool busy_ = false;                // a chunk is being written (mu_)
  bool ending_ = false;              // mu_
  uint32_t failure_ = 0;             // mu_
  std::thread thread_;
};

}  // namespace handset
