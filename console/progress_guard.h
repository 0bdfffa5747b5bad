#pragma once
// The percentage callbacks as the settings put them into the records. A
// percentage above 100 is a fault of the library's report, not of the run:
// it is not shown and the operation goes on.

#include <cstdint>

namespace ConsoleMode {

int GuardedDownloadProgressCallback(uint8_t percent, uint32_t bytesSent, uint32_t bytesTotal,
                                    void* user);
int GuardedPreFormatProgressCallback(uint8_t percent, void* user);

}  // namespace ConsoleMode
