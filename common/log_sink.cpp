#include "common/log_sink.h"

namespace {

// Constant-initialised, so a sink set while other units start up is never
// overwritten by this unit's own start.
constinit LogSink* g_LogSink = nullptr;

}  // namespace

LogSink* GetLogSink() {
  return g_LogSink;
}

void SetLogSink(LogSink* sink) {
  g_LogSink = sink;
}

LogLine::~LogLine() {
  if (g_LogSink != nullptr) g_LogSink->WriteLine(m_Level, m_Text.str());
}
