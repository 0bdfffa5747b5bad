#include "console/progress_callbacks.h"

#include <type_traits>

#include "console/logger.h"
#include "console/progress_lines.h"
#include "platform/norvane/zelto.h"

namespace ConsoleMode {

// The library headers give the types; the callbacks must match them.
static_assert(std::is_same_v<decltype(&ConsolePowerOnCallback), PowerOnCallbackFn>);
static_assert(std::is_same_v<decltype(&ConsoleDaDownloadInitCallback), StageInitCallbackFn>);
static_assert(std::is_same_v<decltype(&ConsoleFormatInitCallback), FormatInitCallbackFn>);
static_assert(std::is_same_v<decltype(&ConsoleFormatProgressCallback), PercentCallbackFn>);
static_assert(std::is_same_v<decltype(&ConsoleDownloadProgressCallback), StageProgressCallbackFn>);
static_assert(std::is_same_v<decltype(&ConsoleBackupFileCallback), ZeltoFileProgressCallbackFn>);

namespace {

// One remembered percentage for all the stages the download progress serves.
PercentLine g_DownloadProgress("% of image data sent to the target.");
PercentLine g_PreFormatProgress("% of data are pre-formatted.");

int StageLine(const char* text) {
  g_Logger.SetLevel(2) << text << std::endl;
  return 0;
}

}  // namespace

int ConsolePowerOnCallback(COM_HANDLE, void*) {
  g_Logger.SetLevel(1) << "COM port is open." << std::endl;
  g_Logger.SetLevel(1) << "Trying to sync with the target..." << std::endl;
  return 0;
}

int ConsoleDaDownloadInitCallback(void*) {
  return StageLine("Downloading DA...");
}

int ConsoleBootLoaderInitCallback(void*) {
  return StageLine("Downloading bootloader...");
}

int ConsoleImageDownloadInitCallback(void*) {
  return StageLine("Downloading images...");
}

int ConsolePreFormatInitCallback(void*) {
  return StageLine("Pre-format code area for better download performance now...");
}

int ConsoleFormatInitCallback(uint32_t storageType, uint32_t begin, uint32_t length, void*) {
  WriteFormatStart(g_Logger, storageType, begin, length);
  return 0;
}

int ConsoleFormatProgressCallback(uint8_t percent, void*) {
  g_Logger.SetLevel(2) << "\r" << static_cast<unsigned>(percent) << "% of data are formatted.";
  return 0;
}

int ConsoleDownloadProgressCallback(uint8_t percent, uint32_t, uint32_t, void*) {
  g_DownloadProgress.Report(g_Logger, percent);
  return 0;
}

int ConsolePreFormatProgressCallback(uint8_t percent, void*) {
  g_PreFormatProgress.Report(g_Logger, percent);
  return 0;
}

void ConsoleBackupFileCallback(uint8_t total, uint8_t current, void*) {
  WriteFileCounter(g_Logger, "Backup", total, current);
}

void ConsoleRestoreFileCallback(uint8_t total, uint8_t current, void*) {
  WriteFileCounter(g_Logger, "Restore", total, current);
}

}  // namespace ConsoleMode
