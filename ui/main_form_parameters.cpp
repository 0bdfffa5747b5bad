#include "ui/main_form_parameters.h"

#include <string>

#include "ui/main_form.h"
#include "ui/page_builder.h"

namespace {

// How one part's group is named and captioned.
struct PartLayout {
  const char* key;  // "otp" gives gb_otp, rb_otp_Write, ed_otp_Write, ...
  const char* caption;
  const char* setting_button;
  bool readable;
};

constexpr int kGroupTop = 64;
constexpr int kGroupStep = 70;
constexpr int kGroupHeight = 66;
constexpr int kPageWidth = 720;

std::string Named(const char* prefix, const char* key, const char* suffix = "") {
  return std::string(prefix) + key + suffix;
}

MainFormParametersPage::Part MakePart(vcl::TWinControl* page, const PartLayout& layout, int index) {
  MainFormParametersPage::Part part;
  part.m_Group = pages::AddGroup(page, Named("gb_", layout.key).c_str(), layout.caption, 8,
                                 kGroupTop + index * kGroupStep, kPageWidth, kGroupHeight);
  vcl::TGroupBox* group = part.m_Group;
  part.m_Write =
      pages::AddRadio(group, Named("rb_", layout.key, "_Write").c_str(), "Write", 10, 18, 64);
  part.m_Read =
      pages::AddRadio(group, Named("rb_", layout.key, "_Read").c_str(), "Read", 10, 40, 64);
  part.m_Setting = pages::AddButton(group, layout.setting_button, "Settings", 80, 26, 80);
  part.m_WriteLabel = pages::AddLabel(group, Named("lb_", layout.key, "_Write").c_str(),
                                      "Write Info:", 176, 18, 72);
  part.m_WriteInfo = pages::AddShownEdit(group, Named("ed_", layout.key, "_Write").c_str(), 250, 17,
                                         kPageWidth - 262);
  if (layout.readable) {
    part.m_ReadLabel = pages::AddLabel(group, Named("lb_", layout.key, "_Read").c_str(),
                                       "Read Info:", 176, 41, 72);
    part.m_ReadInfo = pages::AddShownEdit(group, Named("ed_", layout.key, "_Read").c_str(), 250, 40,
                                          kPageWidth - 262);
    part.m_Read->SetChecked(true);
  } else {
    part.m_Write->SetChecked(true);
  }
  MainFormParametersPage::EnablePart(part, false);
  return part;
}

ParamPageRow RowOf(const MainFormParametersPage::Part& part) {
  ParamPageRow row;
  row.m_Checked = part.m_Box->Checked();
  row.m_Read = part.m_Read->Checked();
  return row;
}

}  // namespace

MainFormParametersPage::MainFormParametersPage(TMainForm& form) {
  ts_Parameter = pages::AddToolPage(form.PageControl1, "ts_Parameter", "Parameters");

  gb_GeneralSettings =
      pages::AddGroup(ts_Parameter, "gb_GeneralSettings", "General Settings", 8, 6, kPageWidth, 52);
  cb_otp = pages::AddCheckBox(gb_GeneralSettings, "cb_otp", "OTP", 12, 20, 60);
  cb_sec_setting =
      pages::AddCheckBox(gb_GeneralSettings, "cb_sec_setting", "Security Settings", 80, 20, 130);
  cb_sec_ro = pages::AddCheckBox(gb_GeneralSettings, "cb_sec_ro", "Secure RO", 216, 20, 90);
  cb_cust = pages::AddCheckBox(gb_GeneralSettings, "cb_cust", "Customer", 312, 20, 90);
  cb_gps = pages::AddCheckBox(gb_GeneralSettings, "cb_gps", "GPS FW", 408, 20, 80);
  bb_ParameterButton =
      pages::AddButton(gb_GeneralSettings, "bb_ParameterButton", "UPDATE", 520, 17, 90);
  bb_StopButton = pages::AddStopButton(gb_GeneralSettings, "bb_StopButton", 620, 17);

  m_Otp = MakePart(ts_Parameter, {"otp", " Parameters of OTP ", "bt_otp_setting", true}, 0);
  m_SecSetting = MakePart(
      ts_Parameter, {"sec_setting", "Parameters of Security Settings", "bt_sec_setting", false}, 1);
  m_SecRo =
      MakePart(ts_Parameter, {"sec_ro", " Parameters of Secure RO ", "bt_sec_ro_setting", true}, 2);
  m_Cust = MakePart(ts_Parameter, {"cust", " Parameters of Customer ", "bt_cust_setting", true}, 3);
  m_Gps = MakePart(ts_Parameter, {"gps", " Parameters of GPS FW ", "bt_gps_setting", true}, 4);
  m_Otp.m_Box = cb_otp;
  m_SecSetting.m_Box = cb_sec_setting;
  m_SecRo.m_Box = cb_sec_ro;
  m_Cust.m_Box = cb_cust;
  m_Gps.m_Box = cb_gps;

  TMainForm* f = &form;
  cb_otp->OnClick = [f](vcl::TObject* s) { f->cb_otpClick(s); };
  cb_sec_setting->OnClick = [f](vcl::TObject* s) { f->cb_sec_settingClick(s); };
  cb_sec_ro->OnClick = [f](vcl::TObject* s) { f->cb_sec_roClick(s); };
  cb_cust->OnClick = [f](vcl::TObject* s) { f->cb_custClick(s); };
  cb_gps->OnClick = [f](vcl::TObject* s) { f->cb_gpsClick(s); };
  m_Otp.m_Setting->OnClick = [f](vcl::TObject* s) { f->bt_otp_settingClick(s); };
  m_SecSetting.m_Setting->OnClick = [f](vcl::TObject* s) { f->bt_sec_settingClick(s); };
  m_SecRo.m_Setting->OnClick = [f](vcl::TObject* s) { f->bt_sec_ro_settingClick(s); };
  m_Cust.m_Setting->OnClick = [f](vcl::TObject* s) { f->bt_cust_settingClick(s); };
  m_Gps.m_Setting->OnClick = [f](vcl::TObject* s) { f->bt_gps_settingClick(s); };
  bb_ParameterButton->OnClick = [f](vcl::TObject* s) { f->bb_ParameterButtonClick(s); };
  bb_StopButton->OnClick = [f](vcl::TObject* s) { f->bb_StopButtonClick(s); };
}

void MainFormParametersPage::EnablePart(Part& part, bool on) {
  part.m_Group->SetEnabled(on);
  part.m_Write->SetEnabled(on);
  // The security setting is never read.
  part.m_Read->SetEnabled(on && part.m_ReadInfo != nullptr);
  part.m_Setting->SetEnabled(on);
  part.m_WriteLabel->SetEnabled(on);
  part.m_WriteInfo->SetEnabled(on);
  if (part.m_ReadLabel != nullptr) part.m_ReadLabel->SetEnabled(on);
  if (part.m_ReadInfo != nullptr) part.m_ReadInfo->SetEnabled(on);
}

void MainFormParametersPage::EnableSettings(bool on) {
  for (Part* part : {&m_Otp, &m_SecSetting, &m_SecRo, &m_Cust, &m_Gps}) {
    part->m_Box->SetEnabled(on);
    part->m_Setting->SetEnabled(on && part->m_Box->Checked());
  }
}

void MainFormParametersPage::Capture(LaunchControls& controls) const {
  controls.m_Otp = RowOf(m_Otp);
  controls.m_SecSetting = RowOf(m_SecSetting);
  controls.m_SecRo = RowOf(m_SecRo);
  controls.m_CustPara = RowOf(m_Cust);
  controls.m_Gps = RowOf(m_Gps);
}
