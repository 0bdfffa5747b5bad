#include "console/logger.h"

#include <unistd.h>

#include <cstdio>
#include <iomanip>
#include <iostream>

#include "platform/win/clock.h"
#include "platform/win/text.h"

namespace ConsoleMode {

namespace {

std::tm SystemLocalTime() {
  const win::LocalTime now = win::GetLocalTime();
  std::tm local{};
  local.tm_hour = now.hour;
  local.tm_min = now.minute;
  local.tm_sec = now.second;
  return local;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

using StreamManipulator = std::ostream& (*)(std::ostream&);
const StreamManipulator kEndLine = std::endl<char, std::char_traits<char>>;

}  // namespace

Logger g_Logger;

namespace {

// The lines of the layers below console mode go to the process's logger from
// its start to its end.
struct LoggerAsSink {
  LoggerAsSink() { SetLogSink(&g_Logger); }
  ~LoggerAsSink() { SetLogSink(nullptr); }
};
LoggerAsSink g_LoggerAsSink;

}  // namespace

Logger::Logger() : Logger(std::cout, static_cast<long>(getpid()), SystemLocalTime, SteadySeconds) {}

Logger::Logger(std::ostream& out, long processId, LocalTimeSource localTime, SteadySource steady)
    : m_Out(&out),
      m_ProcessId(processId),
      m_LocalTime(std::move(localTime)),
      m_Steady(std::move(steady)) {}

Logger& Logger::SetLevel(int level) {
  m_Level = level;
  return *this;
}

void Logger::SetVerbosity(int verbosity) {
  m_Verbosity = verbosity;
}

bool Logger::IsSuppressed() const {
  return !(m_Verbosity != 0 && m_Level != 0 && m_Verbosity >= m_Level);
}

Logger& Logger::operator<<(const std::wstring& text) {
  return *this << win::WideToAnsi(text);
}

Logger& Logger::operator<<(const wchar_t* text) {
  return *this << win::WideToAnsi(text ? std::wstring(text) : std::wstring());
}

Logger& Logger::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  if (IsSuppressed()) return *this;
  manipulator(*m_Out);
  if (manipulator == kEndLine) WritePrefix();
  return *this;
}

Logger& Logger::operator<<(std::ios_base& (*manipulator)(std::ios_base&)) {
  if (!IsSuppressed()) manipulator(*m_Out);
  return *this;
}

void Logger::WriteLine(int level, const std::string& text) {
  SetLevel(level) << text << std::endl;
}

void Logger::WritePrefix() {
  const std::tm now = m_LocalTime();
  // Formatted apart from the stream, so a hexadecimal base left set by a
  // message never reaches the prefix. The zero fill stays set on the stream.
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "[%02d:%02d:%02d][%ld]", now.tm_hour, now.tm_min, now.tm_sec,
                m_ProcessId);
  *m_Out << std::setfill('0') << prefix;
}

void Logger::StartTimer() {
  if (m_TimerStarted) return;
  m_StartTime = m_Steady();
  m_TimerStarted = true;
}

double Logger::ElapsedSeconds() const {
  return m_TimerStarted ? m_Steady() - m_StartTime : 0.0;
}

}  // namespace ConsoleMode
