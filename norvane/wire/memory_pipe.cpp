#include "norvane/wire/memory_pipe.h"

#include <algorithm>
#include <cstring>

namespace wire {

struct MemoryPipe::Shared {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<uint8_t> queue[2];  // queue[i]: bytes travelling to end i
  bool closed = false;
  Tap tap;
};

class MemoryPipe::End : public ByteStream {
 public:
  End(std::shared_ptr<Shared> s, int index) : s_(std::move(s)), index_(index) {}

  Status Write(const void* data, size_t len, Millis, const StopFlag*) override {
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data),
                               static_cast<const uint8_t*>(data) + len);
    std::lock_guard<std::mutex> lock(s_->mu);
    if (s_->closed) return Status::Vanished;
    if (s_->tap) s_->tap(index_, bytes);
    auto& q = s_->queue[1 - index_];
    q.insert(q.end(), bytes.begin(), bytes.end());
    s_->cv.notify_all();
    return Status::Ok;
  }

  Status ReadSome(void* data, size_t len, size_t* got, Millis timeout) override {
    *got = 0;
    std::unique_lock<std::mutex> lock(s_->mu);
    auto& q = s_->queue[index_];
    s_->cv.wait_for(lock, timeout, [&] { return s_->closed || !q.empty(); });
    if (!q.empty()) {
      const size_t n = std::min(len, q.size());
      std::copy(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(n), static_cast<uint8_t*>(data));
      q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(n));
      *got = n;
      return Status::Ok;
    }
    return s_->closed ? Status::Vanished : Status::Timeout;
  }

  Status SetBaud(uint32_t) override { return Status::Ok; }

  void DropInput() override {
    std::lock_guard<std::mutex> lock(s_->mu);
    s_->queue[index_].clear();
  }

 private:
  std::shared_ptr<Shared> s_;
  int index_;
};

MemoryPipe::~MemoryPipe() = default;

MemoryPipe::MemoryPipe() : shared_(std::make_shared<Shared>()) {
  ends_[0] = std::make_unique<End>(shared_, 0);
  ends_[1] = std::make_unique<End>(shared_, 1);
}

ByteStream& MemoryPipe::end(int i) {
  return *ends_[i];
}

void MemoryPipe::set_tap(Tap tap) {
  std::lock_guard<std::mutex> lock(shared_->mu);
  shared_->tap = std::move(tap);
}

void MemoryPipe::Close() {
  std::lock_guard<std::mutex> lock(shared_->mu);
  shared_->closed = true;
  shared_->cv.notify_all();
}

}  // namespace wire
