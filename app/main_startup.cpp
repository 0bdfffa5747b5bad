// The main window's creation and its two ends: its own close (FormClose),
// and the end of the application from the one-button window (FormDestroy).

#include "app/loads.h"
#include "app/tool_state.h"
#include "app/zelto_link.h"
#include "frontend/velka_form.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"
#include "ui/main_form_memtest.h"
#include "ui/main_form_status.h"

void TMainForm::FormCreate(TObject*) {
  // The path edits sit on their labels' lines, a little lower than them.
  for (auto [label, edit] : {std::pair{lb_DA_File, ed_DA_File},
                             {lb_LinkMapFile, ed_LinkMapFile},
                             {lb_AUTH_File, ed_AUTH_File},
                             {lb_SCERT_File, ed_SCERT_File},
                             {lb_ROOTCERT_File, ed_ROOTCERT_File}}) {
    edit->SetHeight(label->Height() - 2);
    edit->SetTop(label->Top());
  }
  int buttons = 0;
  for (vcl::TToolButton* b :
       {tb_OpenDownloadAgent, tb_OpenLinkMap, tb_OpenAuthFile, tb_OpenSCertFile,
        tb_OpenRootCertFile, tb_FormatButton, tb_DL_StartButton, tb_DL_StopButton}) {
    buttons += b->Width();
  }
  PageControl1->Widget()->setMinimumWidth(buttons + 30);

  m_UsbSwitchHandle = nullptr;
  m_SwitchToolProcess.reset();
  m_RomListLock = new vcl::TCriticalSection;
  m_UsbIndicatorLock = new vcl::TCriticalSection;

  StartZelto();
  g_CurrentLoadNode = &g_DefaultLoadNode;
  DL_Create(&g_DefaultLoadNode.m_DlHandle);
  DA_Create(&g_DaHandle);
  RB_Create(&g_RbHandle);
  AUTH_Create(&g_AuthHandle);
  SCERT_Create(&g_ScertHandle);
  ROOTCERT_Create(&g_RootCertHandle);
  ROOTCERT_Create(&g_DlRootCertHandle);
  DLList_Create(&g_DlHandleList);

  Timer_Download->SetEnabled(false);
  mi_921600Click(this);
  imgBLSupportUSB->SetVisible(true);
  imgKOLMSupportUSB->SetVisible(true);
  m_NVRamBackup->SetEnabled(false);

  g_ParamDownloadConfig = ParamDownloadConfig_T{};
  g_ParamReadbackConfig = ParamReadbackConfig_T{};
  g_LoadParamReadbackConfig = ParamReadbackConfig_T{};
  g_ParamReadSettingKind = PARAM_READ_NONE;

  TreeView1->SetToolTips(false);
  g_MultiLoadTreeRoot = TreeView1->Items()->Add(nullptr, "Multi-Load");

  if (FormVelka != nullptr) {
    // The worker's status texts (its bridges and stage callbacks) end in
    // the one-button window.
    m_OperationStatus->OnVelkaStatus = [](const AnsiString& text) {
      if (FormVelka != nullptr) FormVelka->SetStatusText(text);
    };
    // Missing preset: the front end asks the application to end, which
    // takes effect once start-up is over; the steps below still run.
    FormVelka->PrepareRomSet();
  }
  LoadSettings();

  DL_SetCompareProjectId(g_DefaultLoadNode.m_DlHandle, g_CompareProjectId ? 1 : 0);
  UpdateReadbackList();
  UpdateRomList(g_CurrentLoadNode);
  SecureInfo secure{};
  if (DL_GetSecureInfo(g_DefaultLoadNode.m_DlHandle, &secure) == S_DONE) {
    const bool gps = secure.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD &&
                     g_CurrentLoadNode != nullptr &&
                     g_CurrentLoadNode->m_ParamConfig.m_gps_folder_found;
    m_ParamListView->SetVisible(secure.m_param_files_needed || gps);
  }

  // The mode handlers act on an unchecked item and check it.
  if (g_MultiLoadOption == MULTI_LOAD) {
    MultiLoad->SetChecked(false);
    MultiLoadClick(this);
  } else if (g_MultiLoadOption == MULTI_LOAD_MULTI_MEMORY) {
    MultiLoadWithMMAA->SetChecked(false);
    MultiLoadWithMMAAClick(this);
  } else {
    NoMultiLoad->SetChecked(false);
    NoMultiLoadClick(this);
  }
  PageControl1->SetActivePage(ts_Download);
  ts_DownloadShow(this);
}

void TMainForm::StopOperationAndWait() {
  if (vcl::TThread::RunningCount() == 0 && !g_Busy) return;
  g_StopFlag = STOP_REQUEST_VALUE;
  CancelZeltoBlockingCall();
  // The worker may be waiting for the main thread: serve it while waiting.
  vcl::WaitForRunningThreads();
}

void TMainForm::FormClose(TObject*, vcl::TCloseAction& Action) {
  if (g_Busy) {
    const int answer = vcl::Application->MessageBox(
        "There is still an ongoing operation. Do you really want to exit?", "Kestrin",
        vcl::MB_YESNO | vcl::MB_ICONWARNING);
    if (answer != vcl::IDYES) {
      Action = vcl::caNone;
      return;
    }
    StopOperationAndWait();
  }
  SaveSettings();
  ReleaseAtClose();
  // The handles are gone: the one-button window must not start anything
  // on them, so the application ends with this window.
  if (vcl::Application != nullptr) vcl::Application->Terminate();
}

void TMainForm::ReleaseAtClose() {
  if (m_Released) return;
  m_Released = true;
  DL_Destroy(&g_DefaultLoadNode.m_DlHandle);
  FreeParamBuffers(g_DefaultLoadNode.m_ParamConfig);
  DA_Destroy(&g_DaHandle);
  RB_Destroy(&g_RbHandle);
  AUTH_Destroy(&g_AuthHandle);
  g_AuthLoaded = 0;
  g_AuthFilePath = AnsiString();
  SCERT_Destroy(&g_ScertHandle);
  g_ScertLoaded = 0;
  g_ScertFilePath = AnsiString();
  ROOTCERT_Destroy(&g_RootCertHandle);
  g_RootCertLoaded = 0;
  g_RootCertFilePath = AnsiString();
  ROOTCERT_Destroy(&g_DlRootCertHandle);
  g_DlRootCertValid = 0;
  DLList_Destroy(&g_DlHandleList);
  if (m_UsbSwitchHandle != nullptr) {
    SwitchUsbDataCardBack(m_UsbSwitchHandle);
    m_UsbSwitchHandle = nullptr;
  }
  if (m_SwitchToolProcess) {
    m_SwitchToolProcess->Terminate();
    m_SwitchToolProcess.reset();
  }
  StopZelto();
}

void TMainForm::FormDestroy(TObject*) {
  // The application ends from the one-button window: a run still going is
  // stopped and waited for before anything goes away.
  StopOperationAndWait();
  delete m_RomListLock;
  m_RomListLock = nullptr;
  delete m_UsbIndicatorLock;
  m_UsbIndicatorLock = nullptr;
  if (m_UsbSwitchHandle != nullptr) {
    SwitchUsbDataCardBack(m_UsbSwitchHandle);
    m_UsbSwitchHandle = nullptr;
  }
  if (m_SwitchToolProcess) {
    m_SwitchToolProcess->Terminate();
    m_SwitchToolProcess.reset();
  }
}
