#include "engine/operation_window.h"

#include <atomic>

namespace {
std::atomic<OperationWindow*> g_Window{nullptr};
}

OperationWindow* GetOperationWindow() {
  return g_Window.load();
}

void SetOperationWindow(OperationWindow* window) {
  g_Window.store(window);
}
