#include "norvane/handset/faults.h"

#include <algorithm>

namespace handset {

void Faults::Arm(const ProfileFaults& f) {
  Clear();
  if (f.drop_after_bytes > 0) DropLineAfter(f.drop_after_bytes);
  if (f.corrupt_frames > 0) CorruptNextFrames(f.corrupt_frames);
  if (f.busy_replies > 0) AnswerBusy(f.busy_replies);
  if (!f.fail_command.empty() && f.fail_status != 0) FailNext(f.fail_command, f.fail_status);
  if (f.stall_after_requests > 0) StallAfter(f.stall_after_requests);
}

void Faults::DropLineAfter(uint64_t bytes) {
  std::lock_guard<std::mutex> lock(mu_);
  drop_armed_ = true;
  drop_left_ = bytes;
  dropped_ = false;
}

void Faults::CorruptNextFrames(uint32_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  corrupt_left_ = n;
}

void Faults::AnswerBusy(uint32_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  busy_left_ = n;
}

void Faults::FailNext(const std::string& command, uint32_t status) {
  std::lock_guard<std::mutex> lock(mu_);
  fail_command_ = command;
  fail_status_ = status;
}

void Faults::StallAfter(uint32_t requests) {
  std::lock_guard<std::mutex> lock(mu_);
  stall_armed_ = true;
  stall_left_ = requests;
  stalled_ = requests == 0;
  if (stalled_) stalled_cv_.notify_all();
}

void Faults::DropLineAt(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  drop_command_ = command;
}

bool Faults::TakeDropAt(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  if (drop_command_.empty() || drop_command_ != command) return false;
  drop_command_.clear();
  dropped_ = true;
  return true;
}

void Faults::StallAt(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  stall_command_ = command;
}

bool Faults::TakeStallAt(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  if (stall_command_.empty() || stall_command_ != command) return false;
  stall_command_.clear();
  drop_command_.clear();
  stalled_ = true;
  stalled_cv_.notify_all();
  return true;
}

void Faults::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  drop_armed_ = dropped_ = stall_armed_ = stalled_ = false;
  stall_command_.clear();
  drop_left_ = 0;
  corrupt_left_ = busy_left_ = stall_left_ = fail_status_ = 0;
  fail_command_.clear();
}

size_t Faults::PassBytes(size_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!drop_armed_) return n;
  const size_t pass = static_cast<size_t>(std::min<uint64_t>(n, drop_left_));
  drop_left_ -= pass;
  if (pass < n || drop_left_ == 0) {
    dropped_ = true;
    drop_armed_ = false;
  }
  return pass;
}

bool Faults::line_dropped() const {
  std::lock_guard<std::mutex> lock(mu_);
  return dropped_;
}

void Faults::LineRestored() {
  std::lock_guard<std::mutex> lock(mu_);
  dropped_ = false;
}

bool Faults::TakeCorruption() {
  std::lock_guard<std::mutex> lock(mu_);
  if (corrupt_left_ == 0) return false;
  --corrupt_left_;
  return true;
}

bool Faults::TakeBusy() {
  std::lock_guard<std::mutex> lock(mu_);
  if (busy_left_ == 0) return false;
  --busy_left_;
  return true;
}

uint32_t Faults::TakeFailure(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  if (fail_status_ == 0 || fail_command_ != command) return 0;
  const uint32_t s = fail_status_;
  fail_status_ = 0;
  fail_command_.clear();
  return s;
}

bool Faults::CountRequest() {
  std::lock_guard<std::mutex> lock(mu_);
  if (stall_armed_ && !stalled_) {
    if (stall_left_ == 0) {
      stalled_ = true;
      stalled_cv_.notify_all();
    } else {
      --stall_left_;
    }
  }
  return stalled_;
}

bool Faults::stalled() const {
  std::lock_guard<std::mutex> lock(mu_);
  return stalled_;
}

bool Faults::WaitUntilStalled(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return stalled_cv_.wait_for(lock, timeout, [this] { return stalled_; });
}

}  // namespace handset
