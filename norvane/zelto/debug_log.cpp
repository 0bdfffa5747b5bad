#include "norvane/zelto/debug_log.h"

#include <mutex>

#include "platform/win/log_file.h"
#include "platform/win/paths.h"

namespace zelto {
namespace {

std::mutex g_mutex;
std::string g_path = "C:\\ZELTO_DLL.log";
// Never destroyed: a call may log while the process ends.
win::LogFile& g_file = *new win::LogFile();

// The file of a system path; the per-user state folder that a drive path
// such as "C:\ZELTO_DLL.log" stands for is made when missing.
bool OpenLog(bool empty) {
  if (g_file.Open(win::MapPath(g_path), empty)) return true;
  g_file.Close();
  return false;
}

}  // namespace

void SetLogPath(const std::string& system_path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_path = system_path;
  if (g_file.IsOpen()) OpenLog(false);
}

bool LogOn() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_file.IsOpen() || OpenLog(false);
}

void LogOff() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_file.Close();
}

bool LogClear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file.IsOpen()) return OpenLog(true);
  if (!OpenLog(true)) return false;
  g_file.Close();
  return true;
}

void Log(const std::string& line) {
  g_file.Line(line);
}

}  // namespace zelto
