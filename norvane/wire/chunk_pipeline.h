#pragma once
// The messages of one outgoing stream, packed ahead of the line.
//
// A thread of the pipeline's own reads the stream (Feed) in groups of
// chunks, a few ahead of the message the sending thread sends (Wait,
// Front, Pop), so that reading the bytes and looking at them keeps off the
// line. A group is up to `group_size` bytes of the stream: several chunks
// of `chunk_size` (the packet length). A group of 0xFF bytes goes as one
// DataErased message; the others are deflated by worker threads while the
// line is busy with the groups before them, and a deflated group goes as
// one DataDeflated message. The sender never waits for a worker: a group
// that is not deflated when the line is ready for it goes chunk by chunk,
// each chunk as Data, or as DataErased when it is all 0xFF; so does a
// group that did not shrink and holds an erased chunk. One that did not
// shrink and holds none goes whole as one Data message. So deflating can
// only make a stream quicker, and fewer, fuller frames carry it.
// Incompressible data costs little work: deflating gives a group up when
// its first 4 KiB do not shrink.
//
//   ChunkPipeline pipe(capabilities, chunk, group);
//   pipe.Feed(length, fill);  // fill(into, n): the next n bytes
//   for (done = 0; done < length;) {
//     if (pipe.Wait(slice) != ChunkPipeline::Next::Ready) ...;  // stop? failed?
//     const PackedChunk c = pipe.Front();
//     send(c.command, c.payload, c.size);  // c.length bytes of the stream
//     pipe.Pop();
//     done += c.length;
//   }
//
// Memory is bounded: at most kDepth groups wait, each with room for its
// deflated form.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "norvane/wire/chunk_codec.h"

namespace wire {

// The most stream bytes one packed message stands for.
constexpr size_t kMaxGroup = 64 * 1024;

// One message as it goes on the line.
struct PackedChunk {
  uint16_t command = 0;              // kCmdData, kCmdDataErased or kCmdDataDeflated
  const uint8_t* payload = nullptr;  // valid until Pop
  size_t size = 0;                   // payload bytes
  size_t length = 0;                 // stream bytes it stands for
};

// How the messages of a stream went, for the log and the benchmarks.
struct PipelineStats {
  uint64_t plain = 0;
  uint64_t erased = 0;
  uint64_t deflated = 0;
  uint64_t payload_bytes = 0;  // what went on the line, without the frames

  // Counts one stream message of `command` with a payload of `size` bytes.
  void Count(uint16_t command, size_t size);
};

class ChunkPipeline {
 public:
  static constexpr int kWorkers = 4;
  static constexpr size_t kDepth = 8;

  // `capabilities` (kCap*) says which shapes the peer takes; without
  // deflating no thread is started and one group is filled at a time, and
  // without any shape a group is one chunk. `group_size` is rounded down
  // to whole chunks. `patient`: Front waits for a group a worker has
  // (for a line far slower than deflating, a real serial line).
  ChunkPipeline(uint32_t capabilities, size_t chunk_size, size_t group_size, bool patient = false);
  ~ChunkPipeline();
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  // The most bytes one group holds.
  size_t group_size() const { return group_size_; }

  // Reads the next n bytes of the stream into `into`; false: it could not.
  using FillFn = std::function<bool(uint8_t* into, size_t n)>;
  // Reads the stream's `length` bytes on a thread of the pipeline's own, a
  // group at a time, from `fill`, while fewer than kDepth groups wait.
  // `fill` is never called once the pipeline is gone. Once at most.
  void Feed(uint64_t length, FillFn fill);
  enum class Next {
    Ready,    // a message waits: Front gives it
    Waiting,  // none came in time
    Failed,   // fill failed, and everything before it was sent
  };
  // Waits up to `timeout` for the next message.
  Next Wait(std::chrono::milliseconds timeout);
  // The next message, packed or plain; never waits unless patient. Only
  // after Wait said Ready.
  PackedChunk Front();
  // The message Front gave is sent.
  void Pop();
  const PipelineStats& stats() const { return stats_; }

 private:
  struct Group;
  // The feeding thread filled group `g` with `n` bytes (1 ... group_size).
  void Push(Group* g, size_t n);
  bool empty() const;
  void Work();
  // The group a worker takes next, or null: the newest waiting, since the
  // oldest are the likeliest to go on the line before a worker is done.
  Group* NextToDeflate();
  void Release(Group* g);
  // The feeding thread.
  void FeedAll(uint64_t length, const FillFn& fill);

  const uint32_t capabilities_;
  const size_t chunk_size_;
  const size_t group_size_;
  const size_t depth_;
  const bool patient_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Group*> free_;              // guarded by mu_
  std::deque<Group*> queue_;              // stream order; mu_
  bool front_taken_ = false;              // Front was called for the message to send next ...
  PackedChunk front_;                     // ... and gave this
  uint8_t erased_payload_[kLengthField];  // a DataErased payload for one chunk
  bool ending_ = false;                   // mu_
  bool feed_failed_ = false;              // mu_
  mutable std::mutex mu_;
  std::condition_variable work_;
  std::condition_variable deflated_;  // a worker is done with a group
  std::condition_variable pushed_;    // a group joined the queue, or the feed failed
  std::condition_variable room_;      // a group is free again
  std::vector<std::thread> workers_;
  std::thread feeder_;
  PipelineStats stats_;
};

}  // namespace wire
