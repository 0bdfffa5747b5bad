#pragma once
// Clocks. Elapsed times come from the steady clock, which no change of the
// system time moves; local time comes from a source that tests replace.

#include <chrono>
#include <cstdint>
#include <functional>

namespace win {

// Milliseconds since an arbitrary fixed point, like GetTickCount.
uint32_t GetTickCount();
uint64_t GetTickCount64();

// Milliseconds of wall time since this process started: what clock()
// gives on Windows (CLOCKS_PER_SEC 1000). The C library's clock() here
// counts processor time instead, which stands still while a run waits on
// the serial line, so elapsed times use this.
int64_t ProcessClockMillis();

// Measures the time from its start (or last Restart).
class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  void Restart() { start_ = std::chrono::steady_clock::now(); }
  std::chrono::milliseconds Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_);
  }
  double ElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A moment of local time, shaped like SYSTEMTIME.
struct LocalTime {
  int year = 1970;      // e.g. 2026
  int month = 1;        // 1 to 12
  int day = 1;          // 1 to 31
  int day_of_week = 4;  // 0 Sunday to 6 Saturday
  int hour = 0;         // 0 to 23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

using LocalTimeSource = std::function<LocalTime()>;

// The current local time, from the source in force.
LocalTime GetLocalTime();
// Replaces the source (tests); an empty function restores the system clock.
void SetLocalTimeSource(LocalTimeSource source);
// The system's local time for a given moment.
LocalTime LocalTimeOf(std::chrono::system_clock::time_point when);

}  // namespace win
