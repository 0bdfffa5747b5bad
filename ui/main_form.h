#pragma once
// TMainForm: the tool's main window. It is created hidden behind the
// one-button window, which drives it through its published handlers. Its
// code is split by concern: start-up and close (app/main_startup.cpp),
// loads (app/main_loads.cpp), the Multi-Load tree (app/main_multiload.cpp),
// the ROM, parameter and readback lists (app/main_lists.cpp), and the
// Download page (ui/main_form.cpp).

#include <cstdint>
#include <memory>

#include "app/tool_records.h"
#include "platform/vcl/critical_section.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/win/process.h"

using vcl::TObject;

class TMainForm : public vcl::TForm {
 public:
  explicit TMainForm(vcl::TComponent* owner);
  ~TMainForm() override;

  // ------------------------------------------------------ form events
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, vcl::TCloseAction& Action);
  void FormDestroy(TObject* Sender);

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

  // ------------------------------------------------------- displays
  void ShowDaPath(const AnsiString& path);
  void ShowScatterPath(const AnsiString& path);
  void ShowAuthPath(const AnsiString& path);
  void ShowScertPath(const AnsiString& path);
  void ShowRootCertPath(const AnsiString& path);

  // ---------------------------------------------------------- lists
  void UpdateRomList(MultiLoadNode* node, bool param_list_only = false);
  void UpdateParamList(MultiLoadNode* node);
  void SyncRomListChecks();
  void UpdateReadbackList();

  // ------------------------------------- menus start-up relies on
  void mi_921600Click(TObject* Sender);
  void SetPacketLength(uint16_t length);
  void RefreshMenuItems();
  void UpdateStatusBar();
  void NoMultiLoadClick(TObject* Sender);
  void MultiLoadClick(TObject* Sender);
  void MultiLoadWithMMAAClick(TObject* Sender);

  // ------------------------------------------------- settings file
  // Filled by the settings-file code; until then the defaults stand.
  void LoadSettings();
  void SaveSettings();

  // ---------------------------------------------------- Download page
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

  // ---------------------------------------------------------- menus
  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* File1 = nullptr;
  vcl::TMenuItem* m_DL_History[10] = {};
  vcl::TMenuItem* Options1 = nullptr;
  vcl::TMenuItem* mi_921600 = nullptr;
  vcl::TMenuItem* m_NVRamBackup = nullptr;
  vcl::TMenuItem* NoMultiLoad = nullptr;
  vcl::TMenuItem* MultiLoad = nullptr;
  vcl::TMenuItem* MultiLoadWithMMAA = nullptr;

  // ----------------------------------------------------- state
  vcl::TCriticalSection* m_RomListLock = nullptr;
  vcl::TCriticalSection* m_UsbIndicatorLock = nullptr;
  int m_UsbSwitchHandle = 0;
  // The COM-port switch tool of external-modem mode, while it runs.
  std::unique_ptr<win::ChildProcess> m_SwitchToolProcess;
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

  // The parameter list is shown (its control comes with the list views).
  bool m_ParamListShown = false;

 private:
  void CreateDownloadPage();
  void CreateMenus();
  void ReleaseAtClose();
};

extern TMainForm* MainForm;
