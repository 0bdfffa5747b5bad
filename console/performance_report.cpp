// Sending the performance record to the test-report window.

#include <chrono>

#include "console/logger.h"
#include "console/performance_record.h"
#include "platform/win/copydata.h"

namespace ConsoleMode {

bool SendPerformanceRecord(const PerformanceRecord& record) {
  const auto bytes = SerializePerformanceRecord(record);
  return win::SendCopyDataToWindow(kPerformanceReportWindow, kPerformanceReportWParam,
                                   kPerformanceRecordId, bytes.data(), bytes.size(),
                                   std::chrono::milliseconds(kPerformanceReportTimeoutMs)) ==
         win::CopyDataResult::Sent;
}

void Logger::SendPerformanceReport() const {
  SendPerformanceRecord(g_PerformanceRecord);
}

}  // namespace ConsoleMode
