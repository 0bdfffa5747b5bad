#pragma once
// Waiting for COM ports to come and go without looking at them over and
// over: a watch of the port folder and of the machine's serial devices
// (udev's events, or the stand-in folder's). A wait ends as soon as one of
// them reports a change, or when its time is up.

#include <chrono>
#include <memory>
#include <vector>

#include "platform/win/serial_devices.h"

namespace win {

class PortWatch {
 public:
  // Watches the port folder (created when missing) and the devices. Null
  // when neither can be watched: the caller then looks again on its own.
  static std::unique_ptr<PortWatch> Open();

  // True when a change came within `timeout` (what came is taken, so the
  // next wait waits for the next change); false when the time ran out.
  bool WaitForChange(std::chrono::milliseconds timeout);

 private:
  std::vector<std::unique_ptr<ChangeWatch>> watches_;
};

}  // namespace win
