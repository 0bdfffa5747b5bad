#pragma once
// A line which a thread of its own can keep drained while a stream comes
// in: it reads the line into a bounded buffer as fast as the other end
// writes, so that the frames keep coming at the line's speed while this
// end works on them (reading a pseudo-terminal costs as much as what
// either end does with the bytes). Without that thread, reads go straight
// to the line: an end that sends and only waits for acknowledgements hears
// them soonest that way.
//
// Bytes stay in order whichever way they are read. Writes always go
// straight to the line.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "norvane/wire/fd_stream.h"

namespace wire {

class DrainedLine : public ByteStream {
 public:
  // About what a phone keeps in flight (32 frames of 64 KiB); while it is
  // full, the rest waits on the line.
  static constexpr size_t kCapacity = 2u << 20;

  // `line` must outlive this.
  explicit DrainedLine(FdStream& line);
  ~DrainedLine() override;
  DrainedLine(const DrainedLine&) = delete;
  DrainedLine& operator=(const DrainedLine&) = delete;

  // Starts (true) or ends (false) the thread that drains the line.
  void Drain(bool on);

  // Keeps a line drained for as long as it lives (none when null): while a
  // stream comes in.
  class While {
   public:
    explicit While(DrainedLine* line) : line_(line) {
      if (line_ != nullptr) line_->Drain(true);
    }
    ~While() {
      if (line_ != nullptr) line_->Drain(false);
    }
    While(const While&) = delete;
    While& operator=(const While&) = delete;

   private:
    DrainedLine* line_;
  };

  Status Write(const void* data, size_t len, Millis timeout, const StopFlag* stop) override;
  Status ReadSome(void* data, size_t len, size_t* got, Millis timeout) override;
  Status SetBaud(uint32_t baud) override { return line_.SetBaud(baud); }
  void DropInput() override;

 private:
  void Run();
  size_t Space() const { return kCapacity - size_; }
  // Hands out what the buffer holds; needs mu_.
  size_t Take(uint8_t* out, size_t len);

  FdStream& line_;
  std::unique_ptr<uint8_t[]> ring_;  // not zeroed: only the pages in use count
  size_t head_ = 0;                  // first unread byte (mu_)
  size_t size_ = 0;                  // bytes held (mu_)
  uint64_t drops_ = 0;               // DropInput calls (mu_)
  Status failure_ = Status::Ok;      // the line's, once the thread saw it fail (mu_)
  bool ending_ = false;              // the thread is to end (mu_)
  int wake_fd_ = -1;                 // wakes the thread's poll
  std::mutex mu_;
  std::condition_variable arrived_;  // bytes or a failure came
  std::condition_variable room_;     // the buffer has room again
  std::thread reader_;
};

}  // namespace wire
