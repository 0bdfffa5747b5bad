// Sending the performance record to the test-report window.

#include <chrono>

#include "console/logger.h"
#include "console/performance_record.h"
#include "platform/win/copydata.h"

namespace ConsoleMode {

bool SendPerformanceRecord(const PerformanceRecord& record) {
  std::unique_ptr<win::WindowHandle> window = win::FindWindowByTitle(kPerformanceReportWindow);
  if (window == nullptr) return false;
  const auto bytes = SerializePerformanceRecord(record);
  return win::SendCopyData(*window, kPerformanceReportWParam, kPerformanceRecordId, bytes.data(),
                           bytes.size(), std::chrono::milliseconds(kPerformanceReportTimeoutMs));
}

void Logger::SendPerformanceReport() const {
  SendPerformanceRecord(g_PerformanceRecord);
}

}  // namespace ConsoleMode
