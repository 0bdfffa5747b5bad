#include "norvane/kolm/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>

#include "norvane/kolm/files/load_file.h"
#include "platform/norvane/kolm.h"

namespace kolm {
namespace {

struct DebugLog {
  std::mutex mu;
  bool on = false;
  std::string path = NativePath("C:\\KOLM_DLL.log");
  FILE* file = nullptr;

  void Close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }

  bool Open(const char* mode) {
    Close();
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    file = std::fopen(path.c_str(), mode);
    return file != nullptr;
  }
};

DebugLog& TheLog() {
  static DebugLog* log = new DebugLog();
  return *log;
}

}  // namespace

void Log(const char* format, ...) {
  DebugLog& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  if (!log.on || log.file == nullptr) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(log.file, "[%s] ", stamp);
  va_list args;
  va_start(args, format);
  std::vfprintf(log.file, format, args);
  va_end(args);
  std::fputc('\n', log.file);
  std::fflush(log.file);
}

}  // namespace kolm

int Kolm_DebugOn() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  if (log.on && log.file != nullptr) return S_DONE;
  if (!log.Open("a")) return S_KOLM_FILE_OPEN_FAIL;
  log.on = true;
  return S_DONE;
}

int Kolm_DebugOff() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  log.on = false;
  log.Close();
  return S_DONE;
}

int Kolm_DebugClear() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  bool was_on = log.on;
  if (!log.Open("w")) {
    log.on = false;
    return S_KOLM_FILE_OPEN_FAIL;
  }
  if (!was_on) log.Close();
  return S_DONE;
}

int Kolm_SetDebugLogPath(const char* path) {
  if (path == nullptr || *path == '\0') return S_KOLM_INVALID_ARGUMENTS;
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  log.path = kolm::NativePath(path);
  if (log.on && !log.Open("a")) {
    log.on = false;
    return S_KOLM_FILE_OPEN_FAIL;
  }
  return S_DONE;
}
