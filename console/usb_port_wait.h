#pragma once
// The wait for the COM port that a phone brings up when it is plugged in on
// USB: the ports present when the wait starts do not count, only one that
// turns up while it waits.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/norvane/kolm.h"
#include "platform/win/port_watch.h"

namespace ConsoleMode {

// Lists the COM ports the way Kolm_GetCOMPortList does: `count` in, the
// capacity; out, the ports found, ascending. 0, 2 (no port at all) or
// another failure status.
using ComPortLister = std::function<int(uint16_t* ports, uint16_t* count)>;

struct UsbPortWaitLimits {
  uint32_t m_TimeoutMs = 60000;  // the whole wait
  uint32_t m_PollPauseMs = 100;  // between two looks, when the ports cannot be watched
};

// The lowest port of `now` that `before` lacks. A port that vanished in
// the same poll does not hide one that appeared.
std::optional<uint16_t> FindNewPort(const std::vector<uint16_t>& before,
                                    const std::vector<uint16_t>& now);

// Waits for a new port. False when the first listing fails ("Failed to
// enumerate a certain COM port! ") or no port came in time ("Enumerate a
// COM port timeout! "); both texts go straight to the standard output.
// With a `watch` (opened before the wait, so that nothing that comes
// meanwhile is missed) the ports are listed again only when it reports a
// change; without one, after each pause.
bool WaitForNewUsbComPort(uint16_t* port, const ComPortLister& lister,
                          const UsbPortWaitLimits& limits, win::PortWatch* watch = nullptr);
// The wait on this user's COM ports, watched.
bool WaitForNewUsbComPort(uint16_t* port);

}  // namespace ConsoleMode
