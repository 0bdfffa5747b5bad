// The logger's levels, verbosity, line prefix and timer.

#include "console/logger.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using ConsoleMode::Logger;

class LoggerTest : public ::testing::Test {
 protected:
  LoggerTest()
      : m_Logger(
            m_Out, 4242, [this] { return m_Now; }, [this] { return m_Steady; }) {
    SetTime(9, 5, 3);
  }
  void SetTime(int hour, int minute, int second) {
    m_Now = std::tm{};
    m_Now.tm_hour = hour;
    m_Now.tm_min = minute;
    m_Now.tm_sec = second;
  }

  std::ostringstream m_Out;
  std::tm m_Now{};
  double m_Steady = 1000.0;
  Logger m_Logger;
};

TEST_F(LoggerTest, FirstLineHasNoPrefixAndEachEndedLineStartsTheNext) {
  m_Logger.SetLevel(1) << "first" << std::endl;
  SetTime(23, 59, 7);
  m_Logger.SetLevel(1) << "second " << 42 << std::endl;
  EXPECT_EQ(m_Out.str(), "first\n[09:05:03][4242]second 42\n[23:59:07][4242]");
}

TEST_F(LoggerTest, VerbosityDecidesWhichLevelsAreWritten) {
  struct Case {
    int verbosity;
    const char* expected;
  };
  const Case cases[] = {
      {0, ""},
      {1, "one\n[09:05:03][4242]"},
      {2, "one\n[09:05:03][4242]two\n[09:05:03][4242]"},
      {3, "one\n[09:05:03][4242]two\n[09:05:03][4242]three\n[09:05:03][4242]"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    Logger logger(
        out, 4242, [this] { return m_Now; }, [this] { return m_Steady; });
    logger.SetVerbosity(c.verbosity);
    logger.SetLevel(0) << "zero" << std::endl;
    logger.SetLevel(1) << "one" << std::endl;
    logger.SetLevel(2) << "two" << std::endl;
    logger.SetLevel(3) << "three" << std::endl;
    EXPECT_EQ(out.str(), c.expected) << "verbosity " << c.verbosity;
  }
}

TEST_F(LoggerTest, SuppressedMessageWritesNeitherTextNorLineEnd) {
  m_Logger.SetLevel(1) << "a" << std::endl;
  m_Logger.SetLevel(2) << "progress" << std::endl;
  // No level set: the level of the message before holds.
  m_Logger << "still progress" << std::endl;
  m_Logger.SetLevel(1) << "b" << std::endl;
  EXPECT_EQ(m_Out.str(), "a\n[09:05:03][4242]b\n[09:05:03][4242]");
}

TEST_F(LoggerTest, NumberBaseChangesOnlyWhatFollowsAndNeverThePrefix) {
  m_Logger.SetLevel(1) << std::hex << 255 << std::endl;
  SetTime(10, 11, 12);
  m_Logger << 255 << std::dec << " " << 255 << std::endl;
  EXPECT_EQ(m_Out.str(), "ff\n[09:05:03][4242]ff 255\n[10:11:12][4242]");
}

TEST_F(LoggerTest, WideTextIsWrittenAsUtf8) {
  m_Logger.SetLevel(1) << std::wstring(L"\u66f4\u65b0") << L"!";
  EXPECT_EQ(m_Out.str(), "\xE6\x9B\xB4\xE6\x96\xB0!");
}

TEST_F(LoggerTest, TimerStartsOnceAndRunsOnTheSteadyClock) {
  EXPECT_EQ(m_Logger.ElapsedSeconds(), 0.0);
  m_Logger.StartTimer();
  m_Steady = 1002.5;
  m_Logger.StartTimer();
  m_Steady = 1004.0;
  EXPECT_DOUBLE_EQ(m_Logger.ElapsedSeconds(), 4.0);
}

}  // namespace
