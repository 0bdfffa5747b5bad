/*
 * Elapsed times are read from the steady clock and cut to whole milliseconds, while local time is
 * broken down from the system clock unless a replacement source is set. That source is shared by
 * the whole process, so one mutex guards both reading and replacing it.
 */
#include "platform/win/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace win {

namespace {

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

std::mutex g_source_lock;
LocalTimeSource& Source() {
  static LocalTimeSource source;
  return source;
}

}  // namespace

uint64_t GetTickCount64() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Keeps the low 32 bits, so the count returns to 0 after 4294967296 ms, about 49.7 days.
uint32_t GetTickCount() {
  return static_cast<uint32_t>(GetTickCount64());
}

int64_t ProcessClockMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               kProcessStart)
      .count();
}

LocalTime LocalTimeOf(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // to_time_t may round; take the milliseconds from the truncated second.
  auto whole = std::chrono::system_clock::from_time_t(seconds);
  // Had 10.7 s been rounded up to 11, whole would lie after when; stepping back to 10 gives 700 ms
  // instead of -300.
  if (whole > when) {
    --seconds;
    whole = std::chrono::system_clock::from_time_t(seconds);
  }
  std::tm tm{};
  localtime_r(&seconds, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.day_of_week = tm.tm_wday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(when - whole).count());
  return t;
}

LocalTime GetLocalTime() {
  LocalTimeSource source;
  {
    // The source is copied under the lock and called after its release, so a source may itself
    // call SetLocalTimeSource without a deadlock.
    std::lock_guard<std::mutex> hold(g_source_lock);
    source = Source();
  }
  if (source) return source();
  return LocalTimeOf(std::chrono::system_clock::now());
}

void SetLocalTimeSource(LocalTimeSource source) {
  std::lock_guard<std::mutex> hold(g_source_lock);
  Source() = std::move(source);
}

}  // namespace win
