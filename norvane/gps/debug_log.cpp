#include "norvane/gps/debug_log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace gps {
namespace {

std::mutex g_log_mutex;
FILE* g_log_file = nullptr;

}  // namespace

bool OpenDebugLog(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) return false;
  std::lock_guard<std::mutex> lock(g_log_mutex);
  if (g_log_file != nullptr) std::fclose(g_log_file);
  g_log_file = file;
  return true;
}

void CloseDebugLog() {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  if (g_log_file != nullptr) std::fclose(g_log_file);
  g_log_file = nullptr;
}

void DebugLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  if (g_log_file == nullptr) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(g_log_file, "[%s] %s\n", stamp, text.c_str());
  std::fflush(g_log_file);
}

}  // namespace gps
