#include "norvane/kolm/debug_log.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "norvane/kolm/files/load_file.h"
#include "platform/norvane/kolm.h"
#include "platform/win/format.h"
#include "platform/win/log_file.h"

namespace kolm {
namespace {

struct DebugLog {
  std::mutex mu;
  bool on = false;
  std::string path = NativePath("C:\\KOLM_DLL.log");
  win::LogFile file;

  // Opens the file at `path`, emptied first with `empty`; false (and
  // closed) when it cannot be opened.
  bool Open(bool empty) {
    if (file.Open(path, empty)) return true;
    file.Close();
    return false;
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
  if (!log.on) return;
  va_list args;
  va_start(args, format);
  const std::string line = win::FormatArgs(format, args);
  va_end(args);
  log.file.Line(line);
}

}  // namespace kolm

int Kolm_DebugOn() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  if (log.on && log.file.IsOpen()) return S_DONE;
  if (!log.Open(false)) return S_KOLM_FILE_OPEN_FAIL;
  log.on = true;
  return S_DONE;
}

int Kolm_DebugOff() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  log.on = false;
  log.file.Close();
  return S_DONE;
}

int Kolm_DebugClear() {
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  bool was_on = log.on;
  if (!log.Open(true)) {
    log.on = false;
    return S_KOLM_FILE_OPEN_FAIL;
  }
  if (!was_on) log.file.Close();
  return S_DONE;
}

int Kolm_SetDebugLogPath(const char* path) {
  if (path == nullptr || *path == '\0') return S_KOLM_INVALID_ARGUMENTS;
  kolm::DebugLog& log = kolm::TheLog();
  std::lock_guard<std::mutex> lock(log.mu);
  log.path = kolm::NativePath(path);
  if (log.on && !log.Open(false)) {
    log.on = false;
    return S_KOLM_FILE_OPEN_FAIL;
  }
  return S_DONE;
}
