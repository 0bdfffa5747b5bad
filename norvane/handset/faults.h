#pragma once
// Faults a virtual phone injects, armed from its profile or by a test while
// it runs. Thread-safe: a test arms them while the server thread serves.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "norvane/handset/profile.h"

namespace handset {

class Faults {
 public:
  void Arm(const ProfileFaults& f);

  // The line drops once `bytes` more bytes have crossed it (both ways).
  void DropLineAfter(uint64_t bytes);
  // The line drops at the next request named `command`, unanswered.
  void DropLineAt(const std::string& command);
  // The next `n` frames the phone sends are damaged on the way.
  void CorruptNextFrames(uint32_t n);
  // The next `n` requests are answered "busy".
  void AnswerBusy(uint32_t n);
  // The next request named `command` (a CommandTable name such as "write",
  // "read", "format", "da_upload", "memory_test") is answered `status`.
  void FailNext(const std::string& command, uint32_t status);
  // The phone goes silent after `requests` more requests (0: at once).
  void StallAfter(uint32_t requests);
  // The phone goes silent at the next request named `command`: it takes
  // that request and answers nothing from then on.
  void StallAt(const std::string& command);
  void Clear();

  // The phone's side.
  // Counts bytes crossing the line; returns how many of `n` may still pass
  // (less than `n` once the drop point is reached).
  size_t PassBytes(size_t n);
  bool line_dropped() const;
  // A new line replaced the dropped one.
  void LineRestored();
  bool TakeCorruption();
  bool TakeBusy();
  // The status to fail `command` with, or 0.
  uint32_t TakeFailure(const std::string& command);
  // Counts one request; true when the phone is (now) silent.
  bool CountRequest();
  // True when the phone goes silent at this request (StallAt).
  bool TakeStallAt(const std::string& command);
  // True when the line drops at this request (DropLineAt); it is dropped then.
  bool TakeDropAt(const std::string& command);
  bool stalled() const;
  // Waits until the phone has gone silent; false when `timeout` passed first.
  bool WaitUntilStalled(std::chrono::milliseconds timeout);

 private:
  mutable std::mutex mu_;
  std::condition_variable stalled_cv_;
  bool drop_armed_ = false;
  uint64_t drop_left_ = 0;
  bool dropped_ = false;
  uint32_t corrupt_left_ = 0;
  uint32_t busy_left_ = 0;
  std::string fail_command_;
  uint32_t fail_status_ = 0;
  bool stall_armed_ = false;
  uint32_t stall_left_ = 0;
  bool stalled_ = false;
  std::string stall_command_;
  std::string drop_command_;
};

}  // namespace handset
