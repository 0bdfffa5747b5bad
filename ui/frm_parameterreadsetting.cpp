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

// The read summary of the Parameters page's part for `kind`.
void WriteSummary(int kind, const std::string& text) {
  using Page = MainFormParametersPage;
  // In the order of the kinds, from PARAM_READ_SEC_RO on.
  Page::Part Page::*const parts[] = {&Page::m_SecRo, &Page::m_Cust, &Page::m_Otp, &Page::m_Gps};
  if (MainForm != nullptr && kind >= PARAM_READ_SEC_RO && kind <= PARAM_READ_GPS) {
    ((*MainForm->m_ParametersPage).*parts[kind - PARAM_READ_SEC_RO]).m_ReadInfo->SetText(text);
  }
}

}  // namespace

ParamReadbackConfig_T& ParamReadbackTarget() {
  return g_ParamTargetIsPage ? g_ParamReadbackConfig : g_LoadParamReadbackConfig;
}

ParamReadFields ParamReadFieldsOf(ParamReadbackConfig_T& t, int kind) {
  switch (kind) {
    case PARAM_READ_SEC_RO:
      return {&t.m_sec_ro_enable, &t.m_sec_ro_len_set, nullptr,
              &t.m_sec_ro_len,    &t.m_sec_ro_buf,     &t.m_sec_ro_path};
    case PARAM_READ_CUST_PARA:
      return {&t.m_cust_para_enable, &t.m_cust_para_len_set, nullptr,
              &t.m_cust_para_len,    &t.m_cust_para_buf,     &t.m_cust_para_path};
    case PARAM_READ_OTP:
      return {&t.m_otp_enable, &t.m_otp_range_set, &t.m_otp_addr,
              &t.m_otp_len,    &t.m_otp_buf,       &t.m_otp_path};
    case PARAM_READ_GPS:
      return {&t.m_gps_enable, &t.m_gps_len_set, nullptr, &t.m_gps_len, nullptr, &t.m_gps_path};
    default:
      return {};
  }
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
  if (kind == PARAM_READ_OTP && (m_addr->Text().IsEmpty() || static_cast<int32_t>(address) < 0)) {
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

  const ParamReadFields fields = ParamReadFieldsOf(ParamReadbackTarget(), kind);
  if (fields.buffer != nullptr && !ReplaceBuffer(fields.buffer, length)) {
    vcl::ShowMessage(win::Format("Not enough memory to read %u bytes!", length));
    return;
  }
  const bool page = g_ParamTargetIsPage != 0;
  if (fields.length != nullptr) {
    *fields.enable = 1;
    if (fields.address != nullptr) *fields.address = address;
    *fields.length = length;
    *fields.path = path;
    *fields.entered = 1;
    if (page) {
      WriteSummary(kind,
                   fields.address != nullptr
                       ? win::Format("addr(0x%08X), len(%u), %s", address, length, path.c_str())
                       : win::Format("len(%u): %s", length, path.c_str()));
    }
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
