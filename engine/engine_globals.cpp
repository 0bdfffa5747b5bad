#include "engine/engine_globals.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/tool_state.h"
#include "platform/norvane/stop_flag.h"

EngineWaits g_EngineWaits;

bool StopAsked() {
  return StopAsked(&g_StopFlag);
}

bool PauseUnlessStopped(uint32_t ms) {
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(ms);
  while (!StopAsked()) {
    const auto now = steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(20), end - now));
  }
  return false;
}
