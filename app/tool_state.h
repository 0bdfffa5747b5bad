#pragma once
// The window application's shared tool state: the option words that the
// menus and dialogs set and the worker reads, the run state, the Kolm
// handles, the single load and the Multi-Load loads, the two download
// histories and the parameter blocks. Console mode uses none of it.
//
// The words the worker and the main thread share while an operation runs
// are atomics; everything else is written on the main thread only while no
// operation runs (the window lock keeps the menus and dialogs disabled).

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "app/tool_records.h"
#include "platform/norvane/kolm.h"

namespace vcl {
class TTreeNode;
}

// Operation codes of g_Operation.
enum OperationCode : int {
  OP_DOWNLOAD = 0,
  OP_READBACK = 1,
  OP_FORMAT = 2,
  OP_PARAMETER = 3,
  OP_EXCEPTION_LOG = 4,
  OP_MEMORY_TEST = 6,
  OP_ENABLE_BOOT = 7,
};

// The value of g_StopFlag that asks the running operation to stop.
constexpr int32_t STOP_REQUEST_VALUE = KOLM_STOP_REQUEST;

// ------------------------------------------------------------- run state

extern int g_Operation;
extern std::atomic<uint8_t> g_Busy;
// Handed by address to every long Kolm and Zelto call.
extern KolmStopFlag g_StopFlag;
extern std::atomic<uint8_t> g_UiLocked;
extern std::atomic<int> g_ErrorDomain;  // 1 Kolm, 2 Zelto, 3 GPS library
extern std::atomic<int> g_DownloadWarningKind;
extern int g_RomSettingVersion;
extern std::atomic<int> g_ElapsedSeconds;
extern std::atomic<int> g_StageElapsedSeconds;
extern std::atomic<uint32_t> g_TransferredBytes;
extern SESSION_HANDLE g_SessionHandle;

// ---------------------------------------------------- connection options

extern std::atomic<int> g_ComPort;
extern int g_BaudrateIndex;  // UART_BAUDRATE: 1 921600 ... 8 9600
extern uint32_t g_ComReadTimeout;
extern uint32_t g_ComWriteTimeout;
extern int g_BootRomStartCmdRetryCount;
extern uint8_t g_BaudrateFullSyncCount;
extern uint8_t g_SpeedUpBootRomBaudrate;
extern uint8_t g_UsbDownload;
extern int g_DownloadWithoutBattery;
extern uint8_t g_EnableUsb20;
extern uint16_t g_PacketLength;
extern AnsiString g_ComPortFilter;

// ------------------------------------------- target and download options

extern int g_BBChipType;       // BBCHIP_TYPE
extern int g_ExternalClock;    // EXT_CLOCK
extern int g_OperationMethod;  // 0 NOR, 1 NFB, 2 eMMC
extern uint8_t g_DebugDaMode;
extern uint8_t g_SkipBootRom;
extern uint8_t g_CheckEcoVersion;
extern uint8_t g_CheckTgtResourceLayout;
extern uint8_t g_AutoLoadResByScat;
extern uint8_t g_PullDownGpio17;
extern uint8_t g_CompareProjectId;
extern uint8_t g_SendRootCertForcibly;
extern uint8_t g_DisableFlashIdComparison;
extern uint8_t g_EnableNfiCs1;
extern uint8_t g_SequentialDownload;
extern uint8_t g_FatRangeCheck;
extern uint8_t g_BackupNvramPartition;
extern uint8_t g_NorSfSafeMode;
extern uint8_t g_KeepCbrRegionIntact;
extern int g_DownloadRetryTimes;
extern int g_FormatAfterDownloadOption;
extern int g_FormatOption;
extern int g_FormatEraseFlag;
extern uint8_t g_EraseValidation;
extern uint32_t g_FormatStartAddr;
extern uint32_t g_FormatLength;
extern uint32_t g_NandFormatStartAddr;
extern uint32_t g_NandFormatLength;
extern uint64_t g_EmmcFormatStartAddr_BP1;
extern uint64_t g_EmmcFormatLength_BP1;
extern uint64_t g_EmmcFormatStartAddr_GP1;
extern uint64_t g_EmmcFormatLength_GP1;
extern uint64_t g_EmmcFormatStartAddr_UA;
extern uint64_t g_EmmcFormatLength_UA;
extern int g_BackupRestoreOption;
extern int g_UploadOption;
extern AnsiString g_RestoreFolder;
extern int g_FlashItemIndex;  // kept in the settings file, used by nothing else

// ------------------------------------------------ memory interface (EMI)

struct EmiBankSetting {
  uint8_t m_auto = 0;
  uint32_t m_config = 0;
};
extern EmiBankSetting g_EmiBank[2];
extern int g_NandAccconAuto;
extern uint32_t g_NandAccconValue;
// m_enable: the manual DRAM values are valid (set only by the EMI dialog).
extern EmiSetting g_DramEmiSetting;

// ------------------------------------------------ loads, handles, files

extern MultiLoadNode g_DefaultLoadNode;
// The Multi-Load loads in the order of the Multi-Load tree's children.
extern std::vector<MultiLoadNode> g_LoadNodes;
// The load the next operation and the load-file actions use: the default
// node in single-load mode, an element of g_LoadNodes (or null) in Multi-Load.
extern MultiLoadNode* g_CurrentLoadNode;
extern MultiLoadNode* g_SelectedLoadNode;
extern DL_HANDLE_LIST g_DlHandleList;
extern int g_MultiLoadOption;  // 0 single, 1 Multi-Load, 2 with multi-memory
extern uint8_t g_MultiMemory;
extern uint8_t g_MultiLoadSetFlag;
extern uint8_t g_MultiMemorySetFlag;
extern vcl::TTreeNode* g_MultiLoadTreeRoot;
// Newest first, at most kDownloadHistoryMax entries.
extern std::list<DownloadSet> g_DownloadHistory;
// One entry per Multi-Load load, in tree order.
extern std::list<DownloadSet> g_MultiLoadHistory;
constexpr size_t kDownloadHistoryMax = 10;

extern DA_HANDLE g_DaHandle;
extern RB_HANDLE g_RbHandle;
extern AUTH_HANDLE g_AuthHandle;
extern uint8_t g_AuthLoaded;
extern AnsiString g_AuthFilePath;
extern SCERT_HANDLE g_ScertHandle;
extern uint8_t g_ScertLoaded;
extern AnsiString g_ScertFilePath;
extern ROOTCERT_HANDLE g_RootCertHandle;
extern uint8_t g_RootCertLoaded;
extern AnsiString g_RootCertFilePath;
extern ROOTCERT_HANDLE g_DlRootCertHandle;
extern uint8_t g_DlRootCertValid;
extern uint8_t g_BootCert_Enabled;
extern uint8_t* g_BootCert_Buffer;
extern uint32_t g_BootCert_Length;
extern AnsiString g_DaFilePath;
extern AnsiString g_DebugDaFilePath;

// The two USB-download flags of the current load, refreshed with the image list.
extern uint8_t g_RomUsbFlag1;
extern uint8_t g_RomUsbFlag2;

// ------------------------------------------------------ parameters page

extern uint8_t g_ParamTargetIsPage;
extern ParamDownloadConfig_T g_ParamDownloadConfig;
extern ParamReadbackConfig_T g_ParamReadbackConfig;
extern ParamReadbackConfig_T g_LoadParamReadbackConfig;
extern int g_ParamReadSettingKind;  // 1 secure RO, 2 customer parameters, 3 OTP, 4 GPS
// The load's two parameter lists: the item whose check box the last change
// toggled (-1: none), and each list's check state before a change.
extern int g_ParamListToggledIndex;
extern uint8_t g_ParamListCheckedBefore;
extern uint8_t g_ReadParamListCheckedBefore;

// --------------------------------------------------- window mode flags

extern uint8_t g_RuntimeTrace;
extern uint8_t g_CommandRecordingMode;
// The folder the command recording's save dialog opens in: empty until the
// first recording, then the folder of the file saved last.
extern AnsiString g_RecordFolder;
extern uint8_t g_AdvancedMode;
