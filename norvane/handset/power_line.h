#pragma once
// The phone's power line as a USB-serial bridge drives it: the power key
// (line 0) and the power enable (line 1). On a pseudo-terminal the bridge's
// changes arrive as power-line signals among the bytes outside frames
// (norvane/wire/power_line_signal.h); the server feeds those bytes here.
// The power-on pulse (key pressed and released, then enable raised) powers
// the phone on: it restarts in its boot ROM. Thread-safe: tests wait for a
// power-on from another thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "norvane/wire/power_line_signal.h"

namespace handset {

class PowerLine {
 public:
  // One byte from outside any frame. True when it completed a power-on.
  bool Feed(uint8_t byte);
  // A line change that arrived by other means (a real adapter's lines).
  bool Change(int line, bool high);

  uint64_t power_ons() const;
  bool line_high(int line) const;
  // Waits until at least `count` power-ons happened; false at the time limit.
  bool WaitForPowerOns(uint64_t count, std::chrono::milliseconds limit) const;

 private:
  wire::PowerLineSignalScanner scanner_;  // server thread only
  mutable std::mutex mu_;
  mutable std::condition_variable changed_;
  bool high_[2] = {false, false};
  bool key_pressed_ = false;   // the key went high since the last power-on
  bool key_released_ = false;  // ... and low again
  uint64_t power_ons_ = 0;
};

}  // namespace handset
