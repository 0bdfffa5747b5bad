#include "console/progress_lines.h"

#include <ios>

#include "common/assertion.h"

namespace ConsoleMode {

void PercentLine::Report(Logger& logger, unsigned percent) {
  KESTRIN_ASSERT(percent <= 100);
  if (percent != m_Last && percent % 5 == 0) {
    logger.SetLevel(2) << "\r" << percent << m_Text;
    m_Last = percent;
  }
  if (percent == 100) logger.SetLevel(2) << std::endl;
}

void WriteFormatStart(Logger& logger, uint32_t storageType, uint32_t begin, uint32_t length) {
  const char* kind = "";
  switch (storageType) {
    case 0:
      kind = "NOR";
      break;
    case 1:
      kind = "NAND";
      break;
    case 2:
      kind = "eMMC";
      break;
    default:
      break;
  }
  logger.SetLevel(2) << "Format " << kind << " Address:0x" << std::hex << begin << ", Length:0x"
                     << length << "]..." << std::dec << std::endl;
}

void WriteFileCounter(Logger& logger, const char* kind, unsigned total, unsigned current) {
  logger.SetLevel(2) << "\rTotal " << kind << " Files : " << total << ", Current " << kind
                     << " File : " << current;
  if (total == current) logger.SetLevel(2) << std::endl;
}

}  // namespace ConsoleMode
