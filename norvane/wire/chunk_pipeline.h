#pragma once
// The messages of one outgoing stream, packed ahead of the line.
//
// The sending thread fills groups of chunks (Slot, Push) a few ahead of
// the message it sends (Front, Pop). A group is up to `group_size` bytes
// of the stream: several chunks of `chunk_size` (the packet length). A
// group of 0xFF bytes goes as one DataErased message; the others are
// deflated by worker threads while the line is busy with the groups
// before them, and a deflated group goes as one DataDeflated message. The
// sender never waits for a worker: a group that is not deflated when the
// line is ready for it goes chunk by chunk, each chunk as Data, or as
// DataErased when it is all 0xFF; so does a group that did not shrink and
// holds an erased chunk. One that did not shrink and holds none goes whole
// as one Data message. So deflating can only make a stream quicker, and
// fewer, fuller frames carry it. Incompressible data costs little work:
// deflating gives a group up when its first 4 KiB do not shrink.
//
//   ChunkPipeline pipe(capabilities, chunk, group);
//   while (more or !pipe.empty()) {
//     while (more && (slot = pipe.Slot()) != nullptr) { fill(slot, n); pipe.Push(n); }
//     const PackedChunk c = pipe.Front();
//     send(c.command, c.payload, c.size);  // c.length bytes of the stream
//     pipe.Pop();
//   }
//
// Memory is bounded: at most kDepth groups wait, each with room for its
// deflated form.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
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

  // The most bytes one Slot takes.
  size_t group_size() const { return group_size_; }
  // Room for the next group (group_size bytes), or null while kDepth
  // groups wait to be sent.
  uint8_t* Slot();
  // The group in the last Slot holds `n` bytes (1 ... group_size).
  void Push(size_t n);
  bool empty() const { return queue_.empty(); }
  // The next message, packed or plain; never waits unless patient. Not for
  // an empty pipeline.
  PackedChunk Front();
  // The message Front gave is sent.
  void Pop();
  const PipelineStats& stats() const { return stats_; }

 private:
  struct Group;
  void Work();
  // The group a worker takes next, or null: the newest waiting, since the
  // oldest are the likeliest to go on the line before a worker is done.
  Group* NextToDeflate();
  void Release(Group* g);

  const uint32_t capabilities_;
  const size_t chunk_size_;
  const size_t group_size_;
  const size_t depth_;
  const bool patient_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Group*> free_;              // guarded by mu_
  std::deque<Group*> queue_;              // stream order; changed by the sender only, under mu_
  Group* filling_ = nullptr;              // handed out by Slot, not yet pushed
  bool front_taken_ = false;              // Front was called for the message to send next ...
  PackedChunk front_;                     // ... and gave this
  uint8_t erased_payload_[kLengthField];  // a DataErased payload for one chunk
  bool ending_ = false;                   // mu_
  std::mutex mu_;
  std::condition_variable work_;
  std::condition_variable deflated_;  // a worker is done with a group
  std::vector<std::thread> workers_;
  PipelineStats stats_;
};

}  // namespace wire
