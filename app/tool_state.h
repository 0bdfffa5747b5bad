#pragma once
// The window application's shared tool state: the option words that the
// menus and dialogs set and the worker reads, the run state, the Kolm
// handles, the single load and the Multi-Load loads, the two download
// histories and the parameter blocks. Console mode uses none of it.
//
// It lives in one record, g_ToolState, grouped by concern; each member's
// default initialiser is the value the tool starts with, so `group = {}`
// (or `g_ToolState = {}`) puts a group (or all) back to the start values.
// The code reads and writes the members through the g_ names below.
//
// The words the worker and the main thread share while an operation runs
// are atomics; everything else is written on the main thread only while no
// operation runs (the window lock keeps the menus and dialogs disabled).

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "app/option_codes.h"
#include "app/shared_word.h"
#include "app/tool_records.h"
#include "platform/norvane/kolm.h"

namespace vcl {
class TTreeNode;
}

// The value of g_StopFlag that asks the running operation to stop.
constexpr int32_t STOP_REQUEST_VALUE = KOLM_STOP_REQUEST;

// At most this many entries in the download history.
constexpr size_t kDownloadHistoryMax = 10;

struct RunState {
  int m_Operation = OP_DOWNLOAD;
  SharedWord<uint8_t> m_Busy = 0;
  // Handed by address to every long Kolm and Zelto call.
  SharedWord<int32_t> m_StopFlag = 0;
  SharedWord<uint8_t> m_UiLocked = 0;
  SharedWord<int> m_ErrorDomain = ERROR_DOMAIN_KOLM;
  SharedWord<int> m_DownloadWarningKind = WARNING_NONE;
  int m_RomSettingVersion = 0;
  SharedWord<int> m_ElapsedSeconds = 0;
  SharedWord<int> m_StageElapsedSeconds = 0;
  SharedWord<uint32_t> m_TransferredBytes = 0;
  SESSION_HANDLE m_SessionHandle = nullptr;
};

struct ConnectionOptions {
  SharedWord<int> m_ComPort = 1;
  int m_BaudrateIndex = 0;  // UART_BAUDRATE: 1 921600 ... 8 9600
  uint32_t m_ComReadTimeout = 0x0FFFFFFF;
  uint32_t m_ComWriteTimeout = 0x0FFFFFFF;
  int m_BootRomStartCmdRetryCount = 1;
  uint8_t m_BaudrateFullSyncCount = 1;
  uint8_t m_SpeedUpBootRomBaudrate = 1;
  uint8_t m_UsbDownload = 0;
  int m_DownloadWithoutBattery = 0;
  uint8_t m_EnableUsb20 = 1;
  uint16_t m_PacketLength = 256;
  AnsiString m_ComPortFilter;
};

struct TargetOptions {
  int m_BBChipType = AUTO_DETECT_BBCHIP;   // BBCHIP_TYPE
  int m_ExternalClock = EXT_26M;           // EXT_CLOCK
  int m_OperationMethod = HW_STORAGE_NOR;  // HW_StorageType_E: 0 NOR, 1 NAND (NFB), 2 eMMC
  uint8_t m_DebugDaMode = 0;
  uint8_t m_SkipBootRom = 0;
  uint8_t m_CheckEcoVersion = 1;
  uint8_t m_CheckTgtResourceLayout = 1;
  uint8_t m_AutoLoadResByScat = 1;
  uint8_t m_PullDownGpio17 = 1;
  uint8_t m_CompareProjectId = 1;
  uint8_t m_SendRootCertForcibly = 0;
  uint8_t m_DisableFlashIdComparison = 0;
  uint8_t m_EnableNfiCs1 = 0;
  uint8_t m_SequentialDownload = 0;
  uint8_t m_FatRangeCheck = 0;
  uint8_t m_BackupNvramPartition = 0;
  uint8_t m_NorSfSafeMode = 0;
  uint8_t m_KeepCbrRegionIntact = 0;
  int m_DownloadRetryTimes = 0;  // the settings file's default is 2
  int m_FormatAfterDownloadOption = FORMAT_NONE;
  int m_FormatOption = FORMAT_NONE;  // the settings file's default is FORMAT_FAT_AUTO
  int m_FormatEraseFlag = 0;
  uint8_t m_EraseValidation = 0;
  uint32_t m_FormatStartAddr = 0;
  uint32_t m_FormatLength = 0;
  uint32_t m_NandFormatStartAddr = 0;
  uint32_t m_NandFormatLength = 0;
  uint64_t m_EmmcFormatStartAddr_BP1 = 0;
  uint64_t m_EmmcFormatLength_BP1 = 0;
  uint64_t m_EmmcFormatStartAddr_GP1 = 0;
  uint64_t m_EmmcFormatLength_GP1 = 0;
  uint64_t m_EmmcFormatStartAddr_UA = 0;
  uint64_t m_EmmcFormatLength_UA = 0;
  int m_BackupRestoreOption = BACKUP_RESTORE_NONE;
  int m_UploadOption = UPLOAD_NONE;
  AnsiString m_RestoreFolder;
  int m_FlashItemIndex = 2;  // kept in the settings file, used by nothing else
};

// The memory interface (EMI).
struct EmiBankSetting {
  uint8_t m_auto = 0;
  uint32_t m_config = 0;
};
struct EmiOptions {
  EmiBankSetting m_EmiBank[2] = {};
  int m_NandAccconAuto = 1;
  uint32_t m_NandAccconValue = 0;
  // m_enable: the manual DRAM values are valid (set only by the EMI dialog).
  EmiSetting m_DramEmiSetting = {};
};

// The tool's own default node, where a fresh LoadState's current load points.
MultiLoadNode* ToolDefaultLoadNode();

struct LoadState {
  MultiLoadNode m_DefaultLoadNode;
  // The Multi-Load loads in the order of the Multi-Load tree's children.
  std::vector<MultiLoadNode> m_LoadNodes;
  // The load the next operation and the load-file actions use: the default
  // node in single-load mode, an element of m_LoadNodes (or null) in
  // Multi-Load.
  MultiLoadNode* m_CurrentLoadNode = ToolDefaultLoadNode();
  MultiLoadNode* m_SelectedLoadNode = nullptr;
  DL_HANDLE_LIST m_DlHandleList = nullptr;
  int m_MultiLoadOption = SINGLE_LOAD;
  uint8_t m_MultiMemory = 0;
  uint8_t m_MultiLoadSetFlag = 0;
  uint8_t m_MultiMemorySetFlag = 0;
  vcl::TTreeNode* m_MultiLoadTreeRoot = nullptr;
  // Newest first, at most kDownloadHistoryMax entries.
  std::list<DownloadSet> m_DownloadHistory;
  // One entry per Multi-Load load, in tree order.
  std::list<DownloadSet> m_MultiLoadHistory;

  DA_HANDLE m_DaHandle = nullptr;
  RB_HANDLE m_RbHandle = nullptr;
  AUTH_HANDLE m_AuthHandle = nullptr;
  uint8_t m_AuthLoaded = 0;
  AnsiString m_AuthFilePath;
  SCERT_HANDLE m_ScertHandle = nullptr;
  uint8_t m_ScertLoaded = 0;
  AnsiString m_ScertFilePath;
  ROOTCERT_HANDLE m_RootCertHandle = nullptr;
  uint8_t m_RootCertLoaded = 0;
  AnsiString m_RootCertFilePath;
  ROOTCERT_HANDLE m_DlRootCertHandle = nullptr;
  uint8_t m_DlRootCertValid = 0;
  uint8_t m_BootCert_Enabled = 0;
  uint8_t* m_BootCert_Buffer = nullptr;
  uint32_t m_BootCert_Length = 0;
  AnsiString m_DaFilePath;
  AnsiString m_DebugDaFilePath;

  // The two USB-download flags of the current load, refreshed with the
  // image list.
  uint8_t m_RomUsbFlag1 = 0;
  uint8_t m_RomUsbFlag2 = 0;
};

struct ParameterPageState {
  uint8_t m_ParamTargetIsPage = 0;
  ParamDownloadConfig_T m_ParamDownloadConfig;
  ParamReadbackConfig_T m_ParamReadbackConfig;
  ParamReadbackConfig_T m_LoadParamReadbackConfig;
  int m_ParamReadSettingKind = PARAM_READ_NONE;
  // The load's two parameter lists: the item whose check box the last
  // change toggled (-1: none), and each list's check state before a change.
  int m_ParamListToggledIndex = -1;
  uint8_t m_ParamListCheckedBefore = 0;
  uint8_t m_ReadParamListCheckedBefore = 0;
};

struct WindowModeFlags {
  uint8_t m_RuntimeTrace = 0;
  uint8_t m_CommandRecordingMode = 0;
  // The folder the command recording's save dialog opens in: empty until
  // the first recording, then the folder of the file saved last.
  AnsiString m_RecordFolder;
  uint8_t m_AdvancedMode = 0;
};

struct ToolState {
  RunState m_Run;
  ConnectionOptions m_Connection;
  TargetOptions m_Target;
  EmiOptions m_Emi;
  LoadState m_Loads;
  ParameterPageState m_ParamPage;
  WindowModeFlags m_Modes;
};

// Destroyed after the entry returns; that releases no library handle and no
// side-file buffer.
extern ToolState g_ToolState;

// ------------------------------------------------------------- run state

inline int& g_Operation = g_ToolState.m_Run.m_Operation;
inline std::atomic<uint8_t>& g_Busy = g_ToolState.m_Run.m_Busy;
inline KolmStopFlag& g_StopFlag = g_ToolState.m_Run.m_StopFlag;
inline std::atomic<uint8_t>& g_UiLocked = g_ToolState.m_Run.m_UiLocked;
inline std::atomic<int>& g_ErrorDomain = g_ToolState.m_Run.m_ErrorDomain;
inline std::atomic<int>& g_DownloadWarningKind = g_ToolState.m_Run.m_DownloadWarningKind;
inline int& g_RomSettingVersion = g_ToolState.m_Run.m_RomSettingVersion;
inline std::atomic<int>& g_ElapsedSeconds = g_ToolState.m_Run.m_ElapsedSeconds;
inline std::atomic<int>& g_StageElapsedSeconds = g_ToolState.m_Run.m_StageElapsedSeconds;
inline std::atomic<uint32_t>& g_TransferredBytes = g_ToolState.m_Run.m_TransferredBytes;
inline SESSION_HANDLE& g_SessionHandle = g_ToolState.m_Run.m_SessionHandle;

// ---------------------------------------------------- connection options

inline std::atomic<int>& g_ComPort = g_ToolState.m_Connection.m_ComPort;
inline int& g_BaudrateIndex = g_ToolState.m_Connection.m_BaudrateIndex;
inline uint32_t& g_ComReadTimeout = g_ToolState.m_Connection.m_ComReadTimeout;
inline uint32_t& g_ComWriteTimeout = g_ToolState.m_Connection.m_ComWriteTimeout;
inline int& g_BootRomStartCmdRetryCount = g_ToolState.m_Connection.m_BootRomStartCmdRetryCount;
inline uint8_t& g_BaudrateFullSyncCount = g_ToolState.m_Connection.m_BaudrateFullSyncCount;
inline uint8_t& g_SpeedUpBootRomBaudrate = g_ToolState.m_Connection.m_SpeedUpBootRomBaudrate;
inline uint8_t& g_UsbDownload = g_ToolState.m_Connection.m_UsbDownload;
inline int& g_DownloadWithoutBattery = g_ToolState.m_Connection.m_DownloadWithoutBattery;
inline uint8_t& g_EnableUsb20 = g_ToolState.m_Connection.m_EnableUsb20;
inline uint16_t& g_PacketLength = g_ToolState.m_Connection.m_PacketLength;
inline AnsiString& g_ComPortFilter = g_ToolState.m_Connection.m_ComPortFilter;

// ------------------------------------------- target and download options

inline int& g_BBChipType = g_ToolState.m_Target.m_BBChipType;
inline int& g_ExternalClock = g_ToolState.m_Target.m_ExternalClock;
inline int& g_OperationMethod = g_ToolState.m_Target.m_OperationMethod;
inline uint8_t& g_DebugDaMode = g_ToolState.m_Target.m_DebugDaMode;
inline uint8_t& g_SkipBootRom = g_ToolState.m_Target.m_SkipBootRom;
inline uint8_t& g_CheckEcoVersion = g_ToolState.m_Target.m_CheckEcoVersion;
inline uint8_t& g_CheckTgtResourceLayout = g_ToolState.m_Target.m_CheckTgtResourceLayout;
inline uint8_t& g_AutoLoadResByScat = g_ToolState.m_Target.m_AutoLoadResByScat;
inline uint8_t& g_PullDownGpio17 = g_ToolState.m_Target.m_PullDownGpio17;
inline uint8_t& g_CompareProjectId = g_ToolState.m_Target.m_CompareProjectId;
inline uint8_t& g_SendRootCertForcibly = g_ToolState.m_Target.m_SendRootCertForcibly;
inline uint8_t& g_DisableFlashIdComparison = g_ToolState.m_Target.m_DisableFlashIdComparison;
inline uint8_t& g_EnableNfiCs1 = g_ToolState.m_Target.m_EnableNfiCs1;
inline uint8_t& g_SequentialDownload = g_ToolState.m_Target.m_SequentialDownload;
inline uint8_t& g_FatRangeCheck = g_ToolState.m_Target.m_FatRangeCheck;
inline uint8_t& g_BackupNvramPartition = g_ToolState.m_Target.m_BackupNvramPartition;
inline uint8_t& g_NorSfSafeMode = g_ToolState.m_Target.m_NorSfSafeMode;
inline uint8_t& g_KeepCbrRegionIntact = g_ToolState.m_Target.m_KeepCbrRegionIntact;
inline int& g_DownloadRetryTimes = g_ToolState.m_Target.m_DownloadRetryTimes;
inline int& g_FormatAfterDownloadOption = g_ToolState.m_Target.m_FormatAfterDownloadOption;
inline int& g_FormatOption = g_ToolState.m_Target.m_FormatOption;
inline int& g_FormatEraseFlag = g_ToolState.m_Target.m_FormatEraseFlag;
inline uint8_t& g_EraseValidation = g_ToolState.m_Target.m_EraseValidation;
inline uint32_t& g_FormatStartAddr = g_ToolState.m_Target.m_FormatStartAddr;
inline uint32_t& g_FormatLength = g_ToolState.m_Target.m_FormatLength;
inline uint32_t& g_NandFormatStartAddr = g_ToolState.m_Target.m_NandFormatStartAddr;
inline uint32_t& g_NandFormatLength = g_ToolState.m_Target.m_NandFormatLength;
inline uint64_t& g_EmmcFormatStartAddr_BP1 = g_ToolState.m_Target.m_EmmcFormatStartAddr_BP1;
inline uint64_t& g_EmmcFormatLength_BP1 = g_ToolState.m_Target.m_EmmcFormatLength_BP1;
inline uint64_t& g_EmmcFormatStartAddr_GP1 = g_ToolState.m_Target.m_EmmcFormatStartAddr_GP1;
inline uint64_t& g_EmmcFormatLength_GP1 = g_ToolState.m_Target.m_EmmcFormatLength_GP1;
inline uint64_t& g_EmmcFormatStartAddr_UA = g_ToolState.m_Target.m_EmmcFormatStartAddr_UA;
inline uint64_t& g_EmmcFormatLength_UA = g_ToolState.m_Target.m_EmmcFormatLength_UA;
inline int& g_BackupRestoreOption = g_ToolState.m_Target.m_BackupRestoreOption;
inline int& g_UploadOption = g_ToolState.m_Target.m_UploadOption;
inline AnsiString& g_RestoreFolder = g_ToolState.m_Target.m_RestoreFolder;
inline int& g_FlashItemIndex = g_ToolState.m_Target.m_FlashItemIndex;

// ------------------------------------------------ memory interface (EMI)

inline EmiBankSetting (&g_EmiBank)[2] = g_ToolState.m_Emi.m_EmiBank;
inline int& g_NandAccconAuto = g_ToolState.m_Emi.m_NandAccconAuto;
inline uint32_t& g_NandAccconValue = g_ToolState.m_Emi.m_NandAccconValue;
inline EmiSetting& g_DramEmiSetting = g_ToolState.m_Emi.m_DramEmiSetting;

// ------------------------------------------------ loads, handles, files

inline MultiLoadNode& g_DefaultLoadNode = g_ToolState.m_Loads.m_DefaultLoadNode;
inline std::vector<MultiLoadNode>& g_LoadNodes = g_ToolState.m_Loads.m_LoadNodes;
inline MultiLoadNode*& g_CurrentLoadNode = g_ToolState.m_Loads.m_CurrentLoadNode;
inline MultiLoadNode*& g_SelectedLoadNode = g_ToolState.m_Loads.m_SelectedLoadNode;
inline DL_HANDLE_LIST& g_DlHandleList = g_ToolState.m_Loads.m_DlHandleList;
inline int& g_MultiLoadOption = g_ToolState.m_Loads.m_MultiLoadOption;
inline uint8_t& g_MultiMemory = g_ToolState.m_Loads.m_MultiMemory;
inline uint8_t& g_MultiLoadSetFlag = g_ToolState.m_Loads.m_MultiLoadSetFlag;
inline uint8_t& g_MultiMemorySetFlag = g_ToolState.m_Loads.m_MultiMemorySetFlag;
inline vcl::TTreeNode*& g_MultiLoadTreeRoot = g_ToolState.m_Loads.m_MultiLoadTreeRoot;
inline std::list<DownloadSet>& g_DownloadHistory = g_ToolState.m_Loads.m_DownloadHistory;
inline std::list<DownloadSet>& g_MultiLoadHistory = g_ToolState.m_Loads.m_MultiLoadHistory;

inline DA_HANDLE& g_DaHandle = g_ToolState.m_Loads.m_DaHandle;
inline RB_HANDLE& g_RbHandle = g_ToolState.m_Loads.m_RbHandle;
inline AUTH_HANDLE& g_AuthHandle = g_ToolState.m_Loads.m_AuthHandle;
inline uint8_t& g_AuthLoaded = g_ToolState.m_Loads.m_AuthLoaded;
inline AnsiString& g_AuthFilePath = g_ToolState.m_Loads.m_AuthFilePath;
inline SCERT_HANDLE& g_ScertHandle = g_ToolState.m_Loads.m_ScertHandle;
inline uint8_t& g_ScertLoaded = g_ToolState.m_Loads.m_ScertLoaded;
inline AnsiString& g_ScertFilePath = g_ToolState.m_Loads.m_ScertFilePath;
inline ROOTCERT_HANDLE& g_RootCertHandle = g_ToolState.m_Loads.m_RootCertHandle;
inline uint8_t& g_RootCertLoaded = g_ToolState.m_Loads.m_RootCertLoaded;
inline AnsiString& g_RootCertFilePath = g_ToolState.m_Loads.m_RootCertFilePath;
inline ROOTCERT_HANDLE& g_DlRootCertHandle = g_ToolState.m_Loads.m_DlRootCertHandle;
inline uint8_t& g_DlRootCertValid = g_ToolState.m_Loads.m_DlRootCertValid;
inline uint8_t& g_BootCert_Enabled = g_ToolState.m_Loads.m_BootCert_Enabled;
inline uint8_t*& g_BootCert_Buffer = g_ToolState.m_Loads.m_BootCert_Buffer;
inline uint32_t& g_BootCert_Length = g_ToolState.m_Loads.m_BootCert_Length;
inline AnsiString& g_DaFilePath = g_ToolState.m_Loads.m_DaFilePath;
inline AnsiString& g_DebugDaFilePath = g_ToolState.m_Loads.m_DebugDaFilePath;
inline uint8_t& g_RomUsbFlag1 = g_ToolState.m_Loads.m_RomUsbFlag1;
inline uint8_t& g_RomUsbFlag2 = g_ToolState.m_Loads.m_RomUsbFlag2;

// ------------------------------------------------------ parameters page

inline uint8_t& g_ParamTargetIsPage = g_ToolState.m_ParamPage.m_ParamTargetIsPage;
inline ParamDownloadConfig_T& g_ParamDownloadConfig = g_ToolState.m_ParamPage.m_ParamDownloadConfig;
inline ParamReadbackConfig_T& g_ParamReadbackConfig = g_ToolState.m_ParamPage.m_ParamReadbackConfig;
inline ParamReadbackConfig_T& g_LoadParamReadbackConfig =
    g_ToolState.m_ParamPage.m_LoadParamReadbackConfig;
inline int& g_ParamReadSettingKind = g_ToolState.m_ParamPage.m_ParamReadSettingKind;
inline int& g_ParamListToggledIndex = g_ToolState.m_ParamPage.m_ParamListToggledIndex;
inline uint8_t& g_ParamListCheckedBefore = g_ToolState.m_ParamPage.m_ParamListCheckedBefore;
inline uint8_t& g_ReadParamListCheckedBefore = g_ToolState.m_ParamPage.m_ReadParamListCheckedBefore;

// --------------------------------------------------- window mode flags

inline uint8_t& g_RuntimeTrace = g_ToolState.m_Modes.m_RuntimeTrace;
inline uint8_t& g_CommandRecordingMode = g_ToolState.m_Modes.m_CommandRecordingMode;
inline AnsiString& g_RecordFolder = g_ToolState.m_Modes.m_RecordFolder;
inline uint8_t& g_AdvancedMode = g_ToolState.m_Modes.m_AdvancedMode;
