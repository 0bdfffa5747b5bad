// The lines of the console's progress callbacks.

#include "console/progress_lines.h"

#include <gtest/gtest.h>

#include <sstream>

#include "console/progress_callbacks.h"

namespace {

using namespace ConsoleMode;

class ProgressLines : public ::testing::Test {
 protected:
  ProgressLines()
      : m_Logger(
            m_Out, 7, [] { return std::tm{}; }, [] { return 0.0; }) {
    m_Logger.SetVerbosity(2);
  }
  std::ostringstream m_Out;
  Logger m_Logger;
};

TEST_F(ProgressLines, PercentagesShowAtNewMultiplesOfFiveAndEndTheLineAt100) {
  PercentLine line("% sent.");
  for (unsigned percent : {0u, 3u, 5u, 5u, 10u, 100u}) line.Report(m_Logger, percent);
  EXPECT_EQ(m_Out.str(), "\r5% sent.\r10% sent.\r100% sent.\n[00:00:00][7]");
}

TEST_F(ProgressLines, AStageAfterOneThatReached100ShowsItsZero) {
  PercentLine line("% sent.");
  for (unsigned percent : {50u, 100u, 0u, 5u, 100u, 100u}) line.Report(m_Logger, percent);
  EXPECT_EQ(m_Out.str(),
            "\r50% sent.\r100% sent.\n[00:00:00][7]\r0% sent.\r5% sent.\r100% sent.\n"
            "[00:00:00][7]\n[00:00:00][7]");
}

TEST_F(ProgressLines, PercentagesAreProgressLevelOnly) {
  m_Logger.SetVerbosity(1);
  PercentLine line("% sent.");
  for (unsigned percent : {5u, 100u}) line.Report(m_Logger, percent);
  EXPECT_EQ(m_Out.str(), "");
}

TEST_F(ProgressLines, FormatStartNamesTheStorageAndTheRangeInHexadecimal) {
  struct Case {
    uint32_t storage;
    uint32_t begin;
    uint32_t length;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, 33554432, "Format NOR Address:0x0, Length:0x2000000]..."},
      {1, 0xABC00, 0x100, "Format NAND Address:0xabc00, Length:0x100]..."},
      {2, 1, 2, "Format eMMC Address:0x1, Length:0x2]..."},
      {7, 0, 0, "Format  Address:0x0, Length:0x0]..."},
  };
  for (const Case& c : cases) {
    m_Out.str("");
    WriteFormatStart(m_Logger, c.storage, c.begin, c.length);
    m_Logger << 255;  // decimal again afterwards
    EXPECT_EQ(m_Out.str(), std::string(c.line) + "\n[00:00:00][7]255");
  }
}

TEST_F(ProgressLines, FileCounterEndsTheLineWhenTheCountsMeet) {
  for (unsigned current : {1u, 2u, 3u}) WriteFileCounter(m_Logger, "Backup", 3, current);
  WriteFileCounter(m_Logger, "Restore", 1, 1);
  EXPECT_EQ(m_Out.str(),
            "\rTotal Backup Files : 3, Current Backup File : 1"
            "\rTotal Backup Files : 3, Current Backup File : 2"
            "\rTotal Backup Files : 3, Current Backup File : 3\n[00:00:00][7]"
            "\rTotal Restore Files : 1, Current Restore File : 1\n[00:00:00][7]");
}

TEST(ProgressCallbacks, AtDefaultVerbosityOnlyThePowerOnLinesAppear) {
  ::testing::internal::CaptureStdout();
  g_Logger.SetVerbosity(1);
  EXPECT_EQ(ConsolePowerOnCallback(nullptr, nullptr), 0);
  EXPECT_EQ(ConsoleDaDownloadInitCallback(nullptr), 0);
  EXPECT_EQ(ConsoleImageDownloadInitCallback(nullptr), 0);
  EXPECT_EQ(ConsoleFormatInitCallback(0, 0, 16, nullptr), 0);
  EXPECT_EQ(ConsoleFormatProgressCallback(50, nullptr), 0);
  EXPECT_EQ(ConsoleDownloadProgressCallback(100, 1, 1, nullptr), 0);
  ConsoleBackupFileCallback(1, 1, nullptr);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const size_t first = out.find("COM port is open.\n");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("]Trying to sync with the target...\n", first), std::string::npos) << out;
  EXPECT_EQ(out.find("Downloading"), std::string::npos) << out;
  EXPECT_EQ(out.find("%"), std::string::npos) << out;
  EXPECT_EQ(out.find("Format"), std::string::npos) << out;
}

TEST(ProgressCallbacksDeath, PercentageAbove100BreaksTheInvariant) {
  std::ostringstream out;
  Logger logger(
      out, 1, [] { return std::tm{}; }, [] { return 0.0; });
  PercentLine line("%");
  EXPECT_DEATH(line.Report(logger, 101), "percent <= 100");
}

}  // namespace
