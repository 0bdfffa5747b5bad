#include "tools/stelbo/record_text.h"

#include <cstdio>
#include <cstring>

#include "console/performance_record.h"

namespace {

// A text field up to its first zero byte, or whole when it has none.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

std::string DescribeMessage(uint64_t identifier, uint64_t wparam,
                            const std::vector<unsigned char>& bytes) {
  using namespace ConsoleMode;
  if (identifier != kPerformanceRecordId || bytes.size() != kPerformanceRecordSize) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "ignored message: identifier %llu, wParam %llu, %zu bytes (expected %u, %zu)\n",
                  static_cast<unsigned long long>(identifier),
                  static_cast<unsigned long long>(wparam), bytes.size(), kPerformanceRecordId,
                  kPerformanceRecordSize);
    return line;
  }
  const PerformanceRecord record = ParsePerformanceRecord(bytes.data());
  char numbers[200];
  std::snprintf(numbers, sizeof numbers,
                "performance record: marker %d, process %d, wParam %llu, elapsed %.3f s\n",
                record.m_Marker, record.m_ProcessId, static_cast<unsigned long long>(wparam),
                record.m_ElapsedSeconds);
  std::string text = numbers;
  text += "  platform:         " + FieldText(record.m_Platform) + "\n";
  text += "  code base:        " + FieldText(record.m_CodeBase) + "\n";
  text += "  test description: " + FieldText(record.m_TestDescription) + "\n";
  text += "  test step:        " + FieldText(record.m_TestStep) + "\n";
  text += "  DA version:       " + FieldText(record.m_DaVersion) + "\n";
  return text;
}
