#pragma once
// The Zelto library (libzelto.so): the phone's engineering mode. It backs
// the phone's factory data up into a folder of the PC, restores such a
// folder, uploads files, resets the phone to its factory state and arms its
// watchdog.
//
// Conventions:
//   - ZELTO_Init(0) once before any other call, ZELTO_Deinit at the end; a
//     call in between answers ZELTO_NOT_INITIALIZED.
//   - One implicit connection, no handle: ZELTO_ConnectWithTarget (UART) or
//     ZELTO_ConnectWithTargetUsb (USB) opens it, ZELTO_Disconnect closes it.
//   - Every call answers an int status (zelto_status.h): 0 success; 31 when
//     the phone lacks the function asked for. ZELTO_StatusToString gives the
//     text of every status.
//   - Long calls take a pointer to the stop flag last (9876 asks to stop);
//     the calls that take none watch the flag the connect was given, which
//     must live until ZELTO_Disconnect. ZELTO_CancelBlockingCall, from any
//     thread, makes the call that waits return promptly with
//     ZELTO_CANCELLED. A phone that answers busy is asked again.
//   - Records are zeroed by the caller (`ZeltoBackupArg arg{};`) before it
//     sets their fields. Texts are 8-bit and zero-terminated; the library
//     never writes past a text field.
//   - Callbacks run on the calling thread, inside the call.
//
// Paths handed to the library are the system's texts: Windows-style paths
// ("C:\ZELTO_DLL.log", "backup\1234\") are mapped by platform/win.

#include <atomic>
#include <cstdint>

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto_status.h"

#define ZELTO_API __attribute__((visibility("default")))

// The stop flag of the long calls (shared with the Kolm library).
typedef std::atomic<int32_t> ZeltoStopFlag;

// The largest RID the phone keeps, in bytes.
constexpr uint32_t ZELTO_MAX_RID_LENGTH = 16;

// --------------------------------------------------------------- callbacks

// A factory-data file has been moved: `current` of `total` files (1-based).
typedef void (*ZeltoFileProgressCallbackFn)(uint8_t total, uint8_t current, void* user);
// The IMEI numbers of the phone after an upload: `names[i]` and `values[i]`
// for i < count; an entry may be null when the phone lacks it.
typedef int (*ZeltoImeiListCallbackFn)(uint32_t count, const char* const* names,
                                       const char* const* values, void* user);
// The phone's MAC address after an upload, with the phone's message about it.
typedef int (*ZeltoMacAddressCallbackFn)(const char* message, const char* mac_addr, void* user);
// Byte progress of an upload; `file_index` is the 1-based file being sent.
typedef int (*ZeltoProgressCallbackFn)(uint8_t percent, uint32_t bytes_done, uint32_t bytes_total,
                                       uint32_t file_index, void* user);

// ----------------------------------------------------------------- records

// How the library brings the phone up before it enters engineering mode:
// the boot ROM handshake of the Kolm library, without a DA. The phone's
// challenge is answered through m_cb_challenge; engineering mode loads no
// DA, so no certificate is sent and the certificate handles are not read.
struct ZeltoBootArg {
  BBCHIP_TYPE m_bbchip_type;  // AUTO_DETECT_BBCHIP: whatever the phone reports
  EXT_CLOCK m_ext_clock;
  uint32_t m_ms_boot_timeout;  // 0x0FFFFFFF: the library's default
  uint32_t m_max_start_cmd_retry_count;
  PowerOnCallbackFn m_cb_power_on;  // called once the port is open; non-zero stops
  void* m_cb_power_on_arg;
  // Called after the boot ROM handshake, before engineering mode is entered
  // (the window puts a callback that does nothing here, console mode its
  // before-DA hook).
  BeforeDaCallbackFn m_cb_empty;
  void* m_cb_empty_arg;
  uint32_t m_speedup_kolm_baudrate;
  AUTH_HANDLE m_auth_handle;  // null: no authentication file
  ChallengeCallbackFn m_cb_challenge;
  void* m_cb_challenge_arg;
  ChallengeEndCallbackFn m_cb_challenge_end;
  void* m_cb_challenge_end_arg;
  SCERT_HANDLE m_scert_handle;  // null: no certificate file
  uint32_t m_usb_enable;        // UART 0, USB 1
  uint32_t m_rootcert_force_assign;
  ROOTCERT_HANDLE m_rootcert_handle;  // null: no root certificate
  uint32_t m_enable_download_without_battery;
};

// The number of words of ZeltoConnectArg::m_baudrate_list.
constexpr int ZELTO_BAUDRATE_LIST_SIZE = 12;
// A slot of m_baudrate_list that holds no rate.
constexpr uint32_t ZELTO_BAUDRATE_UNUSED = 255;

// UART connect.
struct ZeltoConnectArg {
  uint32_t m_com_port;  // COM number
  // Line speeds (UART_BAUDRATE codes) engineering mode may run at, tried in
  // order; ZELTO_BAUDRATE_UNUSED slots are skipped and 0 ends the list.
  uint32_t m_baudrate_list[ZELTO_BAUDRATE_LIST_SIZE];
  uint32_t m_baudrate_list_valid;  // 0: the library's own rate
  ZeltoBootArg m_boot_arg;
  uint32_t m_ms_connect_timeout;  // the whole connect, boot ROM included
};

struct ZeltoConnectResult {
  uint32_t m_com_port;       // the port that was opened
  uint32_t m_baudrate;       // the UART_BAUDRATE code engineering mode runs at
  BootResult m_boot_result;  // what the boot ROM reported (chip type first)
};

// USB connect: the phone's USB COM port, found by the caller.
struct ZeltoUsbConnectArg {
  uint32_t m_com_port;
  ZeltoBootArg m_boot_arg;  // m_usb_enable 1
  uint32_t m_ms_connect_timeout;
};

struct ZeltoUsbConnectResult {
  uint32_t m_com_port;
  BootResult m_boot_result;
};

// Backup: the phone's factory data into m_pBackupFolderPath, one file per
// factory-data file, chosen by the [Backup] section of the BACKUP.INI file.
struct ZeltoBackupArg {
  const char* m_pIniFilePath;
  const char* m_pBackupFolderPath;
  ZeltoFileProgressCallbackFn m_cb_file_progress;
  void* m_cb_file_progress_arg;
};

// Restore: the files of a backup folder back into the phone.
struct ZeltoRestoreArg {
  const char* m_pIniFilePath;
  const char* m_pRestoreFolderPath;
  ZeltoFileProgressCallbackFn m_cb_file_progress;
  void* m_cb_file_progress_arg;
};

// Upload: the files named by the [Upload] section of the BACKUP.INI file
// into the phone; then the phone's IMEI numbers and MAC address come back.
struct ZeltoUploadArg {
  const char* m_pIniFilePath;
  ZeltoFileProgressCallbackFn m_cb_file_progress;
  void* m_cb_file_progress_arg;
  ZeltoImeiListCallbackFn m_cb_imei_list;
  void* m_cb_imei_list_arg;
  ZeltoProgressCallbackFn m_cb_percent;
  void* m_cb_percent_arg;
  ZeltoMacAddressCallbackFn m_cb_mac_address;
  void* m_cb_mac_address_arg;
};

// What ZELTO_GetBackupResult and ZELTO_GetRestoreResult found.
struct ZeltoResult {
  uint32_t m_file_count;           // files of the backup
  uint32_t m_total_bytes;          // their bytes
  uint32_t m_imei_location_count;  // IMEI locations the backup recorded
  char m_bad_file[256];            // the first file missing or different; empty when none
};

// Where one IMEI lives inside the phone's factory data.
struct ZeltoImeiLocation {
  char m_file_name[64];  // the factory-data file that holds it
  uint32_t m_offset;     // byte offset inside that file
  uint32_t m_length;     // bytes
};

// ------------------------------------------------------------- operations

// Lifetime.
ZELTO_API int ZELTO_Init(int reserved);  // reserved: 0
ZELTO_API int ZELTO_Deinit();

// The implicit connection.
ZELTO_API int ZELTO_ConnectWithTarget(const ZeltoConnectArg* arg, ZeltoStopFlag* stop,
                                      ZeltoConnectResult* result);
ZELTO_API int ZELTO_ConnectWithTargetUsb(const ZeltoUsbConnectArg* arg, ZeltoStopFlag* stop,
                                         ZeltoUsbConnectResult* result);
ZELTO_API int ZELTO_Disconnect();

// 0 when the phone offers the function named (an entry name such as
// "ZELTO_MISC_GetRID"), 31 when it does not.
ZELTO_API int ZELTO_QueryTargetFunction(uint32_t timeout_ms, const char* function_name);
// Makes the call that waits on the phone return with ZELTO_CANCELLED. Safe
// from any thread; without a waiting call it does nothing (0).
ZELTO_API int ZELTO_CancelBlockingCall();

// The text of a status; never null.
ZELTO_API const char* ZELTO_StatusToString(int status);
// The library's version, release type and build date texts (static).
ZELTO_API int ZELTO_GetDLLInfo(const char** version, const char** release_type,
                               const char** build_date, int reserved);

// Debug log: off at start; the default path is "C:\ZELTO_DLL.log".
ZELTO_API int ZELTO_DebugOn();
ZELTO_API int ZELTO_DebugOff();
ZELTO_API int ZELTO_DebugClear();  // empties the log file
ZELTO_API int ZELTO_SetDebugLogPath(const char* path);

// The phone's RID: at most `length` bytes (ZELTO_MAX_RID_LENGTH at most)
// into `buffer`, which holds `length` + 1 bytes and is zero-terminated.
ZELTO_API int ZELTO_MISC_GetRID(uint32_t timeout_ms, char* buffer, uint32_t length);
// The phone's IMEI locations: at most `capacity` records; `*count` the
// number the phone keeps (ZELTO_BUFFER_TOO_SMALL when above `capacity`).
ZELTO_API int ZELTO_MISC_GetIMEILocation(uint32_t timeout_ms, ZeltoImeiLocation* locations,
                                         uint32_t capacity, uint32_t* count);

// Factory data. The variants with the IMEI location also record where the
// phone keeps its IMEIs and check them on restore; they answer 31 on a phone
// without IMEI locations.
ZELTO_API int ZELTO_BackupCalibration(const ZeltoBackupArg* arg, ZeltoStopFlag* stop);
ZELTO_API int ZELTO_BackupCalibrationNoImeiLocation(const ZeltoBackupArg* arg, ZeltoStopFlag* stop);
ZELTO_API int ZELTO_RestoreCalibration(const ZeltoRestoreArg* arg, ZeltoStopFlag* stop);
ZELTO_API int ZELTO_RestoreCalibrationNoImeiLocation(const ZeltoRestoreArg* arg,
                                                     ZeltoStopFlag* stop);
ZELTO_API int ZELTO_UploadFiles(const ZeltoUploadArg* arg, ZeltoStopFlag* stop);
ZELTO_API int ZELTO_ResetToFactoryDefault(uint32_t timeout_ms);

// Deletes the files of a backup folder (the folder itself stays); a missing
// folder is not an error.
ZELTO_API int ZELTO_ClearBackupFolder(const char* folder);
// Checks a backup folder against the list its backup wrote: every file
// present with its size and checksum.
ZELTO_API int ZELTO_GetBackupResult(const char* folder, ZeltoResult* result);
// Checks that the phone holds what the restore from `folder` wrote.
ZELTO_API int ZELTO_GetRestoreResult(const char* folder, ZeltoResult* result);

// After a USB backup of some chips: tells the phone to leave engineering
// mode on USB so that it restarts when the watchdog fires.
ZELTO_API int ZELTO_UsbAfterBackup(uint32_t timeout_ms, uint32_t reserved);
// Arms the phone's watchdog with `*watchdog_ms`.
ZELTO_API int ZELTO_EnableWatchdog(uint32_t timeout_ms, const uint32_t* watchdog_ms);
