#include "ui/param_setting_openers.h"

#include "app/tool_state.h"
#include "platform/win/format.h"
#include "ui/frm_otpsetting.h"
#include "ui/frm_parameterreadsetting.h"
#include "ui/frm_securitysetting.h"

namespace {

AnsiString Decimal(uint32_t value, bool entered) {
  return entered ? AnsiString(win::Format("%u", value)) : AnsiString();
}

}  // namespace

void ShowOtpSetting() {
  const ParamDownloadConfig_T* target = ParamDownloadTarget();
  if (target == nullptr || m_OTPSetting == nullptr) return;
  switch (target->m_otp_op) {
    case OTP_LOCK:
      m_OTPSetting->m_Lock->SetChecked(true);
      break;
    case OTP_WRITE_AND_LOCK:
      m_OTPSetting->m_WriteLock->SetChecked(true);
      break;
    default:
      m_OTPSetting->m_Write->SetChecked(true);
      break;
  }
  const bool entered = target->m_otp_range_set != 0;
  m_OTPSetting->m_otp_addr->SetText(Decimal(target->m_otp_addr, entered));
  m_OTPSetting->m_otp_len->SetText(Decimal(target->m_otp_len, entered));
  m_OTPSetting->m_otp_file->SetText(target->m_otp_path);
  m_OTPSetting->Show();
}

void ShowSecuritySetting() {
  if (m_SecuritySetting != nullptr && ParamDownloadTarget() != nullptr) m_SecuritySetting->Show();
}

void ShowParameterReadSetting(int kind) {
  if (m_ParameterReadSetting == nullptr) return;
  g_ParamReadSettingKind = kind;
  const ParamReadFields fields = ParamReadFieldsOf(ParamReadbackTarget(), kind);
  const bool entered = fields.entered != nullptr && *fields.entered != 0;
  const AnsiString address =
      fields.address != nullptr ? Decimal(*fields.address, entered) : AnsiString();
  const AnsiString length =
      fields.length != nullptr ? Decimal(*fields.length, entered) : AnsiString();
  const AnsiString path = fields.path != nullptr ? *fields.path : AnsiString();
  m_ParameterReadSetting->m_addr->SetText(address);
  m_ParameterReadSetting->m_len->SetText(length);
  m_ParameterReadSetting->m_file->SetText(path);
  m_ParameterReadSetting->Show();
}
