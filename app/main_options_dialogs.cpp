// The Options menu items that open a dialog, "About..." and the Exit action.

#include <cstring>

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/win/format.h"
#include "ui/about.h"
#include "ui/da_option.h"
#include "ui/ext_mem1.h"
#include "ui/frm_bootromstartcmdretry.h"
#include "ui/frm_com_option.h"
#include "ui/main_form.h"

namespace {

// Every dialog is created once at start-up; shown modeless.
void ShowDialog(vcl::TForm* dialog) {
  if (dialog != nullptr) dialog->Show();
}

AnsiString FieldText(const char* field, size_t size) {
  return AnsiString(field, strnlen(field, size));
}

}  // namespace

void TMainForm::m_KolmStartCmdRetryCountClick(TObject*) {
  ShowDialog(frm_KolmStartCmdRetry);
}

void TMainForm::mi_EMI_ConfigClick(TObject*) {
  ShowDialog(ext_mem1Form);
}

void TMainForm::m_COM_Port_TimeoutClick(TObject*) {
  ShowDialog(COM_Option);
}

void TMainForm::DAStartAddressClick(TObject*) {
  ShowDialog(Form_DA_Option);
}

// The DA's version and build date join the About window's other lines.
void TMainForm::About1Click(TObject*) {
  if (Form_About == nullptr) return;
  DaInfo info{};
  const AnsiString empty;
  AnsiString version;
  AnsiString build_date;
  if (DA_GetInfo(g_DaHandle, &info) == S_DONE) {
    version = FieldText(info.m_version, sizeof info.m_version);
    build_date = FieldText(info.m_build_date, sizeof info.m_build_date);
  }
  if (version.IsEmpty()) {
    Form_About->da_version->SetCaption(empty);
    Form_About->da_build_date->SetCaption(empty);
  } else {
    Form_About->da_version->SetCaption(win::Format("DA_v%s", version.c_str()));
    Form_About->da_build_date->SetCaption(
        build_date.IsEmpty() ? empty : win::Format("(Build-Date: %s)", build_date.c_str()));
  }
  Form_About->Show();
}

void TMainForm::ExitExecute(TObject*) {
  Close();
}
