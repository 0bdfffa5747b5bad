#pragma once
// The console's answers to the libraries' progress callbacks: short lines
// through the console logger (the first connection lines at level 1, the
// rest at level 2). The user value is not read; every callback lets the
// library go on.

#include <cstdint>

#include "platform/norvane/kolm.h"

namespace ConsoleMode {

int ConsolePowerOnCallback(COM_HANDLE port, void* user);
int ConsoleDaDownloadInitCallback(void* user);
int ConsoleBootLoaderInitCallback(void* user);
int ConsoleImageDownloadInitCallback(void* user);
int ConsolePreFormatInitCallback(void* user);
int ConsoleFormatInitCallback(uint32_t storageType, uint32_t begin, uint32_t length, void* user);
int ConsoleFormatProgressCallback(uint8_t percent, void* user);
int ConsoleDownloadProgressCallback(uint8_t percent, uint32_t bytesSent, uint32_t bytesTotal,
                                    void* user);
int ConsolePreFormatProgressCallback(uint8_t percent, void* user);
void ConsoleBackupFileCallback(uint8_t total, uint8_t current, void* user);
void ConsoleRestoreFileCallback(uint8_t total, uint8_t current, void* user);

}  // namespace ConsoleMode
