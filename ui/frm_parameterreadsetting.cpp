#include "ui/frm_parameterreadsetting.h"

#include <new>

#include "app/tool_state.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"
#include "ui/labelled_edit.h"
#include "ui/main_form.h"
#include "ui/main_form_parameters.h"

Tm_ParameterReadSetting* m_ParameterReadSetting = nullptr;

namespace {

// A new buffer of `length` bytes in place of `*buffer`; false when there is
// no memory for it (the old buffer is kept then).
bool ReplaceBuffer(uint8_t** buffer, uint32_t length) {
  auto* fresh = new (std::nothrow) uint8_t[length];
  if (fresh == nullptr) return false;
  delete[] * buffer;
  *buffer = fresh;
  return true;
}

// The read summary of a part of the Parameters page.
void WriteSummary(MainFormParametersPage::Part MainFormParametersPage::*part,
                  const std::string& text) {
  if (MainForm != nullptr) ((*MainForm->m_ParametersPage).*part).m_ReadInfo->SetText(text);
}

}  // namespace

ParamReadbackConfig_T& ParamReadbackTarget() {
  return g_ParamTargetIsPage ? g_ParamReadbackConfig : g_LoadParamReadbackConfig;
}

Tm_ParameterReadSetting::Tm_ParameterReadSetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_ParameterReadSetting");
  SetCaption("Parameter Settings for Read Operation");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(440);
  SetClientHeight(150);
  m_len = dialogs::AddLabelledEdit(this, "Read Length :", "m_len", 12, 200);
  m_addr = dialogs::AddLabelledEdit(this, "Read Address :", "m_addr", 42, 200);
  m_file = dialogs::AddLabelledEdit(this, "Saved File :", "m_file", 72, 200);
  m_file->SetEnabled(false);
  BitBtn1 = new vcl::TButton(this);
  BitBtn1->SetName("BitBtn1");
  BitBtn1->SetCaption("Save As...");
  BitBtn1->SetBounds(326, 70, 100, 26);
  BitBtn1->OnClick = [this](vcl::TObject* s) { BitBtn1Click(s); };
  m_SaveFileDialog = new vcl::TSaveDialog(this);
  m_SaveFileDialog->SetName("m_SaveFileDialog");
  m_OK = new vcl::TButton(this);
  m_OK->SetName("m_OK");
  m_OK->SetCaption("OK");
  m_OK->SetBounds(236, 110, 90, 28);
  m_OK->OnClick = [this](vcl::TObject* s) { m_OKClick(s); };
  m_Cancel = new vcl::TButton(this);
  m_Cancel->SetName("m_Cancel");
  m_Cancel->SetCaption("Cancel");
  m_Cancel->SetBounds(336, 110, 90, 28);
  m_Cancel->OnClick = [this](vcl::TObject* s) { m_CancelClick(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void Tm_ParameterReadSetting::BitBtn1Click(vcl::TObject*) {
  m_SaveFileDialog->SetTitle("Save file as...");
  if (m_SaveFileDialog->Execute()) m_file->SetText(m_SaveFileDialog->FileName());
}

void Tm_ParameterReadSetting::m_OKClick(vcl::TObject*) {
  const uint32_t address = win::StrToUL32(m_addr->Text().str(), 10);
  const uint32_t length = win::StrToUL32(m_len->Text().str(), 10);
  const int kind = g_ParamReadSettingKind;
  if (kind == 3 && (m_addr->Text().IsEmpty() || static_cast<int32_t>(address) < 0)) {
    vcl::ShowMessage("Error: Read Address is an invalid value!");
    return;
  }
  if (static_cast<int32_t>(length) < 1) {
    vcl::ShowMessage("Error: Read Length is an invalid value!");
    return;
  }
  const AnsiString path = m_file->Text();
  if (path.IsEmpty()) {
    vcl::ShowMessage("Error: Saved File Path is an invalid path!");
    return;
  }

  ParamReadbackConfig_T& target = ParamReadbackTarget();
  uint8_t** buffer = kind == 1   ? &target.m_sec_ro_buf
                     : kind == 2 ? &target.m_cust_para_buf
                     : kind == 3 ? &target.m_otp_buf
                                 : nullptr;
  if (buffer != nullptr && !ReplaceBuffer(buffer, length)) {
    vcl::ShowMessage(win::Format("Not enough memory to read %u bytes!", length));
    return;
  }
  const bool page = g_ParamTargetIsPage != 0;
  switch (kind) {
    case 1:
      target.m_sec_ro_enable = 1;
      target.m_sec_ro_len = length;
      target.m_sec_ro_path = path;
      target.m_sec_ro_len_set = 1;
      if (page)
        WriteSummary(&MainFormParametersPage::m_SecRo,
                     win::Format("len(%u): %s", length, path.c_str()));
      break;
    case 2:
      target.m_cust_para_enable = 1;
      target.m_cust_para_len = length;
      target.m_cust_para_path = path;
      target.m_cust_para_len_set = 1;
      if (page)
        WriteSummary(&MainFormParametersPage::m_Cust,
                     win::Format("len(%u): %s", length, path.c_str()));
      break;
    case 3:
      target.m_otp_enable = 1;
      target.m_otp_addr = address;
      target.m_otp_len = length;
      target.m_otp_path = path;
      target.m_otp_range_set = 1;
      if (page) {
        WriteSummary(&MainFormParametersPage::m_Otp,
                     win::Format("addr(0x%08X), len(%u), %s", address, length, path.c_str()));
      }
      break;
    case 4:
      target.m_gps_enable = 1;
      target.m_gps_len = length;
      target.m_gps_path = path;
      target.m_gps_len_set = 1;
      if (page)
        WriteSummary(&MainFormParametersPage::m_Gps,
                     win::Format("len(%u): %s", length, path.c_str()));
      break;
    default:
      break;
  }
  if (!page && MainForm != nullptr) MainForm->UpdateReadbackList();
  Hide();
}

void Tm_ParameterReadSetting::m_CancelClick(vcl::TObject*) {
  Hide();
}

void Tm_ParameterReadSetting::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  Action = vcl::caHide;
}
