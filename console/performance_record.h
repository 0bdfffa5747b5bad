#pragma once
// The performance record: a fixed 472-byte block that a successful console
// run sends to the window of the test-report program "Stelbo" (identifier
// 100, wParam 1000, a 100 ms time-out). Little-endian; texts are cut to their
// field and padded with zero bytes (a text as long as its field has no
// terminating zero).
//
//   offset width content
//        0     4 32-bit integer 1
//        4     4 process id
//        8    32 platform information (-P)
//       40   256 code base information (-B)
//      296    64 test description (-C)
//      360    64 test step (-S)
//      424    16 "DAv" and the version of the DA a command loaded; zero when none
//      440     8 elapsed seconds, IEEE 754 double
//      448    20 five 32-bit words, zero
//      468     4 zero

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ConsoleMode {

constexpr size_t kPerformanceRecordSize = 472;
constexpr uint32_t kPerformanceRecordId = 100;
constexpr uintptr_t kPerformanceReportWParam = 1000;
constexpr int kPerformanceReportTimeoutMs = 100;
extern const char kPerformanceReportWindow[];  // "Stelbo"

struct PerformanceRecord {
  int32_t m_Marker = 0;
  int32_t m_ProcessId = 0;
  char m_Platform[32] = {};
  char m_CodeBase[256] = {};
  char m_TestDescription[64] = {};
  char m_TestStep[64] = {};
  char m_DaVersion[16] = {};
  double m_ElapsedSeconds = 0.0;
  int32_t m_Reserved[5] = {};
  int32_t m_Tail = 0;
};

// Clears the record and fills what console mode knows at its start.
void FillPerformanceRecord(PerformanceRecord& record, int32_t processId,
                           const std::string& platform, const std::string& codeBase,
                           const std::string& testDescription, const std::string& testStep);
// "DAv" followed by the DA's version text.
void SetPerformanceDaVersion(PerformanceRecord& record, const std::string& daVersion);
// True when a command has written the DA version.
bool HasPerformanceDaVersion(const PerformanceRecord& record);

// The record as it goes over the wire.
std::array<uint8_t, kPerformanceRecordSize> SerializePerformanceRecord(
    const PerformanceRecord& record);
// The record from its bytes (the receiver's side).
PerformanceRecord ParsePerformanceRecord(const uint8_t* bytes);

// Sends the record to the "Stelbo" window; false when there is no such
// window or it did not answer in time. Nothing is reported either way.
bool SendPerformanceRecord(const PerformanceRecord& record);

// The process's record.
extern PerformanceRecord g_PerformanceRecord;

}  // namespace ConsoleMode
