#include "console/progress_guard.h"

#include "console/progress_callbacks.h"

namespace ConsoleMode {

int GuardedDownloadProgressCallback(uint8_t percent, uint32_t bytesSent, uint32_t bytesTotal,
                                    void* user) {
  if (percent > 100) return 0;
  return ConsoleDownloadProgressCallback(percent, bytesSent, bytesTotal, user);
}

int GuardedPreFormatProgressCallback(uint8_t percent, void* user) {
  if (percent > 100) return 0;
  return ConsolePreFormatProgressCallback(percent, user);
}

}  // namespace ConsoleMode
