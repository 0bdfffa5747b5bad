// The launches of the Read Back page, the Format button and the tool pages,
// and the readback list's Add and Remove buttons.
#include <string>

#include "app/launch_support.h"
#include "app/tool_state.h"
#include "platform/vcl/application.h"
#include "platform/vcl/list_view.h"
#include "ui/frm_formatoption.h"
#include "ui/main_form.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_status.h"
#include "ui/rb_go.h"

namespace {

// The format dialog, modeless, in the role its opener asks for: a format
// run (its OK starts the format) or the choice of what follows a download
// (its OK only stores that choice). A dialog still open in the other role is
// hidden first, so that the new showing lays it out for its new role.
void ShowFormatDialog(bool format_operation) {
  if (FormatOption == nullptr) return;
  if (FormatOption->Visible()) FormatOption->Hide();
  FormatOption->m_FormatOperation = format_operation;
  FormatOption->Show();
}

// The File Management page's edits: the log's name on the phone and where
// it goes.
AnsiString ExceptionLogName(const TMainForm& form) {
  return form.m_FileManagementPage ? form.m_FileManagementPage->ed_ExceptionLog->Text()
                                   : AnsiString();
}

AnsiString ExceptionLogSavePath(const TMainForm& form) {
  return form.m_FileManagementPage ? form.m_FileManagementPage->ed_SaveExceptionLog->Text()
                                   : AnsiString();
}

// The DA check, the status reset and the start, the common end of the
// tool-page launches.
void CheckAndStart(TMainForm& form) {
  ResetLaunchStatus(form);
  if (form.CheckDownloadAgentReady() != 0) return;
  form.StartOperation();
}

}  // namespace

void TMainForm::ReadbackExecute(TObject*) {
  if (OperationRunning()) return;
  MultiLoadNode* load = g_CurrentLoadNode;
  g_Operation = OP_READBACK;
  if (!EnsureDownloadAgent(*this, " You must open a download agent file before readbacking. ")) {
    return;
  }
  if (lv_ReadBack == nullptr || lv_ReadBack->Items()->Count() == 0) {
    vcl::ShowMessage(" Please add a readback file.");
    return;
  }
  if (!RootCertReady()) return;
  LoadRootCertFromLoad(load);
  ResetLaunchStatus(*this);
  if (CheckDownloadAgentReady() != 0) return;
  StartOrConfirm(*this, Form_RB_GO);
}

void TMainForm::tb_FormatButtonClick(TObject*) {
  if (OperationRunning()) return;
  g_Operation = OP_FORMAT;
  if (!RootCertReady()) return;
  LoadRootCertFromLoad(g_CurrentLoadNode);
  ShowFormatDialog(true);
}

void TMainForm::mi_FormatFDMClick(TObject*) {
  ShowFormatDialog(false);
}

void TMainForm::bb_ParameterButtonClick(TObject*) {
  if (OperationRunning()) return;
  g_Operation = OP_PARAMETER;
  if (!EnsureDownloadAgent(*this, " You must open a download agent file first. ")) return;
  if (!RootCertReady()) return;
  CheckAndStart(*this);
}

void TMainForm::m_FS_StartButtonClick(TObject*) {
  if (OperationRunning()) return;
  g_Operation = OP_EXCEPTION_LOG;
  if (ExceptionLogName(*this).IsEmpty()) {
    vcl::ShowMessage("You must input your file name of Exception Log!");
    return;
  }
  if (ExceptionLogSavePath(*this).IsEmpty()) {
    vcl::ShowMessage("You must input your saving path of Exception Log!");
    return;
  }
  if (!EnsureDownloadAgent(*this, " You must open a download agent file first. ")) return;
  CheckAndStart(*this);
}

void TMainForm::m_MT_StartButtonClick(TObject*) {
  if (OperationRunning()) return;
  g_Operation = OP_MEMORY_TEST;
  MultiLoadNode* load = LaunchLoad(*this);
  if (load == nullptr) return;
  if (!EnsureDownloadAgent(*this, " You must open a download agent file first. ")) return;
  if (!g_DebugDaMode && load->m_ScatterPath.IsEmpty()) {
    vcl::ShowMessage(" Open a scatter file accroding to your project. ");
    if (!OpenScatterFile(load)) return;
  }
  if (!RootCertReady()) return;
  CheckAndStart(*this);
}

void TMainForm::bt_start_enable_bootClick(TObject*) {
  if (OperationRunning()) return;
  if (g_BootCert_Enabled == 0) {
    vcl::ShowMessage("Please specify a valid Boot Cert file.");
    return;
  }
  g_Operation = OP_ENABLE_BOOT;
  if (!EnsureDownloadAgent(*this, "You must open a download agent file first.")) return;
  if (!RootCertReady()) return;
  CheckAndStart(*this);
}

void TMainForm::tb_AddReadBackFileClick(TObject*) {
  const int before = lv_ReadBack != nullptr ? lv_ReadBack->Items()->Count() : 0;
  const std::string name = "ROM_" + std::to_string(before);
  const int result = RB_Append(g_RbHandle, name.c_str(), 0, 2048);
  if (result == 0) {
    UpdateReadbackList();
  } else if (result == S_KOLM_BUSY) {
    vcl::ShowMessage("Program is busy! It can not update settings right now.");
  } else {
    vcl::ShowMessage("Failed to add a readback file! ");
  }
}

void TMainForm::tb_DeleteReadBackFileClick(TObject*) {
  if (lv_ReadBack == nullptr || lv_ReadBack->Selected() == nullptr) return;
  const int index = lv_ReadBack->ItemIndex();
  const int result = RB_Delete(g_RbHandle, static_cast<uint16_t>(index));
  if (result == 0) {
    lv_ReadBack->Items()->Delete(index);
  } else if (result == S_KOLM_BUSY) {
    vcl::ShowMessage("Program is busy! It can not delete readback entry right now.");
  } else {
    vcl::ShowMessage("Failed to delete a readback entry!");
  }
}
