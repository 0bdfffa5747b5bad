#include "engine/running_worker.h"

#include <atomic>

namespace {
std::atomic<tboot_1*> g_Running{nullptr};
}

tboot_1* RunningWorker() {
  return g_Running.load();
}

void SetRunningWorker(tboot_1* worker) {
  g_Running.store(worker);
}
