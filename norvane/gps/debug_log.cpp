#include "norvane/gps/debug_log.h"

#include <cstdio>
#include <mutex>

#include "norvane/log_line.h"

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
  norvane::WriteLogLine(g_log_file, text);
}

}  // namespace gps
