#pragma once
// The GPS boot library (libgps_kolm.so): writes the GPS firmware into the
// flash of the phone's GPS chip and reads it back, over the UART. The tool
// does not link it: it loads the file beside the executable at run time and
// resolves every entry by name, e.g.
//   void* lib = dlopen(path_of(GPS_KOLM_LIBRARY_FILE), RTLD_NOW);
//   auto create = reinterpret_cast<GPS_DA_Create_t>(dlsym(lib, "GPS_DA_Create"));
// Each entry's type below is named after the entry with "_t" added.
//
// Conventions:
//   - Handles are created by address (GPS_DA_Create(&handle)) and destroyed
//     by address (the handle is cleared); other calls take them by value.
//   - Results are GPS_KOLM_RESULT codes, 0 success. A session (GPS_FlashDownload,
//     GPS_FlashReadback) answers (stage << 8) | code: the low 8 bits are the
//     code (0 success), the high bits the stage it ended in.
//   - Files: the GPS DA "gps_DA.bin" and the scatter "scat.txt" are in the
//     formats of norvane/FORMATS.md (its GPS section).
//   - Texts are 8-bit and zero-terminated.

#include <atomic>
#include <cstdint>

#include "platform/norvane/kolm.h"

#define GPS_KOLM_API __attribute__((visibility("default")))

struct GpsDaObject;
struct GpsDlObject;
struct GpsRbObject;
typedef GpsDaObject* GPS_DA_HANDLE;  // the GPS DA
typedef GpsDlObject* GPS_DL_HANDLE;  // the firmware images of a scatter
typedef GpsRbObject* GPS_RB_HANDLE;  // the readback list

typedef std::atomic<int32_t> GpsStopFlag;

// Results of the library (the wrapper of the tool maps them to its own
// GPS_STATUS codes of gps_status.h).
enum GPS_KOLM_RESULT : int {
  GPS_KOLM_OK = 0,
  // Session codes (low 8 bits of a session result).
  GPS_KOLM_INVALID_ARGUMENTS = 2,  // a missing record, handle or callback
  GPS_KOLM_COM_OPEN_FAIL = 3,      // the COM port cannot be opened
  GPS_KOLM_BAUDRATE_FAIL = 16,     // the GPS chip refused the line-speed change
  GPS_KOLM_DA_DOWNLOAD_FAIL = 17,  // the GPS DA could not be sent or did not start
  GPS_KOLM_NO_RESPONSE = 32,       // the GPS chip's boot ROM did not answer
  GPS_KOLM_STOPPED = 40,           // the stop flag asked to stop
  GPS_KOLM_FLASH_WRITE_FAIL = 48,  // the chip refused a write or an erase
  GPS_KOLM_FLASH_READ_FAIL = 49,   // the chip refused a read
  GPS_KOLM_VERIFY_FAIL = 50,       // what the flash holds differs from the image
  GPS_KOLM_LINE_ERROR = 51,        // the line broke or kept corrupting frames
  GPS_KOLM_TIMEOUT = 52,           // the chip did not answer in time
  GPS_KOLM_FILE_WRITE_FAIL = 53,   // a readback file cannot be written
  // Handle and file codes.
  GPS_KOLM_INVALID_HANDLE = 0x100,
  GPS_KOLM_FILE_OPEN_FAIL = 0x101,     // a DA or firmware file cannot be read
  GPS_KOLM_DA_INVALID_FORMAT = 0x102,  // not a GPS DA of ours
  GPS_KOLM_FW_INVALID_FORMAT = 0x103,  // an empty firmware file, or one larger than its region
  GPS_KOLM_INDEX_OUT_OF_RANGE = 0x104,
  GPS_KOLM_INVALID_PACKET_LENGTH = 0x105,  // not 256 to 4096 in steps of 256
  GPS_KOLM_INVALID_RANGE = 0x106,          // a readback range that is empty
  GPS_KOLM_LOG_OPEN_FAIL = 0x107,
  GPS_KOLM_LOG_NOT_ON = 0x108,
  // Scatter codes of GPS_DL_LoadScatter.
  GPS_KOLM_SCATTER_INVALID_ARGUMENTS = 0x300,  // 768
  GPS_KOLM_SCATTER_NO_IMAGE = 0xB00,           // 2816: the file names no image
  GPS_KOLM_SCATTER_FILE_OPEN_FAIL = 0xC00,     // 3072
  GPS_KOLM_SCATTER_SYNTAX_ERROR = 0xD00,       // 3328: a line not in the format
  GPS_KOLM_SCATTER_REGION_ERROR = 0xE00,       // 3584: regions overlap or leave the flash
};

// Stages of a session result's high bits.
enum GPS_SESSION_STAGE : int {
  GPS_STAGE_PORT = 1,
  GPS_STAGE_BOOT_ROM = 2,
  GPS_STAGE_DA = 3,
  GPS_STAGE_FLASH = 4,
};

// The start of a readback stage: the file being written.
typedef int (*GPS_ReadbackInitCallbackFn)(const char* file, void* user);

// Boot of the GPS chip through the phone and the GPS DA.
struct GpsBootArg {
  uint32_t m_gps_chip_type;  // 0: the chip the phone reports
  EXT_CLOCK m_ext_clock;     // the chip's clock (2: 26 MHz)
  GPS_DA_HANDLE m_da_handle;
  StageInitCallbackFn m_cb_download_da_init;
  void* m_cb_download_da_init_arg;
  StageProgressCallbackFn m_cb_download_da;
  void* m_cb_download_da_arg;
  PowerOnCallbackFn m_cb_power_on;       // null: none
  void* m_cb_power_on_arg;               // the caller's object
  uint32_t m_ms_boot_timeout;            // 0x0FFFFFFF: the library's default
  uint32_t m_max_start_cmd_retry_count;  // at least 1
  // The address of this record itself: the library refuses a record whose
  // word is not (a record copied without being rebuilt).
  const GpsBootArg* m_p_self;
  uint32_t m_power_on_gps;   // 1 (every session powers the GPS chip on)
  uint32_t m_sync_baudrate;  // 1: switch the line to the DA's rate after the DA starts
};

// Firmware download.
struct GpsDownloadArg {
  GPS_DL_HANDLE m_dl_handle;
  StageInitCallbackFn m_cb_download_init;
  void* m_cb_download_init_arg;
  StageProgressCallbackFn m_cb_download;
  void* m_cb_download_arg;
  uint32_t m_verify_after_download;  // 1: read the images back and compare
  uint32_t m_erase_before_download;  // 1: erase each region before writing it
};

// Firmware readback.
struct GpsReadbackArg {
  GPS_RB_HANDLE m_rb_handle;
  GPS_ReadbackInitCallbackFn m_cb_readback_init;
  void* m_cb_readback_init_arg;
  StageProgressCallbackFn m_cb_readback;
  void* m_cb_readback_arg;
};

// What a session leaves (the tool does not read it).
struct GpsResult {
  uint32_t m_stage;       // GPS_SESSION_STAGE reached
  uint32_t m_bytes;       // bytes written or read
  uint32_t m_chip_id;     // the GPS chip's id
  uint32_t m_flash_size;  // its flash in bytes
};

// The worker's stage callbacks for the DA stage and the firmware download.
struct GpsCallbackPair {
  StageInitCallbackFn m_cb_init;
  void* m_cb_init_arg;
  StageProgressCallbackFn m_cb_progress;
  void* m_cb_progress_arg;
};

// The same for a readback stage, whose start names the file.
struct GpsReadbackCallbackPair {
  GPS_ReadbackInitCallbackFn m_cb_init;
  void* m_cb_init_arg;
  StageProgressCallbackFn m_cb_progress;
  void* m_cb_progress_arg;
};

// ------------------------------------------------------------- entries

extern "C" {
GPS_KOLM_API int GPS_DA_Create(GPS_DA_HANDLE* handle);
GPS_KOLM_API int GPS_DA_Destroy(GPS_DA_HANDLE* handle);
GPS_KOLM_API int GPS_DA_SetStartAddr(GPS_DA_HANDLE handle, uint32_t addr);
GPS_KOLM_API int GPS_DA_LoadByFilepath(GPS_DA_HANDLE handle, const char* path);

GPS_KOLM_API int GPS_DL_Create(GPS_DL_HANDLE* handle);
GPS_KOLM_API int GPS_DL_Destroy(GPS_DL_HANDLE* handle);
GPS_KOLM_API int GPS_DL_LoadScatter(GPS_DL_HANDLE handle, const char* path);
GPS_KOLM_API int GPS_DL_GetCount(GPS_DL_HANDLE handle, unsigned short* count);
GPS_KOLM_API int GPS_DL_Rom_SetEnableAttr(GPS_DL_HANDLE handle, unsigned short index, int enable);
GPS_KOLM_API int GPS_DL_Rom_LoadByFilepath(GPS_DL_HANDLE handle, unsigned short index,
                                           const char* path);
GPS_KOLM_API int GPS_DL_SetPacketLength(GPS_DL_HANDLE handle, unsigned short length);

GPS_KOLM_API int GPS_RB_Create(GPS_RB_HANDLE* handle);
GPS_KOLM_API int GPS_RB_Destroy(GPS_RB_HANDLE* handle);
GPS_KOLM_API int GPS_RB_Append(GPS_RB_HANDLE handle, const char* path, uint32_t addr,
                               uint32_t length);
GPS_KOLM_API int GPS_RB_GetCount(GPS_RB_HANDLE handle, unsigned short* count);
GPS_KOLM_API int GPS_RB_SetEnableAttr(GPS_RB_HANDLE handle, unsigned short index, int enable);
GPS_KOLM_API int GPS_RB_SetPacketLength(GPS_RB_HANDLE handle, unsigned short length);

GPS_KOLM_API int GPS_FlashDownload(const ComPortSetting* com, const GpsBootArg* boot,
                                   const GpsDownloadArg* download, GpsStopFlag* stop,
                                   GpsResult* result);
GPS_KOLM_API int GPS_FlashReadback(const ComPortSetting* com, const GpsBootArg* boot,
                                   const GpsReadbackArg* readback, GpsStopFlag* stop,
                                   GpsResult* result);

GPS_KOLM_API int GPS_Kolm_DebugOn(const char* log_path);
GPS_KOLM_API int GPS_Kolm_DebugOff();
// The text of a status (a session result's low 8 bits); never null.
GPS_KOLM_API const char* GPS_Kolm_StatusToString(int status);
}

typedef int (*GPS_DA_Create_t)(GPS_DA_HANDLE*);
typedef int (*GPS_DA_Destroy_t)(GPS_DA_HANDLE*);
typedef int (*GPS_DA_SetStartAddr_t)(GPS_DA_HANDLE, uint32_t);
typedef int (*GPS_DA_LoadByFilepath_t)(GPS_DA_HANDLE, const char*);
typedef int (*GPS_DL_Create_t)(GPS_DL_HANDLE*);
typedef int (*GPS_DL_Destroy_t)(GPS_DL_HANDLE*);
typedef int (*GPS_DL_LoadScatter_t)(GPS_DL_HANDLE, const char*);
typedef int (*GPS_DL_GetCount_t)(GPS_DL_HANDLE, unsigned short*);
typedef int (*GPS_DL_Rom_SetEnableAttr_t)(GPS_DL_HANDLE, unsigned short, int);
typedef int (*GPS_DL_Rom_LoadByFilepath_t)(GPS_DL_HANDLE, unsigned short, const char*);
typedef int (*GPS_DL_SetPacketLength_t)(GPS_DL_HANDLE, unsigned short);
typedef int (*GPS_RB_Create_t)(GPS_RB_HANDLE*);
typedef int (*GPS_RB_Destroy_t)(GPS_RB_HANDLE*);
typedef int (*GPS_RB_Append_t)(GPS_RB_HANDLE, const char*, uint32_t, uint32_t);
typedef int (*GPS_RB_GetCount_t)(GPS_RB_HANDLE, unsigned short*);
typedef int (*GPS_RB_SetEnableAttr_t)(GPS_RB_HANDLE, unsigned short, int);
typedef int (*GPS_RB_SetPacketLength_t)(GPS_RB_HANDLE, unsigned short);
typedef int (*GPS_FlashDownload_t)(const ComPortSetting*, const GpsBootArg*, const GpsDownloadArg*,
                                   GpsStopFlag*, GpsResult*);
typedef int (*GPS_FlashReadback_t)(const ComPortSetting*, const GpsBootArg*, const GpsReadbackArg*,
                                   GpsStopFlag*, GpsResult*);
typedef int (*GPS_Kolm_DebugOn_t)(const char*);
typedef int (*GPS_Kolm_DebugOff_t)();
typedef const char* (*GPS_Kolm_StatusToString_t)(int);

// The library's file beside the executable.
constexpr const char* GPS_KOLM_LIBRARY_FILE = "libgps_kolm.so";
// The GPS DA's start address as the tool sets it.
constexpr uint32_t GPS_DA_START_ADDR = 0x100800;
