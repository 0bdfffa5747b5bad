// The parameter files of a parameter block, chosen in an open dialog: secure
// RO data and customer parameters read whole, and GPS firmware with the
// GPIO pins of the "gps.ini" beside it. With the Parameters page as the
// target the part's "Write Info:" shows what was loaded; with a load as
// target its parameter list is refilled. A cancelled dialog or a file that
// fails to load changes nothing.
#include "app/file_helpers.h"
#include "app/load_paths.h"
#include "app/tool_state.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/ini_file.h"
#include "platform/win/format.h"
#include "platform/win/paths.h"
#include "ui/main_form.h"
#include "ui/main_form_parameters.h"

namespace {

// The pins of a gps.ini without a "GPIO" section.
constexpr uint32_t kDefaultPowerPin = 1;
constexpr uint32_t kDefaultResetPin = 25;
constexpr uint32_t kDefaultStandbyPin = 42;
constexpr uint32_t kDefault32kPin = 36;

bool ChooseFile(TMainForm& form, const char* title, AnsiString* path) {
  vcl::TOpenDialog dialog(&form);
  dialog.SetTitle(title);
  dialog.SetFilter("All File (*.*)|*.*");
  if (!dialog.Execute() || dialog.FileName().IsEmpty()) return false;
  *path = dialog.FileName();
  return true;
}

// What a load of a part leaves to see: its summary on the page, or the
// load's parameter list.
void ShowLoaded(TMainForm& form, vcl::TEdit* write_info, uint32_t length, const AnsiString& path) {
  if (g_ParamTargetIsPage) {
    if (write_info != nullptr)
      write_info->SetText(win::Format("len(%u): %s", length, path.c_str()));
  } else {
    form.UpdateRomList(g_CurrentLoadNode, true);
  }
}

// A side file read whole into a part's buffer.
struct WholeFilePart {
  const char* title;
  const char* what;  // the file's kind, as the failure names it
  uint32_t* enable;
  uint32_t* length;
  uint8_t** buffer;
  AnsiString* path;
  vcl::TEdit* write_info;
};

bool LoadWholeFilePart(TMainForm& form, const WholeFilePart& part) {
  AnsiString file;
  if (!ChooseFile(form, part.title, &file)) return false;
  if (ReadWholeFile(file.c_str(), part.buffer, part.length) != FILE_OK) {
    vcl::ShowMessage(win::Format("Failed to load this %s file \"%s\" !", part.what, file.c_str()));
    return false;
  }
  *part.path = file;
  *part.enable = 1;
  ShowLoaded(form, part.write_info, *part.length, file);
  return true;
}

uint32_t ReadPin(vcl::TIniFile& ini, const char* key) {
  return static_cast<uint32_t>(ini.ReadInteger("GPIO", key, static_cast<int>(GPS_PIN_NOT_GIVEN)));
}

}  // namespace

bool TMainForm::LoadSecureRoFile(ParamDownloadConfig_T& target) {
  return LoadWholeFilePart(
      *this, {"Open Secure RO file ...", "Secure RO", &target.m_sec_ro_enable, &target.m_sec_ro_len,
              &target.m_sec_ro_buf, &target.m_sec_ro_path, m_ParametersPage->m_SecRo.m_WriteInfo});
}

bool TMainForm::LoadCustomParameterFile(ParamDownloadConfig_T& target) {
  return LoadWholeFilePart(
      *this, {"Open Customer Parameter file ...", "Customer Parameter", &target.m_cust_para_enable,
              &target.m_cust_para_len, &target.m_cust_para_buf, &target.m_cust_para_path,
              m_ParametersPage->m_Cust.m_WriteInfo});
}

bool TMainForm::LoadGpsFirmware(ParamDownloadConfig_T& target) {
  AnsiString firmware;
  if (!ChooseFile(*this, "Open GPS firmware ...", &firmware)) return false;
  const AnsiString folder = FolderPart(firmware);
  const AnsiString ini_path = JoinPath(folder, "gps.ini");
  if (!ProgramFileExists(ini_path)) {
    vcl::ShowMessage("Can not find gps.ini in the folder of this GPS firmware!");
    return false;
  }
  uint32_t length = 0;
  if (GetFileLength(firmware.c_str(), &length, nullptr) != FILE_OK) {
    vcl::ShowMessage(win::Format("Failed to load this GPS firmware \"%s\" !", firmware.c_str()));
    return false;
  }
  vcl::TIniFile ini(win::MapPath(ini_path.str()));
  if (ini.SectionExists("GPIO")) {
    target.m_gpio_gps_power_pin = ReadPin(ini, "gpio_gps_power_pin");
    target.m_gpio_gps_reset_pin = ReadPin(ini, "gpio_gps_reset_pin");
    target.m_gpio_gps_standby_pin = ReadPin(ini, "gpio_gps_standby_pin");
    target.m_gpio_gps_32k_pin = ReadPin(ini, "gpio_gps_32k_pin");
  } else {
    target.m_gpio_gps_power_pin = kDefaultPowerPin;
    target.m_gpio_gps_reset_pin = kDefaultResetPin;
    target.m_gpio_gps_standby_pin = kDefaultStandbyPin;
    target.m_gpio_gps_32k_pin = kDefault32kPin;
  }
  target.m_gps_folder = folder;
  target.m_gps_firmware_path = firmware;
  target.m_gps_ini_path = ini_path;
  target.m_gps_firmware_len = length;
  target.m_gps_enable = 1;
  ShowLoaded(*this, m_ParametersPage->m_Gps.m_WriteInfo, length, firmware);
  return true;
}
