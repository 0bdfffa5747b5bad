#include "norvane/handset/power_line.h"

namespace handset {

bool PowerLine::Feed(uint8_t byte) {
  uint8_t line = 0, value = 0;
  if (!scanner_.Feed(byte, &line, &value)) return false;
  return Change(line, value != 0);
}

bool PowerLine::Change(int line, bool high) {
  if (line < 0 || line > 1) return false;
  std::lock_guard<std::mutex> lock(mu_);
  const bool was = high_[line];
  high_[line] = high;
  bool powered_on = false;
  if (line == 0) {
    if (high && !was) {
      key_pressed_ = true;
      key_released_ = false;
    } else if (!high && was && key_pressed_) {
      key_released_ = true;
    }
  } else if (high && key_pressed_ && key_released_) {
    ++power_ons_;
    key_pressed_ = key_released_ = false;
    powered_on = true;
  }
  changed_.notify_all();
  return powered_on;
}

uint64_t PowerLine::power_ons() const {
  std::lock_guard<std::mutex> lock(mu_);
  return power_ons_;
}

bool PowerLine::line_high(int line) const {
  std::lock_guard<std::mutex> lock(mu_);
  return line >= 0 && line <= 1 && high_[line];
}

bool PowerLine::WaitForPowerOns(uint64_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mu_);
  return changed_.wait_for(lock, limit, [&] { return power_ons_ >= count; });
}

}  // namespace handset
