// The performance record's bytes, field by field.

#include "console/performance_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ConsoleMode;

std::string Field(const std::array<uint8_t, kPerformanceRecordSize>& bytes, size_t offset,
                  size_t width) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

TEST(PerformanceRecord, BytesFieldByField) {
  PerformanceRecord record;
  FillPerformanceRecord(record, 0x01020304, std::string(40, 'P'), "0123456789", "description",
                        std::string(64, 'S'));
  SetPerformanceDaVersion(record, "1.2.3");
  record.m_ElapsedSeconds = 12.5;
  const auto bytes = SerializePerformanceRecord(record);

  ASSERT_EQ(bytes.size(), 472u);
  EXPECT_EQ(Field(bytes, 0, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(Field(bytes, 4, 4), std::string("\x04\x03\x02\x01", 4));
  // A text longer than its field fills it with no terminating zero.
  EXPECT_EQ(Field(bytes, 8, 32), std::string(32, 'P'));
  // A short text is followed by zero bytes to the end of its field.
  EXPECT_EQ(Field(bytes, 40, 256), "0123456789" + std::string(246, '\0'));
  EXPECT_EQ(Field(bytes, 296, 64), "description" + std::string(53, '\0'));
  EXPECT_EQ(Field(bytes, 360, 64), std::string(64, 'S'));
  EXPECT_EQ(Field(bytes, 424, 16), "DAv1.2.3" + std::string(8, '\0'));
  // 12.5 as an IEEE 754 double, little-endian.
  EXPECT_EQ(Field(bytes, 440, 8), std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8));
  EXPECT_EQ(Field(bytes, 448, 24), std::string(24, '\0'));
}

TEST(PerformanceRecord, FillClearsWhatWasThereAndNoDaMeansAZeroField) {
  PerformanceRecord record;
  SetPerformanceDaVersion(record, "old");
  record.m_ElapsedSeconds = 3.0;
  FillPerformanceRecord(record, 7, "", "", "", "");
  EXPECT_FALSE(HasPerformanceDaVersion(record));
  const auto bytes = SerializePerformanceRecord(record);
  EXPECT_EQ(Field(bytes, 8, 464), std::string(464, '\0'));
  SetPerformanceDaVersion(record, "a very long version text");
  EXPECT_TRUE(HasPerformanceDaVersion(record));
  EXPECT_EQ(Field(SerializePerformanceRecord(record), 424, 16), "DAva very long v");
}

TEST(PerformanceRecord, ReceiverReadsBackWhatWasSent) {
  PerformanceRecord record;
  FillPerformanceRecord(record, 99, "platform", "base", "desc", "step");
  SetPerformanceDaVersion(record, "2.0");
  record.m_ElapsedSeconds = 0.125;
  const auto bytes = SerializePerformanceRecord(record);
  const PerformanceRecord back = ParsePerformanceRecord(bytes.data());
  EXPECT_EQ(SerializePerformanceRecord(back), bytes);
  EXPECT_EQ(back.m_ProcessId, 99);
  EXPECT_DOUBLE_EQ(back.m_ElapsedSeconds, 0.125);
}

}  // namespace
