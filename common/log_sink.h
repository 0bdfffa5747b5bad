#pragma once
// Where the layers below console mode write their lines: the parameter sets
// trace their initialisation, name tables and record fills through it, at
// kTraceLevel. Console mode's logger is the sink of the process: it shows a
// line only when its verbosity covers the line's level, and keeps that level
// for the messages that follow, as for any line written through it.
//
// Without a sink the lines go nowhere. One thread only, like the parameter
// sets.

#include <sstream>
#include <string>

// The level of the parameter sets' traces, which no command-line option
// shows.
constexpr int kTraceLevel = 3;

class LogSink {
 public:
  // One whole line (without its end) at `level`.
  virtual void WriteLine(int level, const std::string& text) = 0;

 protected:
  ~LogSink() = default;
};

// The process's sink, or null.
LogSink* GetLogSink();
// Makes `sink` the process's sink; null drops the lines from then on.
void SetLogSink(LogSink* sink);

// One line to the process's sink, built with << as on a stream and handed
// over whole at the end of the statement that made it:
//   LogLine(kTraceLevel) << "@ m_usb_enable:" << value;
class LogLine {
 public:
  explicit LogLine(int level) : m_Level(level) {}
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;
  ~LogLine();

  template <typename T>
  LogLine& operator<<(const T& value) {
    m_Text << value;
    return *this;
  }

 private:
  int m_Level;
  std::ostringstream m_Text;
};
