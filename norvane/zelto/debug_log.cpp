#include "norvane/zelto/debug_log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "norvane/log_line.h"
#include "platform/win/paths.h"

namespace zelto {
namespace {

std::mutex g_mutex;
std::string g_path = "C:\\ZELTO_DLL.log";
FILE* g_file = nullptr;

// Opens the log file; the per-user state folder that a drive path such as
// "C:\ZELTO_DLL.log" stands for is made when missing.
FILE* OpenLog(const std::string& system_path, const char* mode) {
  const std::string path = win::MapPath(system_path);
  if (win::ExtractFileDir(path) == win::StateFolder()) {
    std::error_code ec;
    std::filesystem::create_directories(win::StateFolder(), ec);
  }
  return std::fopen(path.c_str(), mode);
}

}  // namespace

void SetLogPath(const std::string& system_path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_path = system_path;
  if (g_file != nullptr) {
    std::fclose(g_file);
    g_file = OpenLog(g_path, "a");
  }
}

bool LogOn() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file != nullptr) return true;
  g_file = OpenLog(g_path, "a");
  return g_file != nullptr;
}

void LogOff() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file != nullptr) std::fclose(g_file);
  g_file = nullptr;
}

bool LogClear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file != nullptr) {
    std::fclose(g_file);
    g_file = OpenLog(g_path, "w");
    return g_file != nullptr;
  }
  FILE* file = OpenLog(g_path, "w");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

void Log(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file == nullptr) return;
  norvane::WriteLogLine(g_file, line);
}

}  // namespace zelto
