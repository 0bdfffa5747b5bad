#pragma once
// The stop flag console mode hands to every long library call. It holds 0
// until SIGINT or SIGTERM asks the run to stop (stop_signals.h); then it
// holds KOLM_STOP_REQUEST (9876), the libraries end their calls cleanly,
// the running command fails and no further command starts.

#include <atomic>
#include <cstdint>

#include "platform/norvane/stop_flag.h"

namespace ConsoleMode {

// KolmStopFlag and ZeltoStopFlag are both this type.
extern std::atomic<int32_t> g_StopFlag;

inline bool IsStopRequested() {
  return StopAsked(&g_StopFlag);
}

}  // namespace ConsoleMode
