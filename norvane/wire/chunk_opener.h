#pragma once
// The chunks of one incoming stream, opened in order while the next ones
// are inflated on worker threads: inflating a deflated chunk costs more
// than the line takes to bring it, so one thread alone would hold the
// line up.
//
// One thread adds the chunks as they come and takes them opened, in the
// order they came:
//
//   ChunkOpener opener(capabilities);
//   for each chunk m: {
//     if (opener.full()) { take(opener.Front()); opener.Pop(); }
//     opener.Add(std::move(m));
//     while (opener.FrontReady()) { take(opener.Front()); opener.Pop(); }
//   }
//   while (!opener.empty()) { take(opener.Front()); opener.Pop(); }
//
// Memory is bounded: at most kDepth chunks wait, each with room for what
// it inflates to. Plain and erased chunks need no worker.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "norvane/wire/chunk_codec.h"
#include "norvane/wire/link.h"

namespace wire {

class ChunkOpener {
 public:
  static constexpr int kWorkers = 4;
  static constexpr size_t kDepth = 8;

  // `capabilities` (kCap*): the shapes the session agreed on; without
  // deflating no thread is started. `max_chunk`: the largest chunk.
  explicit ChunkOpener(uint32_t capabilities, size_t max_chunk = kMaxPayload);
  ~ChunkOpener();
  ChunkOpener(const ChunkOpener&) = delete;
  ChunkOpener& operator=(const ChunkOpener&) = delete;

  bool empty() const { return queue_.empty(); }
  // kDepth chunks wait: take one before adding another.
  bool full() const { return queue_.size() >= kDepth; }
  // Adds the next chunk of the stream (a message IsStreamChunk). Not
  // while full.
  void Add(Message m);
  // The oldest chunk is opened (or found bad) and Front would not wait.
  bool FrontReady();
  // Opens the oldest chunk, waiting for its worker: false when it does not
  // open as it claims (ChunkReader::Open). `*out` is valid until Pop.
  // Not for an empty opener.
  bool Front(ChunkView* out);
  // The chunk Front gave is taken.
  void Pop();

 private:
  struct Entry;
  void Work();
  Entry* NextToInflate();

  const uint32_t capabilities_;
  const size_t max_chunk_;
  ChunkReader reader_;  // opens plain and erased chunks on the caller's thread
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> free_;  // the caller's only
  std::deque<Entry*> queue_;  // stream order; changed by the caller, under mu_
  bool ending_ = false;       // mu_
  std::mutex mu_;
  std::condition_variable work_;      // a deflated chunk waits
  std::condition_variable inflated_;  // a worker is done with one
  std::vector<std::thread> workers_;
};

}  // namespace wire
