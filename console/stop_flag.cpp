#include "console/stop_flag.h"

namespace ConsoleMode {

std::atomic<int32_t> g_StopFlag{0};

}  // namespace ConsoleMode
