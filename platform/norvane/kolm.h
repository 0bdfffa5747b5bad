#pragma once
// The Kolm library (libkolm.so): boot ROM, download agent, download,
// readback, format, parameter areas and memory tests of a Norvane phone over
// a serial line; and the Vaxa pair (libvaxa.so) that answers the boot ROM's
// authentication challenge.
//
// Conventions:
// - Every operation returns an int status: 0 success, otherwise a code of
//   kolm_status.h. While a long operation (FlashDownload, FlashReadback,
//   FlashFormat, FlashParameter, FlashEnableBoot, Session_Connect,
//   Kolm_BootTarget) runs, every call that would change a handle answers
//   S_KOLM_BUSY (5005) and changes nothing.
// - Create and destroy take the handle's address; everything else the handle.
//   A null, destroyed or foreign handle gives an error status, never a crash.
// - Long operations take the stop flag last and return promptly with a
//   non-zero status once it holds KOLM_STOP_REQUEST (9876).
// - Every text the library writes is bounded by its buffer and zero-terminated;
//   the text operations return constant texts the library owns, never null.

#include <atomic>
#include <cstdint>

#include "platform/norvane/kolm_enums.h"
#include "platform/norvane/kolm_records.h"
#include "platform/norvane/kolm_status.h"

#define KOLM_API __attribute__((visibility("default")))

// The range of DL_SetPacketLength and RB_SetPacketLength.
constexpr uint32_t kMinPacketLength = 256;
constexpr uint32_t kMaxPacketLength = 65536;

// ---------------------------------------------------------------- handles

KOLM_API int DL_Create(DL_HANDLE* handle);
KOLM_API int DL_Destroy(DL_HANDLE* handle);
KOLM_API int DA_Create(DA_HANDLE* handle);
KOLM_API int DA_Destroy(DA_HANDLE* handle);
KOLM_API int RB_Create(RB_HANDLE* handle);
KOLM_API int RB_Destroy(RB_HANDLE* handle);
KOLM_API int DLList_Create(DL_HANDLE_LIST* list);
KOLM_API int DLList_Destroy(DL_HANDLE_LIST* list);
KOLM_API int AUTH_Create(AUTH_HANDLE* handle);
KOLM_API int AUTH_Destroy(AUTH_HANDLE* handle);
KOLM_API int SCERT_Create(SCERT_HANDLE* handle);
KOLM_API int SCERT_Destroy(SCERT_HANDLE* handle);
KOLM_API int ROOTCERT_Create(ROOTCERT_HANDLE* handle);
KOLM_API int ROOTCERT_Destroy(ROOTCERT_HANDLE* handle);

// --------------------------------------------------------- download agent

// How DA_Load takes a file. Only DA_LOAD_RAW_CODE takes a file without our
// DA header (taken whole as the DA's code, at the default start address);
// every other form checks the header and answers S_DA_INVALID_FORMAT for a
// file that is not a DA of ours.
enum DA_LOAD_MODE : int {
  DA_LOAD_TEST_MODE = 0,          // debug-DA and console loads: checked
  DA_LOAD_SIGNED = 1,             // checked
  DA_LOAD_RAW_CODE = 0x52415744,  // headerless code, asked for on purpose
};

// Loads a DA file; `mode` is a DA_LOAD_MODE (another value:
// S_KOLM_INVALID_ARGUMENTS).
KOLM_API int DA_Load(DA_HANDLE handle, const char* path, int mode);
KOLM_API int DA_Unload(DA_HANDLE handle);
// 0: a DA is loaded and its file is unchanged. With `check_file` 1, a DA
// whose file changed on disk answers 5006 (load it again); no DA answers 5007.
// `info` names the file either way (when one was loaded).
KOLM_API int DA_IsReady(DA_HANDLE handle, DaInfo* info, int check_file);
KOLM_API int DA_GetInfo(DA_HANDLE handle, DaInfo* info);
KOLM_API int DA_SetStartAddr(DA_HANDLE handle, uint32_t start_addr);

// ---------------------------------------------------------------- loads

// Parses a scatter or configuration file. `flags` is reserved (0).
KOLM_API int RomSetting_Load(const char* path, RomSetting* setting, uint32_t flags);
// Replaces the load's entries by those of a parsed file (unloading its images).
KOLM_API int DL_CreateROMEntries(DL_HANDLE handle, const RomSetting* setting);
// Binds every entry to the file its scatter or config file names, in the
// folder of that file.
KOLM_API int DL_AutoLoadRomImages(DL_HANDLE handle);
// Binds entries to the files they name in the folder of `reference_path`.
// `load_mask` bit 0: entries without a file; bit 1: entries that have one.
// `reference_is_setting_file` 0: the reference is an image already bound,
// which is left as it is.
KOLM_API int DL_AutoLoadRomImagesByFile(DL_HANDLE handle, const char* reference_path,
                                        uint32_t load_mask, int reference_is_setting_file);
KOLM_API int DL_Rom_Load(DL_HANDLE handle, uint16_t index, const char* path);
KOLM_API int DL_Rom_UnloadAll(DL_HANDLE handle);
KOLM_API int DL_Rom_SetEnableAttr(DL_HANDLE handle, uint16_t index, int enable);
KOLM_API int DL_Rom_GetInfo(DL_HANDLE handle, uint16_t index, RomInfo* info);
// Fills at most `capacity` entries.
KOLM_API int DL_Rom_GetInfoAll(DL_HANDLE handle, RomInfo* infos, uint16_t capacity);
KOLM_API int DL_GetCount(DL_HANDLE handle, uint16_t* count);
// 0: every enabled entry has its file, unchanged. 5006: `info` names an entry
// whose file must be loaded again (with `check_files` 1, also one whose file
// changed on disk). Other statuses: the load is not usable.
KOLM_API int DL_IsReady(DL_HANDLE handle, RomInfo* info, int check_files);
KOLM_API int DL_GetSecureInfo(DL_HANDLE handle, SecureInfo* info);
KOLM_API int DL_GetProjectId(DL_HANDLE handle, char* project_id, uint32_t size);
KOLM_API int DL_GetFlashName(DL_HANDLE handle, char* flash_name, uint32_t size = 128);
KOLM_API int DL_GetFlashId(DL_HANDLE handle, char* flash_id, uint32_t size);
KOLM_API int DL_GetLoadLabel(DL_HANDLE handle, char* label, uint32_t size);
// 1 when the load's images are encrypted, else 0 (also for a bad handle).
KOLM_API int DL_IsEncrypted(DL_HANDLE handle);
// The bytes a download sends per chunk, kMinPacketLength to kMaxPacketLength
// (S_KOLM_INVALID_ARGUMENTS otherwise, the length unchanged); 4096 until set.
// Chunks are smaller where 1 % of a stage is less, so that progress comes at
// least every 1 % or every 64 KiB, whichever is finer.
KOLM_API int DL_SetPacketLength(DL_HANDLE handle, uint32_t length);
KOLM_API int DL_SetCompareProjectId(DL_HANDLE handle, int compare);
KOLM_API int DL_Rom_GetBinHeaderInfo(DL_HANDLE handle, uint16_t index, BinHeaderInfo* info);
KOLM_API int DL_GetBinHeaderInfoAll(DL_HANDLE handle, BinHeaderInfoList* list);
KOLM_API int DL_GetConnectWord(DL_HANDLE handle, uint32_t* connect_word);
KOLM_API int DL_GetEmiSetting(DL_HANDLE handle, EmiSetting* emi);
// Fills the scatter part of a boot record from a scatter or config file.
KOLM_API int Scatter_GetBootSetting(const char* path, ScatterBootSetting* setting, uint32_t flags);

// Configuration-file loads: the images apart from the boot loader.
KOLM_API int DL_GetCount_Ex(DL_HANDLE handle, uint16_t* count);
KOLM_API int DL_Rom_GetInfoAll_Ex(DL_HANDLE handle, RomInfoEx* infos, uint16_t capacity);
KOLM_API int DL_Rom_SetEnableAttr_Ex(DL_HANDLE handle, uint16_t index, int enable);
// `flags` gets DL_BL_FLAG_PRESENT when the load has a boot loader.
KOLM_API int DL_BL_GetInfo(DL_HANDLE handle, uint32_t* flags);
KOLM_API int DL_BL_SetEnableAttr(DL_HANDLE handle, int enable);

// ------------------------------------------------------------- Multi-Load

// 5033/5034 when a load of the same project (and, in multi-memory mode, the
// same flash id) is already in the list.
KOLM_API int DLList_Add(DL_HANDLE_LIST list, DL_HANDLE handle);
KOLM_API int DLList_Remove(DL_HANDLE_LIST list, DL_HANDLE handle);
// Would `new_handle` duplicate a load of the list other than `old_handle`?
KOLM_API int DLList_CheckDuplicate(DL_HANDLE_LIST list, DL_HANDLE old_handle, DL_HANDLE new_handle);
KOLM_API int DLList_GetCount(DL_HANDLE_LIST list, uint16_t* count);
KOLM_API int Kolm_SetMultiMemoryMode(int on);

// ---------------------------------------------------------- readback list

KOLM_API int RB_Append(RB_HANDLE handle, const char* file, uint32_t addr, uint32_t length);
KOLM_API int RB_Delete(RB_HANDLE handle, uint16_t index);
KOLM_API int RB_GetCount(RB_HANDLE handle, uint16_t* count);
KOLM_API int RB_GetInfo(RB_HANDLE handle, uint16_t index, ReadbackEntry* entry);
// Fills at most `capacity` entries.
KOLM_API int RB_GetInfoAll(RB_HANDLE handle, ReadbackEntry* entries, uint16_t capacity);
KOLM_API int RB_SetEnableAttr(RB_HANDLE handle, uint16_t index, int enable);
KOLM_API int RB_SetReadbackFlag(RB_HANDLE handle, uint16_t index, uint32_t flag);
KOLM_API int RB_SetReadbackAddr(RB_HANDLE handle, uint16_t index, uint32_t addr);
KOLM_API int RB_SetReadbackLength(RB_HANDLE handle, uint16_t index, uint32_t length);
KOLM_API int RB_SetFilepath(RB_HANDLE handle, uint16_t index, const char* file);
// The same for each read-back: the bytes the phone sends per chunk.
KOLM_API int RB_SetPacketLength(RB_HANDLE handle, uint32_t length);

// ----------------------------------------------------------- certificates

KOLM_API int AUTH_Load(AUTH_HANDLE handle, const char* path);
KOLM_API int AUTH_Unload(AUTH_HANDLE handle);
KOLM_API int SCERT_Load(SCERT_HANDLE handle, const char* path);
KOLM_API int SCERT_Unload(SCERT_HANDLE handle);
KOLM_API int ROOTCERT_Load(ROOTCERT_HANDLE handle, const char* path);
KOLM_API int ROOTCERT_Unload(ROOTCERT_HANDLE handle);
// Takes the root certificate that a load carries (its scatter's "rootcert").
KOLM_API int ROOTCERT_LoadFromDL(ROOTCERT_HANDLE handle, DL_HANDLE load);

// ---------------------------------------------------- operations on a phone

KOLM_API int FlashDownload(const ComPortSetting* com, const ConnectArg* connect,
                           ConnectResult* connect_result, DownloadArg* arg, DownloadResult* result,
                           KolmStopFlag* stop);
KOLM_API int FlashReadback(const ComPortSetting* com, const ConnectArg* connect,
                           ConnectResult* connect_result, const ReadbackArg* arg,
                           ReadbackResult* result, KolmStopFlag* stop);
KOLM_API int FlashFormat(const ComPortSetting* com, const ConnectArg* connect,
                         ConnectResult* connect_result, const FormatArg* arg, FormatResult* result,
                         KolmStopFlag* stop);
KOLM_API int FlashParameter(const ComPortSetting* com, const ConnectArg* connect,
                            ConnectResult* connect_result, ParameterArg* arg,
                            ParameterResult* result, KolmStopFlag* stop);
KOLM_API int FlashEnableBoot(const ComPortSetting* com, const ConnectArg* connect,
                             ConnectResult* connect_result, const EnableBootArg* arg,
                             EnableBootResult* result, KolmStopFlag* stop);

// Every call on the session (memory detection and tests, the exception log,
// the disconnect) watches `stop` until Session_Disconnect: it must live that
// long.
KOLM_API int Session_Connect(uint8_t com_port, const SessionConnectArg* arg,
                             SessionConnectResult* result, KolmStopFlag* stop,
                             SESSION_HANDLE* session);
KOLM_API int Session_DetectRam(SESSION_HANDLE session, RamDetectResult* result);
KOLM_API int Session_DetectRamWithEmi(SESSION_HANDLE session, EmiSetting emi,
                                      RamDetectResult* result);
KOLM_API int Session_MemoryTest(SESSION_HANDLE session, const MemoryTestArg* arg,
                                MemoryTestResult* result);
// Copies the file `phone_file` of the phone's exception log to `pc_path`.
KOLM_API int Session_GetExceptionLog(SESSION_HANDLE session, const char* phone_file,
                                     const char* pc_path);
// Closes the session and sets `*session` to null; the two words are reserved.
KOLM_API int Session_Disconnect(SESSION_HANDLE* session, int reserved_a, int reserved_b);

// Boots the target on an open port as far as the DA (test mode): boot ROM,
// challenge, DA upload; the port then belongs to the DA's console.
KOLM_API int Kolm_BootTarget(COM_HANDLE port, const BootArg* arg, BootResult* result,
                             KolmStopFlag* stop);
// Writes one 16-bit word through the boot ROM of a running connect.
KOLM_API int Kolm_Write16(KOLM_LINK link, KolmStopFlag* stop, uint32_t addr, uint16_t value);

// ---------------------------------------------------------- ports and texts

// `count`: in, the capacity of `ports`; out, the ports found, ascending.
// S_COM_PORT_NONE (2) when there is none.
KOLM_API int Kolm_GetCOMPortList(uint16_t* ports, uint16_t* count);
// The same, keeping the ports whose USB identity matches one of the filters
// (an empty filter keeps all).
KOLM_API int Kolm_GetCOMPortListByFilter(uint16_t* ports, uint16_t* count,
                                         const PortFilter* filter);
KOLM_API const char* Kolm_StatusToString(int status);
KOLM_API const char* Kolm_GetNorFlashName(uint16_t device_id);
KOLM_API const char* Kolm_GetNandFlashName(uint16_t device_id);
KOLM_API const char* Kolm_OtpOperationToString(int operation);
// The chip, RAM and detail texts of a DA report.
KOLM_API int Kolm_DaReportToString(const ConnectResult* report, char* chip_text, uint32_t chip_size,
                                   char* ram_text, uint32_t ram_size, char* detail_text,
                                   uint32_t detail_size);
// Constant texts of the library's version, release type and build date.
KOLM_API int Kolm_GetDLLInfo(const char** version, const char** release_type,
                             const char** build_date, void* reserved);

// ---------------------------------------------------------------- debug log

KOLM_API int Kolm_DebugOn();
KOLM_API int Kolm_DebugOff();
// Empties the log file.
KOLM_API int Kolm_DebugClear();
// The log's file (a Windows-style path maps like every other path).
KOLM_API int Kolm_SetDebugLogPath(const char* path);

// -------------------------------------------------------------------- Vaxa

#define VAXA_API __attribute__((visibility("default")))

// Answers the boot ROM's challenge with a keyed MAC of it. The key is the
// setting "challenge key" (see norvane/FORMATS.md), with a built-in default.
VAXA_API int Vaxa_Challenge(const uint8_t* challenge, uint32_t challenge_len, uint8_t* answer,
                            uint32_t answer_capacity, uint32_t* answer_len, void* user);
VAXA_API int Vaxa_ChallengeEnd(void* user);
