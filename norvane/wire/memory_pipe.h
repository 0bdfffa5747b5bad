#pragma once
// Two connected in-memory byte streams, for tests of the framing and the
// link without a serial line. Either end can be closed (the other then sees
// Vanished), and a tap can damage bytes in flight.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "norvane/wire/byte_stream.h"

namespace wire {

class MemoryPipe {
 public:
  // A tap sees every chunk written from end `from` (0 or 1) and may change it.
  using Tap = std::function<void(int from, std::vector<uint8_t>& bytes)>;

  MemoryPipe();
  ~MemoryPipe();
  ByteStream& end(int i);
  void set_tap(Tap tap);
  // Closes both directions: every waiting or later call answers Vanished.
  void Close();

 private:
  struct Shared;
  class End;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<End> ends_[2];
};

}  // namespace wire
