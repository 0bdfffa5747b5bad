// The Parameters page: each part's box enables the part in the page's two
// parameter blocks and its group on the page; each part's Settings button
// edits the page's blocks, by the part's Write or Read choice.
#include <functional>

#include "app/tool_state.h"
#include "ui/main_form.h"
#include "ui/main_form_parameters.h"
#include "ui/param_setting_openers.h"

namespace {

// The part's box as its enable; `read_enable` is null for a part that is
// never read.
void TakeBox(MainFormParametersPage::Part& part, uint32_t& write_enable, uint32_t* read_enable) {
  const bool on = part.m_Box->Checked();
  write_enable = on ? 1 : 0;
  if (read_enable != nullptr) *read_enable = on ? 1 : 0;
  MainFormParametersPage::EnablePart(part, on);
}

// A Settings button: the page's blocks are the target; the part's Write
// choice runs `write`, its Read choice shows the read dialog for `read_kind`.
void OpenPartSetting(const MainFormParametersPage::Part& part, const std::function<void()>& write,
                     int read_kind) {
  g_ParamTargetIsPage = 1;
  if (part.m_Write->Checked()) {
    write();
  } else {
    ShowParameterReadSetting(read_kind);
  }
}

}  // namespace

void TMainForm::cb_otpClick(TObject*) {
  TakeBox(m_ParametersPage->m_Otp, g_ParamDownloadConfig.m_otp_enable,
          &g_ParamReadbackConfig.m_otp_enable);
}

void TMainForm::cb_sec_settingClick(TObject*) {
  TakeBox(m_ParametersPage->m_SecSetting, g_ParamDownloadConfig.m_sec_setting_enable, nullptr);
}

void TMainForm::cb_sec_roClick(TObject*) {
  TakeBox(m_ParametersPage->m_SecRo, g_ParamDownloadConfig.m_sec_ro_enable,
          &g_ParamReadbackConfig.m_sec_ro_enable);
}

void TMainForm::cb_custClick(TObject*) {
  TakeBox(m_ParametersPage->m_Cust, g_ParamDownloadConfig.m_cust_para_enable,
          &g_ParamReadbackConfig.m_cust_para_enable);
}

void TMainForm::cb_gpsClick(TObject*) {
  TakeBox(m_ParametersPage->m_Gps, g_ParamDownloadConfig.m_gps_enable,
          &g_ParamReadbackConfig.m_gps_enable);
}

void TMainForm::bt_otp_settingClick(TObject*) {
  OpenPartSetting(m_ParametersPage->m_Otp, ShowOtpSetting, PARAM_READ_OTP);
}

void TMainForm::bt_sec_settingClick(TObject*) {
  g_ParamTargetIsPage = 1;
  ShowSecuritySetting();
}

void TMainForm::bt_sec_ro_settingClick(TObject*) {
  OpenPartSetting(
      m_ParametersPage->m_SecRo, [this] { LoadSecureRoFile(g_ParamDownloadConfig); },
      PARAM_READ_SEC_RO);
}

void TMainForm::bt_cust_settingClick(TObject*) {
  OpenPartSetting(
      m_ParametersPage->m_Cust, [this] { LoadCustomParameterFile(g_ParamDownloadConfig); },
      PARAM_READ_CUST_PARA);
}

void TMainForm::bt_gps_settingClick(TObject*) {
  OpenPartSetting(
      m_ParametersPage->m_Gps, [this] { LoadGpsFirmware(g_ParamDownloadConfig); }, PARAM_READ_GPS);
}
