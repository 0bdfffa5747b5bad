#pragma once
// TMainForm: the tool's main window. It is created hidden behind the
// one-button window, which drives it through its published handlers. Its
// code is split by concern:
//   ui/main_form.cpp         the controls (Download and Read Back pages,
//                            menus, toolbar, status bar) and path displays
//   ui/main_form_launch.cpp  the Action menu and the Read Back toolbar
//   app/main_launch*.cpp     the launches, app/main_stop.cpp the stops
//   app/main_startup.cpp     FormCreate, FormClose, FormDestroy
//   app/main_loads.cpp       DA, scatter and history loads
//   app/main_multiload.cpp   the Multi-Load tree and modes
//   app/main_lists.cpp       the image, parameter and readback lists
//   app/main_certificates.cpp  the authentication and certificate files
//   ui/main_form_options.cpp the Options menu, the actions, the Test Mode
//                            console
//   app/main_menus.cpp       check marks, captions, the status bar
//   app/main_options_*.cpp   the Options menu's handlers
//   app/main_actions.cpp     the shortcut actions
//   app/main_settings.cpp    the settings file
//   app/main_record*.cpp     Command-Recording Mode
//   ui/main_form_pages.cpp   the tool pages (Parameters, Memory Test, File
//                            Management, ROM Writer, Enable Boot) and the
//                            Read Back page's parameter list
//   ui/main_form_window_menu.cpp  the Window menu, which shows the pages
//   app/main_param_page.cpp  the Parameters page's boxes and Settings
//   app/main_param_files.cpp the parameter files the pages and lists load
//   app/main_param_lists.cpp the load's two parameter lists
//   app/main_tool_pages.cpp  the File Management, ROM Writer and Enable
//                            Boot pages' file buttons

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/tool_records.h"
#include "platform/norvane/pelvo.h"
#include "platform/vcl/vcl.h"
#include "platform/win/process.h"
#include "ui/Ksgauge.h"

class MainFormStatus;
class MainFormMemoryTest;
class MainFormParametersPage;
class MainFormFileManagement;
class MainFormRomWriter;
class MainFormEnableBoot;
struct LaunchControls;
class tboot_1;

namespace ConsoleMode {
class GeneralSetting;
class DownloadSetting;
class FormatSetting;
class ResetToFactoryDefaultSetting;
class BackupSetting;
class RestoreSetting;
}  // namespace ConsoleMode

using vcl::TObject;

class TMainForm : public vcl::TForm {
 public:
  explicit TMainForm(vcl::TComponent* owner);
  ~TMainForm() override;

  // ------------------------------------------------------ form events
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, vcl::TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  // Stops a running operation and waits for its worker, serving the
  // worker's calls to the main thread meanwhile. Nothing when idle.
  void StopOperationAndWait();

  // ---------------------------------------------------------- loads
  bool OpenDownloadAgentFile();
  void FileOpenDownloadAgentExecute(TObject* Sender);
  bool LoadScatterOrConfig(const AnsiString& path, bool load_images, MultiLoadNode* node);
  bool LoadScatterFile(MultiLoadNode* node, const AnsiString& path);
  bool OpenScatterFile(MultiLoadNode* node);
  void FileOpenLinkMapExecute(TObject* Sender);
  bool LoadDownloadSet(const DownloadSet& set, MultiLoadNode* node);
  void File1Click(TObject* Sender);
  void OnDownloadHistoryClick(vcl::TMenuItem* item);
  // Shows or hides the parameter list for a load just loaded.
  void SetParamListVisibility(const MultiLoadNode& node, bool after_scatter_load);

  // ---------------------------------------------- certificate files
  bool OpenAuthFile();
  bool OpenScertFile();
  void tb_OpenAuthFileClick(TObject* Sender);
  void tb_OpenSCertFileClick(TObject* Sender);
  void tb_OpenRootCertFileClick(TObject* Sender);

  // ----------------------------------------------------- Multi-Load
  void AddaLoad1Click(TObject* Sender);
  bool AddaLoadInternalMain(MultiLoadNode& node);
  void ReopenSelectedLoad();
  void DeleteaLoad1Click(TObject* Sender);
  bool RestoreMultiLoadFromHistory();
  void TreeView1Change(TObject* Sender, vcl::TTreeNode* Node);
  void TreeView1MouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                          int Y);
  void NoMultiLoadClick(TObject* Sender);
  void MultiLoadClick(TObject* Sender);
  void MultiLoadWithMMAAClick(TObject* Sender);
  // Multi-Load mode is on (either kind checked).
  bool MultiLoadChecked() const;

  // ------------------------------------------------------- displays
  void ShowDaPath(const AnsiString& path);
  void ShowScatterPath(const AnsiString& path);
  void ShowAuthPath(const AnsiString& path);
  void ShowScertPath(const AnsiString& path);
  void ShowRootCertPath(const AnsiString& path);
  void ts_DownloadShow(TObject* Sender);

  // ---------------------------------------------------------- lists
  void UpdateRomList(MultiLoadNode* node, bool param_list_only = false);
  void UpdateParamList(MultiLoadNode* node);
  void SyncRomListChecks();
  void UpdateReadbackList();
  void ListView1Changing(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change,
                         bool& AllowChange);
  void ListView1Change(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change);
  void ListView1Click(TObject* Sender);
  void ListView1_oldClick();
  void ListView1InfoTip(TObject* Sender, vcl::TListItem* Item, AnsiString& InfoTip);
  void ListView1AdvancedCustomDrawItem(vcl::TListView* Sender, vcl::TListItem* Item,
                                       bool& DefaultDraw);
  void ListView1DblClick(TObject* Sender);
  void lv_ReadBackChanging(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change,
                           bool& AllowChange);
  void lv_ReadBackChange(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change);
  void lv_ReadBackDblClick(TObject* Sender);
  // A double click on an entry that changed no check box: its save file,
  // then its range in the readback option dialog.
  void lv_ReadBack_oldDblClick();
  void lv_ReadBackKeyDown(TObject* Sender, unsigned short& Key, vcl::TShiftState Shift);

  // settings file
  void LoadSettings();
  void SaveSettings();

  // ------------------------------------------- Options menu and actions
  // (ui/main_form_options.cpp builds them; the handlers live in
  // app/main_menus.cpp, app/main_options_*.cpp and app/main_actions.cpp)

  // Check marks, group captions and the status bar from the globals.
  void RefreshMenuItems();
  void UpdateStatusBar();
  // "Kestrin" and the suffixes of the modes that are on.
  void UpdateCaption();

  // "&Options" opening: the COM-port menu from the ports present.
  void Options1Click(TObject* Sender);
  void COMPortSubMenuClick(TObject* Sender);

  void m_AutoExtClockClick(TObject* Sender);
  void MCU_13MHzClick(TObject* Sender);
  void MCU_26MHzClick(TObject* Sender);
  void MCU_52MHzClick(TObject* Sender);

  void m_AutoBBCHIPClick(TObject* Sender);
  void BBCHIP_QN410BClick(TObject* Sender);
  void BBCHIP_QN422BClick(TObject* Sender);
  void BBCHIP_QN457Click(TObject* Sender);
  void BBCHIP_QN436Click(TObject* Sender);
  void BBCHIP_QN462Click(TObject* Sender);
  void BBCHIP_QN445Click(TObject* Sender);
  void BBCHIP_QN427Click(TObject* Sender);
  void BBCHIP_QN418Click(TObject* Sender);
  void BBCHIP_QN418MClick(TObject* Sender);
  void BBCHIP_QN439Click(TObject* Sender);
  void BBCHIP_QN471Click(TObject* Sender);
  void BBCHIP_QN403Click(TObject* Sender);
  void BBCHIP_QN445DClick(TObject* Sender);
  void BBCHIP_QN418DClick(TObject* Sender);
  void BBCHIP_QN403PClick(TObject* Sender);
  void BBCHIP_QN483Click(TObject* Sender);
  void BBCHIP_QN451Click(TObject* Sender);
  void BBCHIP_QN491AClick(TObject* Sender);
  void BBCHIP_QN414Click(TObject* Sender);
  void BBCHIP_QN468TClick(TObject* Sender);
  void BBCHIP_QN475TClick(TObject* Sender);
  void BBCHIP_QN491BClick(TObject* Sender);

  void mi_921600Click(TObject* Sender);
  void br_460800Execute(TObject* Sender);
  void br_230400Execute(TObject* Sender);
  void br_115200Execute(TObject* Sender);
  void br_57600Execute(TObject* Sender);
  void br_38400Execute(TObject* Sender);
  void br_19200Execute(TObject* Sender);
  void br_9600Execute(TObject* Sender);

  void PL_1Click(TObject* Sender);
  void PL_2Click(TObject* Sender);
  void PL_3Click(TObject* Sender);
  void PL_4Click(TObject* Sender);
  void PL_5Click(TObject* Sender);
  void PL_6Click(TObject* Sender);
  void SetPacketLength(uint16_t length);

  void mi_USBDownloadReadbackClick(TObject* Sender);
  void mi_USBDownloadReadbackDataCardClick(TObject* Sender);
  void mi_USBDownloadReadbackTwinlexClick(TObject* Sender);
  // The image enables that go with the USB mode now being on or off.
  void mi_USBDownloadReadbackClickInternal(bool usb_on);

  void mi_DownloadWithoutBatteryClick(TObject* Sender);
  void m_SendRootCertificateClick(TObject* Sender);
  void m_disableFlashIDComparisonClick(TObject* Sender);
  void m_NORSFFlashSafeMode1Click(TObject* Sender);

  void m_Menu_OPM_NORClick(TObject* Sender);
  void m_Menu_OPM_NFBClick(TObject* Sender);
  void m_Menu_OPM_NANDClick(TObject* Sender);
  void m_Menu_OPM_EMMCClick(TObject* Sender);

  void NoActionClick(TObject* Sender);
  void BackupRestoreClick(TObject* Sender);
  void RestoreClick(TObject* Sender);
  void RestoreOnlyClick(TObject* Sender);
  void PreservebackupdataClick(TObject* Sender);
  void UseCOMPortNumberToStoreBackupDataClick(TObject* Sender);
  void NoUploadClick(TObject* Sender);
  void UploadClick(TObject* Sender);
  void UploadOnlyClick(TObject* Sender);
  // The two backup menu states and the restore folder (each output may be
  // null); the folder only while a restore choice is checked.
  void GetBackupRestoreOptions(bool* preserve, bool* use_com_port_number, AnsiString* folder);

  void m_CheckECOVersionClick(TObject* Sender);
  void m_CheckTgtResourceLayoutClick(TObject* Sender);
  void m_AutoLoadResByScatClick(TObject* Sender);
  void m_PullDownGPIO17Click(TObject* Sender);
  void m_SpeedUpBootROMBaudrateClick(TObject* Sender);
  void m_EnableUSB2_0Click(TObject* Sender);
  void m_EnableNFICS1Click(TObject* Sender);
  void DownloadStyleClick(TObject* Sender);
  void m_FatRangeCheckClick(TObject* Sender);
  void m_CompareProjectIdClick(TObject* Sender);
  void m_NVRamBackupClick(TObject* Sender);

  void m_KolmStartCmdRetryCountClick(TObject* Sender);
  void mi_EMI_ConfigClick(TObject* Sender);
  void m_COM_Port_TimeoutClick(TObject* Sender);
  void DAStartAddressClick(TObject* Sender);
  void About1Click(TObject* Sender);
  void ExitExecute(TObject* Sender);

  void FileSave_TestModeLogExecute(TObject* Sender);
  void action_ToggleDebugDAExecute(TObject* Sender);
  void action_ToggleTraceExecute(TObject* Sender);
  void action_RecordCommandExecute(TObject* Sender);
  void action_ToggleSkipBootRomExecute(TObject* Sender);
  void action_PurgeDebugLogExecute(TObject* Sender);
  void action_AdvanceOptionExecute(TObject* Sender);
  void View_toolbarExecute(TObject* Sender);
  void View_StatusBarExecute(TObject* Sender);

  vcl::TMenuItem* Options1 = nullptr;
  vcl::TMenuItem* mi_ExternalClock = nullptr;
  vcl::TMenuItem* m_AutoExtClock = nullptr;
  vcl::TMenuItem* MCU_13MHz = nullptr;
  vcl::TMenuItem* MCU_26MHz = nullptr;
  vcl::TMenuItem* MCU_52MHz = nullptr;
  vcl::TMenuItem* mi_BBChipType = nullptr;
  vcl::TMenuItem* m_AutoBBCHIP = nullptr;
  // BBCHIP_QN410 ... BBCHIP_QN491B in menu order, and the chip each stores.
  static constexpr int kChipItemCount = 24;
  vcl::TMenuItem* m_ChipItems[kChipItemCount] = {};
  int m_ChipItemValues[kChipItemCount] = {};
  vcl::TMenuItem* mi_Baudrate = nullptr;
  vcl::TMenuItem* mi_921600 = nullptr;
  vcl::TMenuItem* mi_BaudItems[8] = {};  // 921600 ... 9600
  vcl::TMenuItem* mi_COMPort = nullptr;
  vcl::TMenuItem* mi_USBDownloadReadback = nullptr;
  vcl::TMenuItem* mi_USBDownloadReadbackDataCard = nullptr;
  vcl::TMenuItem* mi_USBDownloadReadbackTwinlex = nullptr;
  vcl::TMenuItem* mi_DownloadWithoutBattery = nullptr;
  vcl::TMenuItem* m_SendRootCertificate = nullptr;
  vcl::TMenuItem* m_disableFlashIDComparison = nullptr;
  vcl::TMenuItem* m_NORSFFlashSafeMode1 = nullptr;
  vcl::TMenuItem* m_FatRangeCheck = nullptr;
  vcl::TMenuItem* m_NVRamBackup = nullptr;
  vcl::TMenuItem* mi_OperationMethods = nullptr;
  vcl::TMenuItem* m_Menu_OPM_NOR = nullptr;
  vcl::TMenuItem* m_Menu_OPM_NFB = nullptr;
  vcl::TMenuItem* m_Menu_OPM_NAND = nullptr;
  vcl::TMenuItem* m_Menu_OPM_EMMC = nullptr;
  vcl::TMenuItem* mi_FormatFDM = nullptr;
  vcl::TMenuItem* mi_BackupRestore = nullptr;
  vcl::TMenuItem* NoAction = nullptr;
  vcl::TMenuItem* BackupRestore = nullptr;
  vcl::TMenuItem* Restore = nullptr;
  vcl::TMenuItem* RestoreOnly = nullptr;
  vcl::TMenuItem* Preservebackupdata = nullptr;
  vcl::TMenuItem* UseCOMPortNumberToStoreBackupData = nullptr;
  vcl::TMenuItem* mi_Upload = nullptr;
  vcl::TMenuItem* NoUpload = nullptr;
  vcl::TMenuItem* Upload = nullptr;
  vcl::TMenuItem* UploadOnly = nullptr;
  vcl::TMenuItem* mi_MultiLoad = nullptr;
  vcl::TMenuItem* NoMultiLoad = nullptr;
  vcl::TMenuItem* MultiLoad = nullptr;
  vcl::TMenuItem* MultiLoadWithMMAA = nullptr;
  vcl::TMenuItem* mi_TransmissionOptions = nullptr;
  vcl::TMenuItem* mi_PacketLength = nullptr;
  vcl::TMenuItem* PL_Items[6] = {};  // 256 Bytes ... 40 KBytes
  vcl::TMenuItem* m_SpeedUpBootROMBaudrate = nullptr;
  vcl::TMenuItem* m_EnableUSB2_0 = nullptr;
  vcl::TMenuItem* m_COM_Port_Timeout = nullptr;
  vcl::TMenuItem* m_KolmStartCmdRetryCount = nullptr;
  vcl::TMenuItem* mi_BBChipOptions = nullptr;
  vcl::TMenuItem* m_CheckECOVersion = nullptr;
  vcl::TMenuItem* m_PullDownGPIO17 = nullptr;
  vcl::TMenuItem* m_EnableNFICS1 = nullptr;
  vcl::TMenuItem* mi_DAOptions = nullptr;
  vcl::TMenuItem* DAStartAddress = nullptr;
  vcl::TMenuItem* mi_EMI_Config = nullptr;
  vcl::TMenuItem* mi_MultiBinOptions = nullptr;
  vcl::TMenuItem* m_CheckTgtResourceLayout = nullptr;
  vcl::TMenuItem* m_AutoLoadResByScat = nullptr;
  vcl::TMenuItem* m_CompareProjectId = nullptr;
  vcl::TMenuItem* DownloadStyle = nullptr;
  vcl::TMenuItem* About1 = nullptr;
  // File menu: shown in Test Mode only.
  vcl::TMenuItem* FileSave_TestModeLog1 = nullptr;

  vcl::TActionList* ActionList1 = nullptr;
  vcl::TAction* FileSave_TestModeLog = nullptr;
  vcl::TAction* action_ToggleDebugDA = nullptr;
  vcl::TAction* action_ToggleTrace = nullptr;
  vcl::TAction* action_RecordCommand = nullptr;
  vcl::TAction* action_ForceStop = nullptr;
  vcl::TAction* action_ToggleSkipBootRom = nullptr;
  vcl::TAction* action_PurgeDebugLog = nullptr;
  vcl::TAction* action_AdvanceOption = nullptr;
  vcl::TAction* Download = nullptr;
  vcl::TAction* Readback = nullptr;
  vcl::TAction* View_toolbar = nullptr;
  vcl::TAction* View_StatusBar = nullptr;
  vcl::TAction* Exit = nullptr;
  // The baud items after 921600 run these actions.
  vcl::TAction* br_Actions[7] = {};  // br_460800 ... br_9600

  // The Test Mode debug console on the Download page, and whether the
  // parameter list showed before Test Mode hid it.
  vcl::TMemo* DebugDAWindow = nullptr;
  bool m_ParamListShownBeforeTestMode = false;

  // Ports of the last successful enumeration, in the library's order.
  uint16_t m_ComPorts[255] = {};
  uint16_t m_ComPortCount = 0;

  // ------------------------------------------ operation launch and stop
  // operation launch and stop
  // Starts the worker for g_Operation (refused while one is alive).
  void StartOperation();
  // 0: the DA is ready to be sent; 1, 2 or 3 after its message.
  int CheckDownloadAgentReady();
  void Download1Click(TObject* Sender);
  void ReadbackExecute(TObject* Sender);
  void tb_FormatButtonClick(TObject* Sender);
  void mi_FormatFDMClick(TObject* Sender);
  void bb_ParameterButtonClick(TObject* Sender);
  void m_FS_StartButtonClick(TObject* Sender);
  void m_MT_StartButtonClick(TObject* Sender);
  void bt_start_enable_bootClick(TObject* Sender);
  void tb_AddReadBackFileClick(TObject* Sender);
  void tb_DeleteReadBackFileClick(TObject* Sender);
  void tb_DL_StopButtonClick(TObject* Sender);
  void RB_StopButtonClick(TObject* Sender);
  void action_ForceStopExecute(TObject* Sender);
  void bb_StopButtonClick(TObject* Sender);
  void m_FS_StopButtonClick(TObject* Sender);
  void m_RW_StopButtonClick(TObject* Sender);
  void m_MT_StopButtonClick(TObject* Sender);
  void bt_stop_enable_bootClick(TObject* Sender);
  // Hooks the start and stop handlers to the controls that exist, and
  // makes the dialogs start their operations on this window.
  void ConnectLaunchControls();
  // The last worker started; never dereferenced after it freed itself.
  tboot_1* m_pWorker = nullptr;

  // ----------------------------------------------------- tool pages
  // Parameters page: a part's box enables it in both parameter blocks.
  void cb_otpClick(TObject* Sender);
  void cb_sec_settingClick(TObject* Sender);
  void cb_sec_roClick(TObject* Sender);
  void cb_custClick(TObject* Sender);
  void cb_gpsClick(TObject* Sender);
  // Parameters page: a part's Settings, by its Write or Read choice.
  void bt_otp_settingClick(TObject* Sender);
  void bt_sec_settingClick(TObject* Sender);
  void bt_sec_ro_settingClick(TObject* Sender);
  void bt_cust_settingClick(TObject* Sender);
  void bt_gps_settingClick(TObject* Sender);
  // The parameter files of a parameter block (the page's, or the current
  // load's when g_ParamTargetIsPage is 0); true when a file was loaded.
  bool LoadSecureRoFile(ParamDownloadConfig_T& target);
  bool LoadCustomParameterFile(ParamDownloadConfig_T& target);
  bool LoadGpsFirmware(ParamDownloadConfig_T& target);
  // The current load's parameter list (Download page) and read list (Read
  // Back page): a check box is the area's enable; a click on an item opens
  // its setting.
  void m_ParamListViewChanging(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change,
                               bool& AllowChange);
  void m_ParamListViewChange(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change);
  void m_ParamListViewClick(TObject* Sender);
  void m_ParamListViewDblClick(TObject* Sender);
  void m_ReadParamListViewChanging(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change,
                                   bool& AllowChange);
  void m_ReadParamListViewChange(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change);
  void m_ReadParamListViewClick(TObject* Sender);
  void m_ReadParamListViewDblClick(TObject* Sender);
  // Refills the read list from g_LoadParamReadbackConfig (with the readback list).
  void UpdateReadParamList();
  // File Management, ROM Writer and Enable Boot pages.
  void bt_SaveExceptionLogClick(TObject* Sender);
  void bt_SaveExtractNFBClick(TObject* Sender);
  void btn_BootCertOpenClick(TObject* Sender);
  // The Window menu: each item shows its page (and hides it again).
  void mi_ParametersClick(TObject* Sender);
  void mi_FileManagementClick(TObject* Sender);
  void mi_ROMWriterClick(TObject* Sender);
  void mi_EnableBootClick(TObject* Sender);
  // The tool pages' part of the launch copy the worker reads.
  void CaptureToolPageControls(LaunchControls& controls) const;
  // The controls that change what a parameter update sends or reads (the
  // Parameters page's boxes and Settings, the read list, the parameter
  // dialogs' OK and OTP file buttons): off for a run, on again after it.
  void EnableParameterSettings(bool on);

  std::unique_ptr<MainFormParametersPage> m_ParametersPage;
  std::unique_ptr<MainFormFileManagement> m_FileManagementPage;
  std::unique_ptr<MainFormRomWriter> m_RomWriterPage;
  std::unique_ptr<MainFormEnableBoot> m_EnableBootPage;
  vcl::TListView* m_ReadParamListView = nullptr;
  vcl::TMenuItem* mi_Window = nullptr;
  vcl::TMenuItem* mi_Parameters = nullptr;
  vcl::TMenuItem* mi_FileManagement = nullptr;
  vcl::TMenuItem* mi_ROMWriter = nullptr;
  vcl::TMenuItem* mi_EnableBoot = nullptr;

  // ------------------- launch menu and the Read Back page's toolbar
  vcl::TMenuItem* Action1 = nullptr;
  vcl::TMenuItem* Download1 = nullptr;
  vcl::TMenuItem* ReadBack1 = nullptr;
  vcl::TToolBar* tb_ReadBack = nullptr;
  vcl::TToolButton* tb_ReadBack2 = nullptr;
  vcl::TToolButton* tb_AddReadBackFile = nullptr;
  vcl::TToolButton* tb_DeleteReadBackFile = nullptr;
  vcl::TToolButton* RB_StopButton = nullptr;

  // --------------------------------------------- command recording
  // In Command-Recording Mode a launch writes the console configuration
  // that does what the launch would have done (app/main_record*.cpp).
  void SaveRecordedCommands();
  // The writers: each saves the general setting and its command settings
  // into the file `path`.
  void RecordDownload(const std::wstring& path);
  void RecordDownloadAndFormat(const std::wstring& path);
  void RecordDownloadAndReset(const std::wstring& path);
  void RecordFormat(const std::wstring& path);
  void RecordResetToFactoryDefault(const std::wstring& path);
  void RecordBackupDownloadRestore(const std::wstring& path);
  void RecordBackupDownloadAndFormatRestore(const std::wstring& path);
  void RecordBackupDownloadResetRestore(const std::wstring& path);
  void RecordBackupFormatRestore(const std::wstring& path);
  void RecordBackupResetRestore(const std::wstring& path);
  // The builders: each setting from the window's options and load.
  ConsoleMode::GeneralSetting BuildGeneralSetting();
  ConsoleMode::DownloadSetting BuildDownloadSetting();
  ConsoleMode::FormatSetting BuildFormatSetting();
  ConsoleMode::ResetToFactoryDefaultSetting BuildResetToFactoryDefaultSetting(bool watchdog);
  ConsoleMode::BackupSetting BuildBackupSetting(bool watchdog);
  ConsoleMode::RestoreSetting BuildRestoreSetting(bool watchdog);

  // ---------------------------------------------------------- menus
  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* File1 = nullptr;
  vcl::TMenuItem* FileOpenDownloadAgent1 = nullptr;
  vcl::TMenuItem* FileOpenLinkMap1 = nullptr;
  vcl::TMenuItem* m_DL_History[10] = {};
  vcl::TMenuItem* Exit1 = nullptr;
  vcl::TPopupMenu* TreeViewPopupMenu = nullptr;
  vcl::TMenuItem* AddaLoad1 = nullptr;
  vcl::TMenuItem* DeleteaLoad1 = nullptr;

  // -------------------------------------------------------- toolbar
  vcl::TToolBar* ToolBar1 = nullptr;
  vcl::TToolButton* tb_OpenDownloadAgent = nullptr;
  vcl::TToolButton* tb_OpenLinkMap = nullptr;
  vcl::TToolButton* tb_OpenAuthFile = nullptr;
  vcl::TToolButton* tb_OpenSCertFile = nullptr;
  vcl::TToolButton* tb_OpenRootCertFile = nullptr;
  vcl::TToolButton* tb_FormatButton = nullptr;
  vcl::TToolButton* tb_DL_StartButton = nullptr;
  vcl::TToolButton* tb_DL_StopButton = nullptr;

  // ---------------------------------------------------------- pages
  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* ts_Download = nullptr;
  vcl::TTabSheet* ts_ReadBack = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TLabel* lb_DA_File = nullptr;
  vcl::TLabel* lb_LinkMapFile = nullptr;
  vcl::TLabel* lb_AUTH_File = nullptr;
  vcl::TLabel* lb_SCERT_File = nullptr;
  vcl::TLabel* lb_ROOTCERT_File = nullptr;
  vcl::TEdit* ed_DA_File = nullptr;
  vcl::TEdit* ed_LinkMapFile = nullptr;
  vcl::TEdit* ed_AUTH_File = nullptr;
  vcl::TEdit* ed_SCERT_File = nullptr;
  vcl::TEdit* ed_ROOTCERT_File = nullptr;
  vcl::TTreeView* TreeView1 = nullptr;
  vcl::TListView* ListView1 = nullptr;
  vcl::TListView* m_ParamListView = nullptr;
  vcl::TListView* lv_ReadBack = nullptr;
  vcl::TImage* imgBLSupportUSB = nullptr;
  vcl::TImage* imgKOLMSupportUSB = nullptr;
  TKSGauge* CGauge1 = nullptr;
  vcl::TStatusBar* sb_Main = nullptr;
  vcl::TTimer* Timer_Download = nullptr;

  // ----------------------------------------------------- state
  vcl::TCriticalSection* m_RomListLock = nullptr;
  vcl::TCriticalSection* m_UsbIndicatorLock = nullptr;
  // The USB data card switch of data-card mode (null: none).
  PELVO_HANDLE m_UsbSwitchHandle = nullptr;
  // The COM-port switch tool of external-modem mode, while it runs.
  std::unique_ptr<win::ChildProcess> m_SwitchToolProcess;
  // Where the worker's bridges put what a run shows (gauge, panels, timers).
  std::unique_ptr<MainFormStatus> m_OperationStatus;
  // The Memory Test page, where the memory test shows its report.
  std::unique_ptr<MainFormMemoryTest> m_MemoryTestPage;

  AnsiString m_DaFilePath;
  AnsiString m_LastScatterDialogFolder;
  AnsiString m_ScatterFolder;
  AnsiString m_TestModeLogPath;
  AnsiString m_ShownDaPath;
  AnsiString m_ShownScatterPath;
  AnsiString m_ShownAuthPath;
  AnsiString m_ShownScertPath;
  AnsiString m_ShownRootCertPath;
  // The last folder of the DA dialog.
  AnsiString m_LastDaFolder;

  // The kind of each image row (at most 35; -1 for a slot without an entry).
  uint32_t m_RomRowKinds[KOLM_MAX_ROM_ENTRIES] = {};
  // The image row whose check box is changing, and its state before.
  int m_RomCheckRow = -1;
  bool m_RomCheckBefore = false;
  // A check box of the image list changed since the last click.
  bool m_RomCheckChanged = false;
  bool m_FillingLists = false;
  // The readback row whose check box is changing, and its state before
  // (a selection change fires the change event too).
  int m_ReadbackCheckRow = -1;
  bool m_ReadbackCheckBefore = false;
  // A check box of the readback list changed since the last mouse press,
  // so the double click that follows is not a choice of the entry.
  bool m_ReadbackCheckChanged = false;

  // The handles are released (the main window was closed).
  bool m_Released = false;

 private:
  void CreateMenus();
  // ui/main_form_options.cpp
  void CreateOptionsMenu();
  void CreateActions();
  void CreateTestModeControls();
  // The 14 items that show in Advanced Mode only.
  std::vector<vcl::TMenuItem*> AdvancedModeItems() const;
  void CreateToolBar();
  void CreatePages();
  void CreateToolPages();
  void CreateWindowMenu();
  void CreateStatusArea();
  // The Action menu and the Read Back page's toolbar (main_form_launch.cpp).
  void CreateLaunchControls();
  void ReleaseAtClose();
  int SelectedTreeChildIndex() const;
  void AddTreeChild(const AnsiString& text);
};

extern TMainForm* MainForm;
