#pragma once
// A byte stream over a tty file descriptor: a serial port, or either side of
// a pseudo-terminal. Non-blocking I/O under poll with deadlines; a hang-up,
// EIO or end of file is reported as Vanished.

#include <functional>

#include "norvane/wire/byte_stream.h"

namespace wire {

class FdStream : public ByteStream {
 public:
  // `on_close` runs once when the stream is destroyed (closes the fd or
  // releases the object that owns it); may be empty.
  FdStream(int fd, std::function<void()> on_close);
  ~FdStream() override;
  FdStream(const FdStream&) = delete;
  FdStream& operator=(const FdStream&) = delete;

  Status Write(const void* data, size_t len, Millis timeout, const StopFlag* stop) override;
  Status ReadSome(void* data, size_t len, size_t* got, Millis timeout) override;
  Status SetBaud(uint32_t baud) override;
  void DropInput() override;

  int fd() const { return fd_; }
  // Where a baud change goes instead of termios (the serial port object).
  void set_baud_setter(std::function<Status(uint32_t)> setter) { baud_setter_ = std::move(setter); }

 private:
  int fd_;
  std::function<void()> on_close_;
  std::function<Status(uint32_t)> baud_setter_;
};

}  // namespace wire
