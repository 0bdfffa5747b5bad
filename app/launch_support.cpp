#include "app/launch_support.h"

#include "app/tool_state.h"
#include "engine/tboot.h"
#include "platform/vcl/application.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

bool OperationRunning() {
  return tboot_1::AnyAlive() || g_Busy.load() != 0;
}

MultiLoadNode* LaunchLoad(const TMainForm& form) {
  if (g_CurrentLoadNode != nullptr) return g_CurrentLoadNode;
  return form.MultiLoadChecked() ? g_SelectedLoadNode : nullptr;
}

bool EnsureDownloadAgent(TMainForm& form, const char* message) {
  if (!form.m_DaFilePath.IsEmpty()) return true;
  vcl::ShowMessage(message);
  return form.OpenDownloadAgentFile();
}

bool RootCertReady() {
  if (g_SendRootCertForcibly == 1 && g_RootCertFilePath.IsEmpty()) {
    vcl::ShowMessage(
        "Please open a RootCert file, because you select Options-> Send RootCert Forcibly.");
    return false;
  }
  return true;
}

void LoadRootCertFromLoad(const MultiLoadNode* node) {
  if (node == nullptr) return;
  if (ROOTCERT_LoadFromDL(g_DlRootCertHandle, node->m_DlHandle) == 0) g_DlRootCertValid = 1;
}

void ResetLaunchStatus(TMainForm& form) {
  if (form.m_OperationStatus) form.m_OperationStatus->ResetOperationStatus();
}

void StartOrConfirm(TMainForm& form, vcl::TForm* confirmation) {
  if (g_BBChipType != 0) {
    form.StartOperation();
    return;
  }
  // The dialog's "Go !" starts the operation through the dialogs' start link.
  if (confirmation != nullptr) confirmation->ShowModal();
}
