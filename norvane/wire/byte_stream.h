#pragma once
// The byte pipe a link runs over: a serial port, a pty master, or an
// in-memory pipe in tests. Each call returns within its time-out; a stream
// whose other end went away answers Vanished.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "norvane/wire/status.h"

namespace wire {

using Millis = std::chrono::milliseconds;

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Writes every byte within `timeout`, polling `stop` (may be null) on the way.
  virtual Status Write(const void* data, size_t len, Millis timeout, const StopFlag* stop) = 0;
  // Returns as soon as some bytes arrived (up to `len`), Timeout when none came.
  virtual Status ReadSome(void* data, size_t len, size_t* got, Millis timeout) = 0;
  // Line speed; streams without one ignore it.
  virtual Status SetBaud(uint32_t baud) = 0;
  // Drops unread input.
  virtual void DropInput() = 0;
};

}  // namespace wire
