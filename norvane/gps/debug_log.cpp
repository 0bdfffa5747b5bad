#include "norvane/gps/debug_log.h"

#include "platform/win/log_file.h"

namespace gps {
namespace {

// The tool loads and unloads this library for each GPS run: the log goes
// with the library, closing its file, so that neither the object nor the
// open file outlives an unload.
win::LogFile& TheLog() {
  static win::LogFile log;
  return log;
}

}  // namespace

bool OpenDebugLog(const std::string& path) {
  return TheLog().Open(path);
}

void CloseDebugLog() {
  TheLog().Close();
}

void DebugLine(const std::string& text) {
  TheLog().Line(text);
}

}  // namespace gps
