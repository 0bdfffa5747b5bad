// The performance record reaches a window titled "Stelbo", and a run with
// no such window just goes on.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "console/logger.h"
#include "console/performance_record.h"
#include "platform/win/copydata.h"
#include "platform/win/temp_folder.h"

namespace {

using namespace ConsoleMode;

// Each test gets a runtime folder of its own, so a real report window of
// the user never sees these records.
class PerformanceReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_Folder.path().empty());
    setenv("XDG_RUNTIME_DIR", m_Folder.path().c_str(), 1);
  }
  TempFolder m_Folder{SocketTempRoot(), "kestrin-rt"};
};

TEST_F(PerformanceReport, RecordArrivesWithItsIdentifierAndWParam) {
  auto receiver = win::CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  FillPerformanceRecord(g_PerformanceRecord, 77, "platform", "base", "desc", "step");
  SetPerformanceDaVersion(g_PerformanceRecord, "3.1");
  g_PerformanceRecord.m_ElapsedSeconds = 1.5;
  g_Logger.SendPerformanceReport();

  win::CopyDataMessage message;
  ASSERT_TRUE(receiver->Receive(&message, std::chrono::seconds(5)));
  EXPECT_EQ(message.identifier, 100u);
  EXPECT_EQ(message.wparam, 1000u);
  const auto expected = SerializePerformanceRecord(g_PerformanceRecord);
  ASSERT_EQ(message.bytes.size(), 472u);
  EXPECT_TRUE(std::equal(message.bytes.begin(), message.bytes.end(), expected.begin()));
}

TEST_F(PerformanceReport, NoWindowMeansNothingIsSent) {
  PerformanceRecord record;
  EXPECT_FALSE(SendPerformanceRecord(record));
}

}  // namespace
