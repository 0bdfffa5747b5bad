// The settings of a recorded console configuration, each built from a fresh
// parameter set (its defaults) and the window's options, load and files.
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/format_ranges.h"
#include "app/launch_support.h"
#include "app/recording_log.h"
#include "app/tool_state.h"
#include "common/backup_folders.h"
#include "console/command_settings.h"
#include "console/general_setting.h"
#include "engine/records.h"
#include "params/dram_emi_keys.h"
#include "platform/win/paths.h"
#include "ui/main_form.h"

namespace {

// A text field of a library record, read no further than the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, std::find(field, field + N, '\0'));
}

// A word the file keeps as a 32-bit integer; the console reads a negative
// one back as the same 32 bits.
Variant Word(uint32_t value) {
  return Variant(static_cast<int32_t>(value));
}

// The names of what a download of `load` sends: the enabled images, and the
// secure RO file when the load has one.
std::vector<std::string> DownloadListOf(const MultiLoadNode& load) {
  std::vector<std::string> list;
  auto add_once = [&list](const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  };
  uint16_t count = 0;
  std::array<RomInfo, KOLM_MAX_ROM_ENTRIES> entries{};
  if (DL_GetCount(load.m_DlHandle, &count) != 0 || count == 0) count = 0;
  if (count > 0) DL_Rom_GetInfoAll(load.m_DlHandle, entries.data(), KOLM_MAX_ROM_ENTRIES);
  count = std::min<uint16_t>(count, KOLM_MAX_ROM_ENTRIES);
  SecureInfo secure{};
  DL_GetSecureInfo(load.m_DlHandle, &secure);

  const bool scatter_load = secure.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD;
  for (uint16_t i = 0; i < count; ++i) {
    const RomInfo& entry = entries[i];
    if (entry.m_enable == 0) continue;
    if (scatter_load && entry.m_rom_kind == ROM_KIND_BOOTLOADER) {
      add_once("BOOTLOADER");
    } else if (scatter_load && entry.m_rom_kind == ROM_KIND_EXT_BOOTLOADER) {
      add_once("EXT_BOOTLOADER");
    } else {
      list.push_back(FieldText(entry.m_name));
    }
  }
  if (scatter_load && load.m_ParamConfig.m_sec_ro_enable != 0) list.push_back("SECURE_RO");
  return list;
}

// "format-setting-choice$format-action" and "$storage" of a download or
// format set (with its name tables), from a format option of the window.
template <typename Set>
void SetFormatChoice(Set& set, int option) {
  set["format-setting-choice$format-action"] =
      KestrinParameter::EnumToString(set.m_FormatActionTable, FormatActionOfOption(option));
  if (g_OperationMethod == HW_STORAGE_NOR || g_OperationMethod == HW_STORAGE_NAND ||
      g_OperationMethod == HW_STORAGE_EMMC) {
    set["format-setting-choice$storage"] =
        KestrinParameter::EnumToString(set.m_StorageTypeTable, GetStorageType());
  }
}

}  // namespace

ConsoleMode::GeneralSetting TMainForm::BuildGeneralSetting() {
  GeneralKestrinParameter p;
  p.Init();
  auto flag = [&p](int value) { return Variant(p.BoolToString(value != 0)); };
  DaInfo da{};
  DA_GetInfo(g_DaHandle, &da);

  if (g_UsbDownload) {
    p["com-port"] = "USB";
  } else {
    p["com-port"] = Variant(static_cast<int32_t>(g_ComPort.load()));
  }
  p["download-agent-file-path"] = FieldText(da.m_filepath);
  if (!m_ShownAuthPath.IsEmpty()) p[kAuthenticationFilePathKey] = m_ShownAuthPath.str();
  if (!m_ShownScertPath.IsEmpty()) p[kCertificationFilePathKey] = m_ShownScertPath.str();
  if (!m_ShownRootCertPath.IsEmpty()) p[kRootCertFilePathKey] = m_ShownRootCertPath.str();
  p["send-root-cert-forcibly"] = flag(g_SendRootCertForcibly);
  p["baudrate"] = p.BaudrateToString(static_cast<UART_BAUDRATE>(g_BaudrateIndex));
  p["baseband-chip"] = p.BBChipTypeToString(static_cast<BBCHIP_TYPE>(g_BBChipType));
  p["external-clock"] = p.ExtClockToString(static_cast<EXT_CLOCK>(g_ExternalClock));
  p["usb-download-without-battery"] = flag(g_DownloadWithoutBattery);
  p["enable-usb-datacard-download"] = flag(mi_USBDownloadReadbackDataCard->Checked());
  p["operation-method"] = Variant(static_cast<int32_t>(g_OperationMethod));
  p["com-port-read-timeout"] = Word(g_ComReadTimeout);
  p["com-port-write-timeout"] = Word(g_ComWriteTimeout);
  p["baudrate-full-sync"] = Variant(g_BaudrateFullSyncCount);
  p["com-port-filter"] = g_ComPortFilter.str();
  p["speedup-bootrom-baudrate"] = flag(g_SpeedUpBootRomBaudrate);
  p["usb-high-speed-download"] = flag(g_EnableUsb20);
  p["da-non-standard-start-address"] = Word(da.m_start_addr);
  p["da-sequential-download"] = flag(g_SequentialDownload);
  p["emi-setting$bank0-auto"] = flag(g_EmiBank[0].m_auto);
  p["emi-setting$bank1-auto"] = flag(g_EmiBank[1].m_auto);
  p["emi-setting$bank0-config"] = Word(g_EmiBank[0].m_config);
  p["emi-setting$bank1-config"] = Word(g_EmiBank[1].m_config);
  p["emi-setting$nand-acccon-auto"] = flag(g_NandAccconAuto);
  p["emi-setting$nand-acccon-config"] = Word(g_NandAccconValue);
  p["emi-setting$enable-dram-emi-config"] = flag(g_DramEmiSetting.m_enable);
  for (size_t i = 0; i < kDramEmiWordCount; ++i) {
    p[kDramEmiKeys[i]] = Word(DramEmiValue(g_DramEmiSetting, i));
  }
  // The user's retry count, as the window's own runs use it.
  p["bootrom-start-command-retry"] = Variant(static_cast<int32_t>(g_BootRomStartCmdRetryCount));
  p["check-bbchip-hardware-version"] = flag(g_CheckEcoVersion);
  p["pull-down-GPIO17"] = flag(g_PullDownGpio17);
  p["enable-NFI-cs1"] = flag(g_EnableNfiCs1);
  p["check-target-resource-layout"] = flag(g_CheckTgtResourceLayout);
  p["auto-load-resource-by-scat"] = flag(g_AutoLoadResByScat);
  p["compare-resource-project-id"] = flag(g_CompareProjectId);
  p["disable-flash-id-comparison"] = flag(g_DisableFlashIdComparison);
  p["skip-bootrom"] = flag(g_SkipBootRom);

  std::ostringstream listing;
  p.Dump(listing);
  AddToRecordingLog(listing.str());
  return ConsoleMode::GeneralSetting(p);
}

ConsoleMode::DownloadSetting TMainForm::BuildDownloadSetting() {
  DownloadKestrinParameter p;
  p.Init();
  auto flag = [&p](int value) { return Variant(p.BoolToString(value != 0)); };
  if (const MultiLoadNode* load = LaunchLoad(*this)) {
    p["download-list$download-item"] = KestrinParameter::MakeArray(DownloadListOf(*load));
    p["scatter-file-path"] = load->m_ScatterPath.str();
  }
  p["check-fat-range-before-download"] = flag(g_FatRangeCheck);
  p["backup-linux-nvram-partition"] = g_BackupNvramPartition ? "LNP_BACKUP_RESTORE" : "LNP_NONE";
  p["enable-nor-sf-safe-mode"] = flag(g_NorSfSafeMode);
  p["keep-cbr-region-intact"] = flag(g_KeepCbrRegionIntact);
  p["packet-length"] = Variant(static_cast<int32_t>(g_PacketLength));
  SetFormatChoice(p, g_FormatAfterDownloadOption);
  const bool manual = g_FormatAfterDownloadOption == FORMAT_FAT_MANUAL;
  p["format-setting-choice$begin-address"] = Word(manual ? GetManualFormatStartAddress() : 0);
  p["format-setting-choice$length"] = Word(manual ? GetManualFormatLength() : 0);
  p["enable-watchdog-timer"] =
      flag(g_FormatAfterDownloadOption == FORMAT_RESET_TO_FACTORY_DEFAULT ||
           g_BackupRestoreOption == BACKUP_STEP_RESTORE);
  return ConsoleMode::DownloadSetting(p);
}

ConsoleMode::FormatSetting TMainForm::BuildFormatSetting() {
  FormatKestrinParameter p;
  p.Init();
  if (const MultiLoadNode* load = LaunchLoad(*this)) {
    p["scatter-file-path"] = load->m_ScatterPath.str();
  }
  SetFormatChoice(p, g_FormatOption);
  p["format-setting-choice$begin-address"] = Word(GetManualFormatStartAddress());
  p["format-setting-choice$length"] = Word(GetManualFormatLength());
  p["enable-watchdog-timer"] = p.BoolToString(g_BackupRestoreOption == BACKUP_STEP_RESTORE);
  return ConsoleMode::FormatSetting(p);
}

ConsoleMode::ResetToFactoryDefaultSetting TMainForm::BuildResetToFactoryDefaultSetting(
    bool watchdog) {
  ResetToFactoryDefaultKestrinParameter p;
  p.Init();
  p["enable-watchdog-timer"] = p.BoolToString(watchdog);
  return ConsoleMode::ResetToFactoryDefaultSetting(p);
}

// The backup and the restore use the folder and the BACKUP.INI of the
// window's own backup: the COM number's folder inside "backup" of the state
// folder (the console takes the RID's folder instead when the phone tells it).
ConsoleMode::BackupSetting TMainForm::BuildBackupSetting(bool watchdog) {
  BackupKestrinParameter p;
  p.Init();
  p["ini-file-path"] = win::BackupIniPath();
  p["backup-directory-path"] = BackupFolderOf(std::to_string(g_ComPort.load()));
  p["enable-watchdog-timer"] = p.BoolToString(watchdog);
  return ConsoleMode::BackupSetting(p);
}

ConsoleMode::RestoreSetting TMainForm::BuildRestoreSetting(bool watchdog) {
  RestoreKestrinParameter p;
  p.Init();
  p["ini-file-path"] = win::BackupIniPath();
  p["restore-directory-path"] = BackupFolderOf(std::to_string(g_ComPort.load()));
  p["enable-watchdog-timer"] = p.BoolToString(watchdog);
  return ConsoleMode::RestoreSetting(p);
}
