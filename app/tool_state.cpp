#include "app/tool_state.h"

// Declaration order is construction order: histories, restore folder,
// default node, Multi-Load nodes, certificate paths, parameter blocks, DA
// paths and port filter. Destruction runs in reverse after the entry returns
// and releases no library handle.

std::list<DownloadSet> g_DownloadHistory;
std::list<DownloadSet> g_MultiLoadHistory;
AnsiString g_RestoreFolder;
MultiLoadNode g_DefaultLoadNode;
std::vector<MultiLoadNode> g_LoadNodes;
AnsiString g_AuthFilePath;
AnsiString g_ScertFilePath;
AnsiString g_RootCertFilePath;
ParamDownloadConfig_T g_ParamDownloadConfig;
ParamReadbackConfig_T g_ParamReadbackConfig;
ParamReadbackConfig_T g_LoadParamReadbackConfig;
AnsiString g_DaFilePath;
AnsiString g_DebugDaFilePath;
AnsiString g_ComPortFilter;

int g_Operation = OP_DOWNLOAD;
std::atomic<uint8_t> g_Busy{0};
KolmStopFlag g_StopFlag{0};
std::atomic<uint8_t> g_UiLocked{0};
std::atomic<int> g_ErrorDomain{1};
std::atomic<int> g_DownloadWarningKind{0};
int g_RomSettingVersion = 0;
std::atomic<int> g_ElapsedSeconds{0};
std::atomic<int> g_StageElapsedSeconds{0};
std::atomic<uint32_t> g_TransferredBytes{0};
SESSION_HANDLE g_SessionHandle = nullptr;

std::atomic<int> g_ComPort{1};
int g_BaudrateIndex = 0;
uint32_t g_ComReadTimeout = 0x0FFFFFFF;
uint32_t g_ComWriteTimeout = 0x0FFFFFFF;
int g_BootRomStartCmdRetryCount = 1;
uint8_t g_BaudrateFullSyncCount = 1;
uint8_t g_SpeedUpBootRomBaudrate = 1;
uint8_t g_UsbDownload = 0;
int g_DownloadWithoutBattery = 0;
uint8_t g_EnableUsb20 = 1;
uint16_t g_PacketLength = 256;

int g_BBChipType = AUTO_DETECT_BBCHIP;
int g_ExternalClock = EXT_26M;
int g_OperationMethod = 0;
uint8_t g_DebugDaMode = 0;
uint8_t g_SkipBootRom = 0;
uint8_t g_CheckEcoVersion = 1;
uint8_t g_CheckTgtResourceLayout = 1;
uint8_t g_AutoLoadResByScat = 1;
uint8_t g_PullDownGpio17 = 1;
uint8_t g_CompareProjectId = 1;
uint8_t g_SendRootCertForcibly = 0;
uint8_t g_DisableFlashIdComparison = 0;
uint8_t g_EnableNfiCs1 = 0;
uint8_t g_SequentialDownload = 0;
uint8_t g_FatRangeCheck = 0;
uint8_t g_BackupNvramPartition = 0;
uint8_t g_NorSfSafeMode = 0;
uint8_t g_KeepCbrRegionIntact = 0;
int g_DownloadRetryTimes = 0;
int g_FormatAfterDownloadOption = 0;
int g_FormatOption = 0;
int g_FormatEraseFlag = 0;
uint8_t g_EraseValidation = 0;
uint32_t g_FormatStartAddr = 0;
uint32_t g_FormatLength = 0;
uint32_t g_NandFormatStartAddr = 0;
uint32_t g_NandFormatLength = 0;
uint64_t g_EmmcFormatStartAddr_BP1 = 0;
uint64_t g_EmmcFormatLength_BP1 = 0;
uint64_t g_EmmcFormatStartAddr_GP1 = 0;
uint64_t g_EmmcFormatLength_GP1 = 0;
uint64_t g_EmmcFormatStartAddr_UA = 0;
uint64_t g_EmmcFormatLength_UA = 0;
int g_BackupRestoreOption = 0;
int g_UploadOption = 0;
int g_FlashItemIndex = 2;

EmiBankSetting g_EmiBank[2] = {};
int g_NandAccconAuto = 1;
uint32_t g_NandAccconValue = 0;
EmiSetting g_DramEmiSetting = {};

MultiLoadNode* g_CurrentLoadNode = &g_DefaultLoadNode;
MultiLoadNode* g_SelectedLoadNode = nullptr;
DL_HANDLE_LIST g_DlHandleList = nullptr;
int g_MultiLoadOption = 0;
uint8_t g_MultiMemory = 0;
uint8_t g_MultiLoadSetFlag = 0;
uint8_t g_MultiMemorySetFlag = 0;
vcl::TTreeNode* g_MultiLoadTreeRoot = nullptr;

DA_HANDLE g_DaHandle = nullptr;
RB_HANDLE g_RbHandle = nullptr;
AUTH_HANDLE g_AuthHandle = nullptr;
uint8_t g_AuthLoaded = 0;
SCERT_HANDLE g_ScertHandle = nullptr;
uint8_t g_ScertLoaded = 0;
ROOTCERT_HANDLE g_RootCertHandle = nullptr;
uint8_t g_RootCertLoaded = 0;
ROOTCERT_HANDLE g_DlRootCertHandle = nullptr;
uint8_t g_DlRootCertValid = 0;
uint8_t g_BootCert_Enabled = 0;
uint8_t* g_BootCert_Buffer = nullptr;
uint32_t g_BootCert_Length = 0;

uint8_t g_RomUsbFlag1 = 0;
uint8_t g_RomUsbFlag2 = 0;

uint8_t g_ParamTargetIsPage = 0;
int g_ParamReadSettingKind = 0;
int g_ParamListToggledIndex = -1;
uint8_t g_ParamListCheckedBefore = 0;
uint8_t g_ReadParamListCheckedBefore = 0;

uint8_t g_RuntimeTrace = 0;
uint8_t g_CommandRecordingMode = 0;
AnsiString g_RecordFolder;
uint8_t g_AdvancedMode = 0;
