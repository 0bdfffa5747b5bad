#include "platform/win/port_watch.h"

#include <cerrno>
#include <chrono>
#include <vector>

#include <poll.h>

#include "platform/win/ports.h"

namespace win {

std::unique_ptr<PortWatch> PortWatch::Open() {
  std::unique_ptr<PortWatch> watch(new PortWatch);
  // The folder must exist to be watched.
  EnsurePortFolder();
  if (auto folder = WatchFolder(PortFolder())) watch->watches_.push_back(std::move(folder));
  if (auto devices = OpenSerialDeviceSource()->Watch())
    watch->watches_.push_back(std::move(devices));
  if (watch->watches_.empty()) return nullptr;
  return watch;
}

bool PortWatch::WaitForChange(std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  std::vector<pollfd> fds;
  for (const auto& watch : watches_) fds.push_back(pollfd{watch->Descriptor(), POLLIN, 0});
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int n = poll(fds.data(), fds.size(), left > 0 ? static_cast<int>(left) : 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents != 0) watches_[i]->Drain();
    }
    return true;
  }
}

}  // namespace win
