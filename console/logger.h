#pragma once
// Console output with a verbosity. Each message carries a level; only
// messages whose level the verbosity covers reach the output. Every line the
// logger ends is followed by the prefix of the next: the local time and the
// process id, each in square brackets ("[09:05:03][4242]").
//
// Levels: 1 normal lines, 2 progress, 3 the parameter sets' traces (which no
// command-line option shows). Verbosity: 0 (-q), 1 (default), 2 (-v).
//
// One thread only: console mode's.

#include <chrono>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>

#include "common/log_sink.h"

namespace ConsoleMode {

// The process's logger is also the log sink of the layers below (their lines
// reach it as if written through it: the level set, the text, an end of
// line).
class Logger : public LogSink {
 public:
  // The local time of day to print in the prefix.
  using LocalTimeSource = std::function<std::tm()>;
  // Seconds on a steady clock, for elapsed times.
  using SteadySource = std::function<double()>;

  // Writes to the standard output, with this process's id and the clocks of
  // the system.
  Logger();
  // Writes to `out`, with the given process id and clocks (for tests).
  Logger(std::ostream& out, long processId, LocalTimeSource localTime, SteadySource steady);

  Logger& SetLevel(int level);
  void SetVerbosity(int verbosity);
  int GetVerbosity() const { return m_Verbosity; }
  bool IsSuppressed() const;

  template <typename T>
  Logger& operator<<(const T& value) {
    if (!IsSuppressed()) *m_Out << value;
    return *this;
  }
  Logger& operator<<(const std::wstring& text);
  Logger& operator<<(const wchar_t* text);
  // std::endl ends the line and writes the next line's prefix; other
  // stream manipulators are applied as they are.
  Logger& operator<<(std::ostream& (*manipulator)(std::ostream&));
  // std::hex, std::dec: the base of the numbers that follow.
  Logger& operator<<(std::ios_base& (*manipulator)(std::ios_base&));

  // Sets the start of the elapsed time, once: later calls change nothing.
  void StartTimer();
  bool IsTimerStarted() const { return m_TimerStarted; }
  // Seconds since StartTimer; 0 before it.
  double ElapsedSeconds() const;

  // SetLevel(level) << text << std::endl.
  void WriteLine(int level, const std::string& text) override;

  // Sends g_PerformanceRecord to the "Stelbo" window, when there is one.
  void SendPerformanceReport() const;

 private:
  void WritePrefix();

  std::ostream* m_Out;
  long m_ProcessId;
  LocalTimeSource m_LocalTime;
  SteadySource m_Steady;
  int m_Verbosity = 1;
  int m_Level = 1;
  bool m_TimerStarted = false;
  double m_StartTime = 0.0;
};

// The process's logger.
extern Logger g_Logger;

}  // namespace ConsoleMode
