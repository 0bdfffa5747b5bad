#include "engine/engine_globals.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/tool_state.h"

std::atomic<uint32_t> g_RetryPauseMs{1000};
std::atomic<uint32_t> g_UsbPortPollMs{100};
std::atomic<uint32_t> g_UsbPortWaitLimitMs{60000};
std::atomic<uint32_t> g_UsbPortProbePauseMs{200};

bool PauseUnlessStopped(uint32_t ms) {
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(ms);
  while (g_StopFlag.load() != STOP_REQUEST_VALUE) {
    const auto now = steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(20), end - now));
  }
  return false;
}
