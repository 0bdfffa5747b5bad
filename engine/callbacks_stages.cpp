// Stage starts and progress of the library calls.
#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

namespace {

tboot_1* Worker(void* user) {
  return static_cast<tboot_1*>(user);
}

constexpr int kValidUnchanged = -1;

int StartStage(void* user, const char* text, vcl::TColor color, int valid) {
  tboot_1* w = Worker(user);
  w->m_StageText = text;
  w->m_Percent = 0;
  w->m_BytesDone = 0;
  if (valid != kValidUnchanged) w->m_ProgressValid = static_cast<uint8_t>(valid);
  w->m_StageColor = color;
  w->SyncStartStage();
  return 0;
}

int ByteProgress(uint8_t percent, uint32_t done, uint32_t total, void* user) {
  tboot_1* w = Worker(user);
  w->m_Percent = percent;
  w->m_BytesDone = done;
  w->m_BytesTotal = total;
  w->m_ProgressValid = 1;
  w->SyncUpdateProgress();
  return 0;
}

int PercentProgress(uint8_t percent, void* user, bool clears_valid) {
  tboot_1* w = Worker(user);
  w->m_Percent = percent;
  if (clears_valid) w->m_ProgressValid = 0;
  w->SyncUpdateProgress();
  return 0;
}

const char* StorageWord(uint32_t storage_type) {
  switch (storage_type) {
    case HW_STORAGE_NOR:
      return "NOR";
    case HW_STORAGE_NAND:
      return "NAND";
    case HW_STORAGE_EMMC:
      return "eMMC";
    default:
      return "";
  }
}

}  // namespace

int DaDownloadInitCallback(void* user) {
  Worker(user)->SyncStartElapsedTimer();
  Worker(user)->SyncSetVelkaStatus("文件下载中,请不要拔除电源...");
  return StartStage(user, "Download DA now...", 0x0000FF, 1);
}
int FlashDownloadInitCallback(void* user) {
  return StartStage(user, "Download software to flash now...", 0xFF0000, 1);
}
int PreFormatInitCallback(void* user) {
  return StartStage(user, "Pre-format code area for better download performance now...", 0x00FFFF,
                    kValidUnchanged);
}
int FsImageInitCallback(void* user) {
  return StartStage(user, "Download filesystem image to flash now...", 0x008080, 1);
}
int PartitionImageInitCallback(void* user) {
  return StartStage(user, "Download partition image to flash now...", 0xFFFF00, 1);
}
int BootLoaderInitCallback(void* user) {
  return StartStage(user, "Download BootLoader now...", 0xA00070, 1);
}
int PostProcessInitCallback(void* user) {
  return StartStage(user, "Proceed post-process now...", 0x990000, 0);
}
int UpdateParamInitCallback(void* user) {
  return StartStage(user, "Update parameters now ...", 0x8A28E5, 0);
}
int EnableBootInitCallback(void* user) {
  return StartStage(user, "Enable boot now ...", 0x8A28E5, 0);
}
int GpsDaDownloadInitCallback(void* user) {
  return StartStage(user, "Download GPS's DA now...", 0xF0CAA6, 1);
}
int GpsFwDownloadInitCallback(void* user) {
  return StartStage(user, "Download firmware to GPS's flash now...", 0xF0CAA6, 1);
}

int FormatInitCallback(uint32_t storage_type, uint32_t begin, uint32_t length, void* user) {
  tboot_1* w = Worker(user);
  if (storage_type == HW_STORAGE_EMMC) {
    const unsigned long long bytes = static_cast<unsigned long long>(length) * 512;
    w->m_StageText = win::Format("Format eMMC flash...SIZE[0x%011llX]. ", bytes);
  } else if (storage_type == HW_STORAGE_NAND) {
    w->m_StageText = win::Format("Format NAND flash... ADDR[0x%08X], LEN[0x%08X]. ", begin, length);
  } else {
    w->m_StageText = win::Format("Format NOR flash... ADDR[0x%08X], LEN[0x%08X]. ", begin, length);
  }
  w->SyncStartElapsedTimer();
  w->m_StageColor = 0x008000;
  w->m_Percent = 0;
  w->m_ProgressValid = 0;
  w->SyncStartStage();
  return 0;
}

int ReadbackInitCallback(uint32_t storage_type, uint32_t addr, uint32_t length, const char* file,
                         void* user) {
  tboot_1* w = Worker(user);
  const char* word = StorageWord(storage_type);
  unsigned long long address = addr;
  unsigned long long size = length;
  if (storage_type == HW_STORAGE_EMMC) {
    address *= 512;
    size *= 512;
  }
  if (file != nullptr) {
    w->m_StageText =
        win::Format("Readback %s flash... ADDR[0x%08llX], LEN[0x%08llX]. ", word, address, size);
    w->m_StageHint = win::Format("Readback %s flash to \"%s\" ", word, file);
  } else {
    w->m_StageText = win::Format("Readback %s flash to buffer... ADDR[0x%08llX], LEN[0x%08llX]. ",
                                 word, address, size);
    w->m_StageHint = AnsiString();
  }
  w->m_StageColor = 0xFF0000;
  w->m_Percent = 0;
  w->m_BytesDone = 0;
  w->m_ProgressValid = 1;
  w->SyncStartStage();
  return 0;
}

int GpsReadbackInitCallback(const char* file, void* user) {
  tboot_1* w = Worker(user);
  w->m_StageText = "Readback GPS FW ...";
  w->m_StageHint = win::Format("Readback GPS FW from flash to \"%s\". ", file ? file : "");
  w->m_StageColor = 0xF0CAA6;
  w->m_Percent = 0;
  w->m_BytesDone = 0;
  w->m_ProgressValid = 1;
  w->SyncStartStage();
  return 0;
}

int DaDownloadProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int FlashDownloadProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int FsImageProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int PartitionImageProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int BootLoaderProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int ReadbackProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int GpsDaDownloadProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int GpsFwDownloadProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int GpsReadbackProgressCallback(uint8_t p, uint32_t d, uint32_t t, void* u) {
  return ByteProgress(p, d, t, u);
}
int ZeltoProgressCallback(uint8_t p, uint32_t d, uint32_t t, uint32_t, void* u) {
  return ByteProgress(p, d, t, u);
}

int PreFormatProgressCallback(uint8_t percent, void* user) {
  tboot_1* w = Worker(user);
  w->m_BytesDone = 0;
  w->m_BytesTotal = 0;
  return PercentProgress(percent, user, false);
}
int FormatProgressCallback(uint8_t percent, void* user) {
  return PercentProgress(percent, user, true);
}
int PostProcessProgressCallback(uint8_t percent, void* user) {
  return PercentProgress(percent, user, true);
}
int UpdateParamProgressCallback(uint8_t percent, void* user) {
  return PercentProgress(percent, user, true);
}
int EnableBootProgressCallback(uint8_t percent, void* user) {
  return PercentProgress(percent, user, true);
}
