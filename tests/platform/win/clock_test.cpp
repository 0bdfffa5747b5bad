#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include <stdlib.h>

namespace win {
namespace {

TEST(LocalTimeTest, ComesFromTheInjectedSource) {
  LocalTime fixed;
  fixed.year = 2026;
  fixed.month = 12;
  fixed.day = 31;
  fixed.hour = 23;
  fixed.minute = 59;
  fixed.second = 58;
  SetLocalTimeSource([&] { return fixed; });
  LocalTime t = GetLocalTime();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.second, 58);
  SetLocalTimeSource(nullptr);
  EXPECT_NE(GetLocalTime().year, 0);
}

TEST(LocalTimeTest, SystemTimeIsBrokenDownInTheLocalZone) {
  struct Case {
    const char* zone;
    int hour, day, day_of_week;
  } cases[] = {{"UTC0", 9, 31, 4}, {"XYZ-10", 19, 31, 4}, {"ABC+10", 23, 30, 3}};
  // 2026-12-31 09:52:07.250 UTC, a Thursday.
  auto when = std::chrono::system_clock::from_time_t(1798710727) + std::chrono::milliseconds(250);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    setenv("TZ", c.zone, 1);
    tzset();
    LocalTime t = LocalTimeOf(when);
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.day_of_week, c.day_of_week);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, 52);
    EXPECT_EQ(t.second, 7);
    EXPECT_EQ(t.millisecond, 250);
  }
}

TEST(ProcessClock, CountsWallTimeNotProcessorTime) {
  // A wait uses no processor time; clock() would stand still across it.
  int64_t before = ProcessClockMillis();
  EXPECT_GE(before, 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
  struct timespec ts {
    0, 30 * 1000 * 1000
  };
  nanosleep(&ts, nullptr);  // the wait being measured, not a wait for a thread
  while (std::chrono::steady_clock::now() < until) {
  }
  EXPECT_GE(ProcessClockMillis() - before, 30);
}

}  // namespace
}  // namespace win
