#pragma once
// The lines the console's progress callbacks write, apart from the
// callbacks themselves so that each can be written to any logger.

#include <cstdint>

#include "console/logger.h"

namespace ConsoleMode {

// A percentage line that is written only at multiples of 5 that differ from
// the last one written, each after a carriage return; the line ends at 100.
// The last percentage is kept for the life of the object (the callbacks
// keep theirs for the life of the process).
class PercentLine {
 public:
  explicit PercentLine(const char* text) : m_Text(text) {}
  // `percent` above 100 breaks the library's invariant.
  void Report(Logger& logger, unsigned percent);

 private:
  const char* m_Text;
  unsigned m_Last = 0;
};

// "Format NOR Address:0x0, Length:0x2000000]..." and the end of the line.
void WriteFormatStart(Logger& logger, uint32_t storageType, uint32_t begin, uint32_t length);
// "\rTotal Backup Files : 3, Current Backup File : 1"; the line ends when
// the counts are equal. `kind` is "Backup" or "Restore".
void WriteFileCounter(Logger& logger, const char* kind, unsigned total, unsigned current);

}  // namespace ConsoleMode
