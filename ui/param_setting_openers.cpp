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
    case 2:
      m_OTPSetting->m_Lock->SetChecked(true);
      break;
    case 3:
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
  const ParamReadbackConfig_T& t = ParamReadbackTarget();
  AnsiString address;
  AnsiString length;
  AnsiString path;
  switch (kind) {
    case 1:
      length = Decimal(t.m_sec_ro_len, t.m_sec_ro_len_set != 0);
      path = t.m_sec_ro_path;
      break;
    case 2:
      length = Decimal(t.m_cust_para_len, t.m_cust_para_len_set != 0);
      path = t.m_cust_para_path;
      break;
    case 3:
      address = Decimal(t.m_otp_addr, t.m_otp_range_set != 0);
      length = Decimal(t.m_otp_len, t.m_otp_range_set != 0);
      path = t.m_otp_path;
      break;
    case 4:
      length = Decimal(t.m_gps_len, t.m_gps_len_set != 0);
      path = t.m_gps_path;
      break;
    default:
      break;
  }
  m_ParameterReadSetting->m_addr->SetText(address);
  m_ParameterReadSetting->m_len->SetText(length);
  m_ParameterReadSetting->m_file->SetText(path);
  m_ParameterReadSetting->Show();
}
