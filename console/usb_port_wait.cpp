#include "console/usb_port_wait.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "console/stop_flag.h"
#include "platform/win/clock.h"

namespace ConsoleMode {

namespace {

constexpr uint16_t kListCapacity = 255;
constexpr int kNoComPort = 2;

// One listing: the status and the ports found.
int ListPorts(const ComPortLister& lister, std::vector<uint16_t>* ports) {
  std::vector<uint16_t> buffer(kListCapacity, 0);
  uint16_t count = kListCapacity;
  const int status = lister(buffer.data(), &count);
  ports->clear();
  if (status == 0) ports->assign(buffer.begin(), buffer.begin() + std::min(count, kListCapacity));
  return status;
}

}  // namespace

std::optional<uint16_t> FindNewPort(const std::vector<uint16_t>& before,
                                    const std::vector<uint16_t>& now) {
  std::optional<uint16_t> found;
  for (uint16_t port : now) {
    if (port == 0) continue;
    if (std::find(before.begin(), before.end(), port) != before.end()) continue;
    if (!found || port < *found) found = port;
  }
  return found;
}

bool WaitForNewUsbComPort(uint16_t* port) {
  std::unique_ptr<win::PortWatch> watch = win::PortWatch::Open();
  return WaitForNewUsbComPort(port, Kolm_GetCOMPortList, UsbPortWaitLimits{}, watch.get());
}

bool WaitForNewUsbComPort(uint16_t* port, const ComPortLister& lister,
                          const UsbPortWaitLimits& limits, win::PortWatch* watch) {
  std::vector<uint16_t> before;
  const int first = ListPorts(lister, &before);
  if (first != 0 && first != kNoComPort) {
    std::cout << "Failed to enumerate a certain COM port! " << std::endl;
    return false;
  }

  const uint64_t start = win::GetTickCount64();
  std::vector<uint16_t> now;
  while (win::GetTickCount64() - start < limits.m_TimeoutMs) {
    if (IsStopRequested()) return false;
    if (watch != nullptr) {
      const uint64_t elapsed = win::GetTickCount64() - start;
      if (elapsed >= limits.m_TimeoutMs) break;
      // Short waits, so that a stop is seen while nothing changes.
      const auto left = std::chrono::milliseconds(
          std::min<uint64_t>(limits.m_TimeoutMs - elapsed, limits.m_PollPauseMs));
      if (!watch->WaitForChange(left)) continue;
    }
    const int status = ListPorts(lister, &now);
    if (status == kNoComPort) {
      before.clear();
    } else if (status == 0) {
      if (std::optional<uint16_t> found = FindNewPort(before, now)) {
        *port = *found;
        return true;
      }
      before = now;
    }
    if (watch == nullptr)
      std::this_thread::sleep_for(std::chrono::milliseconds(limits.m_PollPauseMs));
  }
  std::cout << "Enumerate a COM port timeout! " << std::endl;
  return false;
}

}  // namespace ConsoleMode
