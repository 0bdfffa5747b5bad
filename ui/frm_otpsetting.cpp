#include "ui/frm_otpsetting.h"

#include "app/file_helpers.h"
#include "app/tool_state.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"
#include "ui/frm_securitysetting.h"
#include "ui/labelled_edit.h"
#include "ui/main_form.h"
#include "ui/main_form_parameters.h"

Tm_OTPSetting* m_OTPSetting = nullptr;

Tm_OTPSetting::Tm_OTPSetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_OTPSetting");
  SetCaption("OTP Settings");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(420);
  SetHeight(250);

  m_GroupOTPOperation = new vcl::TGroupBox(this);
  m_GroupOTPOperation->SetName("m_GroupOTPOperation");
  m_GroupOTPOperation->SetCaption(" OTP Operations ");
  m_GroupOTPOperation->SetBounds(8, 4, 300, 50);
  m_Write = new vcl::TRadioButton(m_GroupOTPOperation);
  m_Write->SetName("m_Write");
  m_Write->SetCaption("Write Only");
  m_Write->SetBounds(8, 20, 90, 20);
  m_Write->SetChecked(true);
  m_Write->OnClick = [this](vcl::TObject* s) { m_WriteClick(s); };
  m_WriteLock = new vcl::TRadioButton(m_GroupOTPOperation);
  m_WriteLock->SetName("m_WriteLock");
  m_WriteLock->SetCaption("Write and Lock");
  m_WriteLock->SetBounds(100, 20, 110, 20);
  m_WriteLock->OnClick = [this](vcl::TObject* s) { m_WriteLockClick(s); };
  m_Lock = new vcl::TRadioButton(m_GroupOTPOperation);
  m_Lock->SetName("m_Lock");
  m_Lock->SetCaption("Lock Only");
  m_Lock->SetBounds(212, 20, 80, 20);
  m_Lock->OnClick = [this](vcl::TObject* s) { m_LockClick(s); };

  m_OK = new vcl::TButton(this);
  m_OK->SetName("m_OK");
  m_OK->SetCaption("OK");
  m_OK->SetBounds(320, 10, 90, 28);
  m_OK->OnClick = [this](vcl::TObject* s) { m_OKClick(s); };
  m_Cancel = new vcl::TButton(this);
  m_Cancel->SetName("m_Cancel");
  m_Cancel->SetCaption("Cancel");
  m_Cancel->SetBounds(320, 44, 90, 28);
  m_Cancel->OnClick = [this](vcl::TObject* s) { m_CancelClick(s); };

  m_GroupOTPPara = new vcl::TGroupBox(this);
  m_GroupOTPPara->SetName("m_GroupOTPPara");
  m_GroupOTPPara->SetCaption(" OTP Parameters ");
  m_GroupOTPPara->SetBounds(8, 80, 400, 120);
  m_otp_len = dialogs::AddLabelledEdit(m_GroupOTPPara, "Write Length :", "m_otp_len", 20, 180);
  m_otp_addr = dialogs::AddLabelledEdit(m_GroupOTPPara, "Write Address :", "m_otp_addr", 50, 180);
  m_otp_file = dialogs::AddLabelledEdit(m_GroupOTPPara, "OTP file :", "m_otp_file", 80, 180);
  m_otp_file->SetEnabled(false);
  BitBtn1 = new vcl::TButton(m_GroupOTPPara);
  BitBtn1->SetName("BitBtn1");
  BitBtn1->SetCaption("OTP file path");
  BitBtn1->SetBounds(300, 78, 92, 26);
  BitBtn1->OnClick = [this](vcl::TObject* s) { BitBtn1Click(s); };

  m_SelectOTPFile = new vcl::TOpenDialog(this);
  m_SelectOTPFile->SetName("m_SelectOTPFile");
  m_SelectOTPFile->SetFilter("All File (*.*)|*.*");

  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void Tm_OTPSetting::ShowParameters(bool on) {
  m_GroupOTPPara->SetVisible(on);
  SetHeight(on ? 250 : 130);
}

void Tm_OTPSetting::m_WriteClick(vcl::TObject*) {
  ShowParameters(true);
}
void Tm_OTPSetting::m_WriteLockClick(vcl::TObject*) {
  ShowParameters(true);
}
void Tm_OTPSetting::m_LockClick(vcl::TObject*) {
  ShowParameters(false);
}

void Tm_OTPSetting::BitBtn1Click(vcl::TObject*) {
  ParamDownloadConfig_T* target = ParamDownloadTarget();
  if (target == nullptr) return;
  m_SelectOTPFile->SetTitle("Open OTP file ...");
  if (m_SelectOTPFile->Execute()) {
    const AnsiString path = m_SelectOTPFile->FileName();
    if (ReadWholeFile(path.c_str(), &target->m_otp_buf, &target->m_otp_len) != FILE_OK) {
      vcl::ShowMessage(win::Format("Failed to load this OTP file \"%s\" !", path.c_str()));
      return;
    }
    m_LoadedData = target->m_otp_buf;
    m_LoadedLength = target->m_otp_len;
  }
  m_otp_file->SetText(m_SelectOTPFile->FileName());
  m_otp_len->SetText(win::Format("%u", target->m_otp_len));
}

void Tm_OTPSetting::m_OKClick(vcl::TObject*) {
  ParamDownloadConfig_T* target = ParamDownloadTarget();
  if (target == nullptr) return;

  int32_t operation = OTP_LOCK;
  uint32_t address = target->m_otp_addr;
  uint32_t length = target->m_otp_len;
  if (!m_Lock->Checked()) {
    address = win::StrToUL32(m_otp_addr->Text().str(), 10);
    length = win::StrToUL32(m_otp_len->Text().str(), 10);
    if (m_otp_addr->Text().IsEmpty() || static_cast<int32_t>(address) < 0) {
      vcl::ShowMessage("Error: OTP Address is an invalid value!");
      return;
    }
    // The length may not go beyond the data loaded.
    const uint32_t data_length =
        target->m_otp_buf == m_LoadedData ? m_LoadedLength : target->m_otp_len;
    if (static_cast<int32_t>(length) < 1 ||
        (target->m_otp_buf != nullptr && length > data_length)) {
      vcl::ShowMessage("Error: OTP Length is an invalid value!");
      return;
    }
    if (target->m_otp_buf == nullptr) {
      vcl::ShowMessage("Error: OTP Data is an invalid value!");
      return;
    }
    operation = m_WriteLock->Checked() ? OTP_WRITE_AND_LOCK : OTP_WRITE;
  }

  target->m_otp_enable = 1;
  target->m_otp_op = operation;
  target->m_otp_addr = address;
  target->m_otp_len = length;
  target->m_otp_path = m_otp_file->Text();
  target->m_otp_range_set = 1;

  if (MainForm != nullptr) {
    if (g_ParamTargetIsPage) {
      MainForm->m_ParametersPage->m_Otp.m_WriteInfo->SetText(
          win::Format("addr(0x%08X), len(%u), %s, %s", target->m_otp_addr, target->m_otp_len,
                      Kolm_OtpOperationToString(target->m_otp_op), target->m_otp_path.c_str()));
    } else {
      MainForm->UpdateRomList(g_CurrentLoadNode, true);
    }
  }
  Hide();
}

void Tm_OTPSetting::m_CancelClick(vcl::TObject*) {
  Hide();
}

void Tm_OTPSetting::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  Action = vcl::caHide;
}
