// The download launch, the DA check every launch makes, and the start of
// the worker.
#include <cstring>

#include "app/download_history.h"
#include "app/launch_support.h"
#include "app/tool_state.h"
#include "engine/tboot.h"
#include "platform/vcl/application.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/tool_bar.h"
#include "ui/dialog_links.h"
#include "ui/dl_go.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

namespace {

AnsiString FieldText(const char* field, size_t size) {
  return AnsiString(field, strnlen(field, size));
}

AnsiString Quoted(const AnsiString& path) {
  return AnsiString("\"") + path + "\"";
}

// The parameter files the load needs are chosen.
bool ParamFilesChosen(const SecureInfo& secure, const ParamDownloadConfig_T& config) {
  if (secure.m_param_files_needed == 0) return true;
  if (config.m_otp_enable == 1 && config.m_otp_path.IsEmpty()) {
    vcl::ShowMessage(" You must choose a OTP file!");
    return false;
  }
  if (secure.m_rom_setting_version != 0) return true;
  if (config.m_sec_ro_enable == 1 && config.m_sec_ro_path.IsEmpty()) {
    vcl::ShowMessage(" You must choose a Secure RO file!");
    return false;
  }
  if (config.m_cust_para_enable == 1 && config.m_cust_para_path.IsEmpty()) {
    vcl::ShowMessage(" You must choose a Parameter file!");
    return false;
  }
  return true;
}

// Loads again every image the DL handle names until it is ready; false
// (after its message) when an image cannot be loaded.
bool ImagesReady(TMainForm& form, DL_HANDLE handle) {
  for (;;) {
    RomInfo info{};
    if (DL_IsReady(handle, &info, 1) != S_DL_FILE_CHANGED) return true;
    const AnsiString path = FieldText(info.m_filepath, sizeof info.m_filepath);
    const int result = DL_Rom_Load(handle, info.m_index, path.c_str());
    if (result == S_SCAT_REGIONS_OVERLAP) {
      vcl::ShowMessage(Quoted(path) + " is too large and causes regions to overlap!");
      return false;
    }
    if (result != 0) {
      vcl::ShowMessage(AnsiString("Failed to load ") + FieldText(info.m_name, sizeof info.m_name) +
                       " from file " + Quoted(path) + "!");
      return false;
    }
    bool checked = false;
    if (form.ListView1 != nullptr && info.m_index < form.ListView1->Items()->Count()) {
      checked = form.ListView1->Items()->Item(info.m_index)->Checked();
    }
    DL_Rom_SetEnableAttr(handle, info.m_index, checked ? 1 : 0);
  }
}

}  // namespace

void TMainForm::StartOperation() {
  if (OperationRunning()) return;
  // Command-Recording Mode saves the commands instead of running them.
  if (g_CommandRecordingMode) {
    SaveRecordedCommands();
    return;
  }
  g_ElapsedSeconds.store(0);
  g_StageElapsedSeconds.store(0);
  if (sb_Main != nullptr) sb_Main->Panels()->Items(4)->SetText(" 0:00 sec ");
  m_pWorker = new tboot_1(true);
  m_pWorker->SetFreeOnTerminate(true);
  m_pWorker->Resume();
}

int TMainForm::CheckDownloadAgentReady() {
  DaInfo info{};
  const int ready = DA_IsReady(g_DaHandle, &info, 1);
  const AnsiString path = FieldText(info.m_filepath, sizeof info.m_filepath);
  if (ready == 0) return 0;
  if (ready == S_DL_FILE_CHANGED || ready == S_DL_FILE_NOT_LOADED) {
    const int loaded =
        DA_Load(g_DaHandle, path.c_str(), g_DebugDaMode ? DA_LOAD_TEST_MODE : DA_LOAD_SIGNED);
    if (loaded == 0) return 0;
    if (loaded == S_DA_INVALID_FORMAT) {
      vcl::ShowMessage(AnsiString(" ") + Quoted(path) + " is not a valid DA format!");
      return 1;
    }
    vcl::ShowMessage(AnsiString("Failed to load DA ") + Quoted(path) + "!");
    return 2;
  }
  vcl::ShowMessage(AnsiString("Failed to check DA ") + Quoted(path) + "!");
  return 3;
}

void TMainForm::Download1Click(TObject*) {
  if (OperationRunning()) return;
  g_Operation = OP_DOWNLOAD;
  MultiLoadNode* load = LaunchLoad(*this);
  if (load == nullptr) {
    if (MultiLoadChecked()) {
      vcl::ShowMessage(
          "Please choose a load first.\nIf no load exists, please click the right button in the "
          "Multi-Load window, then use \"Add a Load\" to add a load first!");
    }
    return;
  }
  if (!EnsureDownloadAgent(*this, " You must open a download agent file before downloading. ")) {
    return;
  }
  if (!g_DebugDaMode && (load->m_ScatterPath.IsEmpty() || load->m_ScatterPath == "0")) {
    vcl::ShowMessage(" You must open a scatter file before downloading. ");
    if (!OpenScatterFile(load)) return;
  }
  g_RomSettingVersion = load->m_RomSettingVersion;
  SecureInfo secure{};
  DL_GetSecureInfo(load->m_DlHandle, &secure);
  if (!g_DebugDaMode && MultiLoadChecked()) {
    uint16_t count = 0;
    DLList_GetCount(g_DlHandleList, &count);
    if (count == 0) {
      vcl::ShowMessage(" You must at least add 1 load in Multi-Load mode. ");
      return;
    }
  }
  if (!ParamFilesChosen(secure, load->m_ParamConfig)) return;
  if (!RootCertReady()) return;
  ResetLaunchStatus(*this);
  UpdateStatusBar();
  if (CheckDownloadAgentReady() != 0) return;
  if (!ImagesReady(*this, load->m_DlHandle)) return;
  if (g_DebugDaMode) {
    if (m_OperationStatus) m_OperationStatus->ShowDebugConsole(AnsiString());
  } else {
    RecordDownloadSet(BuildDownloadSet(*load), MultiLoadChecked());
  }
  LoadRootCertFromLoad(load);
  StartOrConfirm(*this, Form_DL_GO);
}

void TMainForm::ConnectLaunchControls() {
  struct Binding {
    vcl::TToolButton* button;
    void (TMainForm::*handler)(TObject*);
  };
  const Binding buttons[] = {
      {tb_DL_StartButton, &TMainForm::Download1Click},
      {tb_DL_StopButton, &TMainForm::tb_DL_StopButtonClick},
      {tb_FormatButton, &TMainForm::tb_FormatButtonClick},
      {tb_ReadBack2, &TMainForm::ReadbackExecute},
      {tb_AddReadBackFile, &TMainForm::tb_AddReadBackFileClick},
      {tb_DeleteReadBackFile, &TMainForm::tb_DeleteReadBackFileClick},
      {RB_StopButton, &TMainForm::RB_StopButtonClick},
  };
  for (const Binding& b : buttons) {
    if (b.button == nullptr) continue;
    b.button->OnClick = [this, handler = b.handler](TObject* s) { (this->*handler)(s); };
  }
  if (Download1 != nullptr) Download1->OnClick = [this](TObject* s) { Download1Click(s); };
  if (ReadBack1 != nullptr) ReadBack1->OnClick = [this](TObject* s) { ReadbackExecute(s); };

  // The dialogs' "Go !" and the format dialog's OK start on this window.
  g_DialogLaunch.StartOperation = [this] { StartOperation(); };
  g_DialogLaunch.CheckDownloadAgentReady = [this] { return CheckDownloadAgentReady(); };
}
