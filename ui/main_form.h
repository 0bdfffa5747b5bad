#pragma once
// TMainForm: the tool's main window. It is created hidden behind the
// one-button window, which drives it through its published handlers. Its
// code is split by concern:
//   ui/main_form.cpp         the controls (Download and Read Back pages,
//                            menus, toolbar, status bar) and path displays
//   app/main_startup.cpp     FormCreate, FormClose, FormDestroy
//   app/main_loads.cpp       DA, scatter and history loads
//   app/main_multiload.cpp   the Multi-Load tree and modes
//   app/main_lists.cpp       the image, parameter and readback lists
//   app/main_certificates.cpp  the authentication and certificate files
//   app/main_menus.cpp       baud rate, packet length, marks, status bar
//   app/main_settings.cpp    the settings file
//   app/main_record*.cpp     Command-Recording Mode

#include <cstdint>
#include <memory>
#include <string>

#include "app/tool_records.h"
#include "platform/norvane/pelvo.h"
#include "platform/vcl/vcl.h"
#include "platform/win/process.h"
#include "ui/Ksgauge.h"

class MainFormStatus;
class MainFormMemoryTest;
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
  void lv_ReadBackChange(TObject* Sender, vcl::TListItem* Item, vcl::TItemChange Change);

  // --------------------------------------- menus start-up relies on
  void mi_921600Click(TObject* Sender);
  void PL_3Click(TObject* Sender);
  void SetPacketLength(uint16_t length);
  void RefreshMenuItems();
  void UpdateStatusBar();

  // settings file
  void LoadSettings();
  void SaveSettings();
  // The USB mode of the file's USBDownloadOption (1 USB, 2 with data card,
  // 3 with external modem; anything else none). Until the USB menu items
  // exist this sets the mode's state directly; their handlers take over.
  void RestoreUsbDownloadOption(int option);
  // USBDownloadOption as it is to be saved (0 when no USB mode is on).
  int UsbDownloadOptionToSave() const;
  // g_BaudrateIndex from the file, through the 921600 handler for its item
  // and directly (with the marks and the status bar) for the others.
  void RestoreBaudrateIndex(int index);
  // The USB mode last restored or chosen (1 to 3), meaningful while
  // g_UsbDownload is set.
  int m_UsbDownloadOption = 0;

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
  // Hooks the start and stop handlers to the controls that exist.
  void ConnectLaunchControls();
  // The last worker started; never dereferenced after it freed itself.
  tboot_1* m_pWorker = nullptr;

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
  vcl::TMenuItem* Options1 = nullptr;
  vcl::TMenuItem* mi_Baudrate = nullptr;
  vcl::TMenuItem* mi_921600 = nullptr;
  vcl::TMenuItem* mi_BaudItems[8] = {};  // 921600 ... 9600
  vcl::TMenuItem* mi_PacketLength = nullptr;
  vcl::TMenuItem* PL_Items[6] = {};  // 256 Bytes ... 40 KBytes
  vcl::TMenuItem* m_NVRamBackup = nullptr;
  vcl::TMenuItem* mi_MultiLoad = nullptr;
  vcl::TMenuItem* NoMultiLoad = nullptr;
  vcl::TMenuItem* MultiLoad = nullptr;
  vcl::TMenuItem* MultiLoadWithMMAA = nullptr;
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
  vcl::TImage* m_LoadUsbIndicator = nullptr;
  vcl::TImage* m_ChipUsbIndicator = nullptr;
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
  // Ports of the last enumeration and their count.
  uint16_t m_ComPorts[255] = {};
  uint16_t m_ComPortCount = 0;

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

  // The handles are released (the main window was closed).
  bool m_Released = false;

 private:
  void CreateMenus();
  void CreateToolBar();
  void CreatePages();
  void CreateStatusArea();
  void ReleaseAtClose();
  int SelectedTreeChildIndex() const;
  void AddTreeChild(const AnsiString& text);
};

extern TMainForm* MainForm;
