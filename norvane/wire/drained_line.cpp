#include "norvane/wire/drained_line.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "norvane/wire/wake_fd.h"

namespace wire {
namespace {

constexpr size_t kReadAtOnce = 256 * 1024;

}  // namespace

DrainedLine::DrainedLine(FdStream& line)
    : line_(line), ring_(new uint8_t[kCapacity]), wake_fd_(OpenWakeFd()) {}

DrainedLine::~DrainedLine() {
  Drain(false);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void DrainedLine::Drain(bool on) {
  if (on == reader_.joinable()) return;
  if (on) {
    if (wake_fd_ < 0) return;  // without a way to wake it, no thread
    DrainFd(wake_fd_);
    std::lock_guard<std::mutex> lock(mu_);
    ending_ = false;
    reader_ = std::thread([this] { Run(); });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    ending_ = true;
  }
  room_.notify_all();
  SignalFd(wake_fd_);
  reader_.join();
}

void DrainedLine::Run() {
  for (;;) {
    uint8_t* tail = nullptr;
    size_t want = 0;
    uint64_t drops = 0;
    {
      std::unique_lock<std::mutex> lock(mu_);
      room_.wait(lock, [&] { return ending_ || Space() > 0; });
      if (ending_ || failure_ != Status::Ok) return;
      // Straight into the free part of the ring up to its end: only this
      // thread fills it, and the reader takes only what size_ holds.
      const size_t at = (head_ + size_) % kCapacity;
      tail = ring_.get() + at;
      want = std::min({Space(), kCapacity - at, kReadAtOnce});
      drops = drops_;
    }
    // Waits for the line without a time limit; Drain(false) wakes it.
    pollfd fds[2] = {{line_.fd(), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & POLLIN) continue;  // to look at ending_
    if (fds[0].revents == 0) continue;
    size_t got = 0;
    const Status s = line_.ReadSome(tail, want, &got, Millis(0));
    if (s == Status::Timeout) continue;
    std::lock_guard<std::mutex> lock(mu_);
    if (s != Status::Ok) {
      failure_ = s;
      arrived_.notify_all();
      return;
    }
    // Bytes read while DropInput emptied the ring are dropped with it.
    if (drops != drops_) continue;
    size_ += got;
    arrived_.notify_all();
  }
}

size_t DrainedLine::Take(uint8_t* out, size_t len) {
  size_t got = 0;
  while (got < len && size_ > 0) {
    const size_t n = std::min({len - got, size_, kCapacity - head_});
    std::memcpy(out + got, ring_.get() + head_, n);
    head_ = (head_ + n) % kCapacity;
    size_ -= n;
    got += n;
  }
  room_.notify_one();
  return got;
}

Status DrainedLine::Write(const void* data, size_t len, Millis timeout, const StopFlag* stop) {
  return line_.Write(data, len, timeout, stop);
}

Status DrainedLine::ReadSome(void* data, size_t len, size_t* got, Millis timeout) {
  *got = 0;
  auto* out = static_cast<uint8_t*>(data);
  std::unique_lock<std::mutex> lock(mu_);
  if (!reader_.joinable()) {
    // Nobody else reads the line: what the thread left first, then the line.
    if (size_ > 0) {
      *got = Take(out, len);
      return Status::Ok;
    }
    const Status failed = failure_;
    lock.unlock();
    if (failed != Status::Ok) return failed;
    return line_.ReadSome(data, len, got, timeout);
  }
  if (!arrived_.wait_for(lock, timeout, [&] { return size_ > 0 || failure_ != Status::Ok; })) {
    return Status::Timeout;
  }
  if (size_ == 0) return failure_;
  *got = Take(out, len);
  return Status::Ok;
}

void DrainedLine::DropInput() {
  std::lock_guard<std::mutex> lock(mu_);
  head_ = 0;
  size_ = 0;
  ++drops_;
  room_.notify_one();
  line_.DropInput();
}

}  // namespace wire
