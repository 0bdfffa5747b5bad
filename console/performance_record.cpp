#include "console/performance_record.h"

#include <algorithm>
#include <cstring>

namespace ConsoleMode {

const char kPerformanceReportWindow[] = "Stelbo";

PerformanceRecord g_PerformanceRecord;

namespace {

template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

void PutWord(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

}  // namespace

void FillPerformanceRecord(PerformanceRecord& record, int32_t processId,
                           const std::string& platform, const std::string& codeBase,
                           const std::string& testDescription, const std::string& testStep) {
  record = PerformanceRecord{};
  record.m_Marker = 1;
  record.m_ProcessId = processId;
  CopyText(record.m_Platform, platform);
  CopyText(record.m_CodeBase, codeBase);
  CopyText(record.m_TestDescription, testDescription);
  CopyText(record.m_TestStep, testStep);
}

void SetPerformanceDaVersion(PerformanceRecord& record, const std::string& daVersion) {
  CopyText(record.m_DaVersion, "DAv" + daVersion);
}

bool HasPerformanceDaVersion(const PerformanceRecord& record) {
  return record.m_DaVersion[0] != '\0';
}

std::array<uint8_t, kPerformanceRecordSize> SerializePerformanceRecord(
    const PerformanceRecord& record) {
  std::array<uint8_t, kPerformanceRecordSize> bytes{};
  uint8_t* out = bytes.data();
  PutWord(out + 0, static_cast<uint32_t>(record.m_Marker));
  PutWord(out + 4, static_cast<uint32_t>(record.m_ProcessId));
  std::memcpy(out + 8, record.m_Platform, 32);
  std::memcpy(out + 40, record.m_CodeBase, 256);
  std::memcpy(out + 296, record.m_TestDescription, 64);
  std::memcpy(out + 360, record.m_TestStep, 64);
  std::memcpy(out + 424, record.m_DaVersion, 16);
  uint64_t elapsed = 0;
  std::memcpy(&elapsed, &record.m_ElapsedSeconds, 8);
  PutWord(out + 440, static_cast<uint32_t>(elapsed));
  PutWord(out + 444, static_cast<uint32_t>(elapsed >> 32));
  for (int i = 0; i < 5; ++i)
    PutWord(out + 448 + 4 * i, static_cast<uint32_t>(record.m_Reserved[i]));
  PutWord(out + 468, static_cast<uint32_t>(record.m_Tail));
  return bytes;
}

PerformanceRecord ParsePerformanceRecord(const uint8_t* bytes) {
  PerformanceRecord record;
  record.m_Marker = static_cast<int32_t>(GetWord(bytes + 0));
  record.m_ProcessId = static_cast<int32_t>(GetWord(bytes + 4));
  std::memcpy(record.m_Platform, bytes + 8, 32);
  std::memcpy(record.m_CodeBase, bytes + 40, 256);
  std::memcpy(record.m_TestDescription, bytes + 296, 64);
  std::memcpy(record.m_TestStep, bytes + 360, 64);
  std::memcpy(record.m_DaVersion, bytes + 424, 16);
  const uint64_t elapsed =
      GetWord(bytes + 440) | (static_cast<uint64_t>(GetWord(bytes + 444)) << 32);
  std::memcpy(&record.m_ElapsedSeconds, &elapsed, 8);
  for (int i = 0; i < 5; ++i)
    record.m_Reserved[i] = static_cast<int32_t>(GetWord(bytes + 448 + 4 * i));
  record.m_Tail = static_cast<int32_t>(GetWord(bytes + 468));
  return record;
}

}  // namespace ConsoleMode
