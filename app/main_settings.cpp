// Reading the settings file beside the program (the executable's name with
// ".INI", in the per-user config folder) at start-up. The order of the steps
// matters: some load files and refresh lists that later steps build on.
// Values that cannot be used give their defaults and are told once, at the
// end, naming the file.

#include <climits>
#include <filesystem>
#include <string>

#include "app/load_paths.h"
#include "app/loads.h"
#include "app/settings_keys.h"
#include "app/settings_path.h"
#include "app/settings_values.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/ini_file.h"
#include "ui/main_form.h"

namespace {

AnsiString CurrentFolder() {
  std::error_code ec;
  return AnsiString(std::filesystem::current_path(ec).string());
}

// Appends the sections `prefix`0 onward (at most `limit`) to `history`: an
// empty scatter file ends the list, a scatter file of "0" skips the section.
void ReadHistory(SettingsReader& reader, const char* prefix, int limit,
                 std::list<DownloadSet>* history) {
  for (int n = 0; n < limit; ++n) {
    DownloadSet set;
    if (!ReadDownloadSet(reader, AnsiString::Format("%s%d", prefix, n), &set)) break;
    if (set.m_Scatter == "0") continue;
    history->push_back(set);
  }
}

struct CertSetting {
  const char* key;
  int (*load)(const char* path);
  uint8_t& loaded;
  AnsiString& loaded_path;
  AnsiString& shown_path;
  const char* busy_message;
  const char* failure_head;
  const char* failure_tail;
};

// The file's text becomes the displayed path; a failed load leaves the
// slot unloaded with an empty path and tells why.
void RestoreCertFile(SettingsReader& reader, const CertSetting& slot) {
  slot.shown_path = reader.Text("FORM", slot.key, "");
  if (slot.shown_path.IsEmpty()) return;
  const int status = slot.load(slot.shown_path.c_str());
  if (status == S_DONE) {
    slot.loaded = 1;
    slot.loaded_path = slot.shown_path;
    return;
  }
  slot.loaded = 0;
  slot.loaded_path = AnsiString();
  vcl::ShowMessage(status == S_KOLM_BUSY
                       ? AnsiString(slot.busy_message)
                       : slot.failure_head + ("\"" + slot.shown_path + "\"" + slot.failure_tail));
}

// Each entry is appended and its flags set on the entry it became (an
// entry the list refuses is dropped without moving the others' flags).
void RestoreReadbackList(SettingsReader& reader) {
  const int count = reader.Int("READBACK", "readback_count", 0, 0, 0xFFFF);
  for (int i = 0; i < count; ++i) {
    const AnsiString file =
        reader.Text("READBACK", AnsiString::Format("file%d", i), AnsiString::Format("ROM_%d", i));
    const bool enable = reader.Bool("READBACK", AnsiString::Format("file%d_enable", i), true);
    const int read_flag =
        reader.Int("READBACK", AnsiString::Format("file%d_read_flag", i), 0, 0, INT_MAX);
    const uint32_t start = reader.Hex32("READBACK", AnsiString::Format("startaddr%d", i), 0);
    const uint32_t length = reader.Hex32("READBACK", AnsiString::Format("length%d", i), 0x100);
    if (RB_Append(g_RbHandle, file.c_str(), start, length) != S_DONE) continue;
    uint16_t appended = 0;
    if (RB_GetCount(g_RbHandle, &appended) != S_DONE || appended == 0) continue;
    RB_SetEnableAttr(g_RbHandle, appended - 1, enable ? 1 : 0);
    RB_SetReadbackFlag(g_RbHandle, appended - 1, static_cast<uint32_t>(read_flag));
  }
}

void RestoreEmi(SettingsReader& reader) {
  for (int bank = 0; bank < 2; ++bank) {
    g_EmiBank[bank].m_auto =
        reader.Bool("EMI", AnsiString::Format("bank%d_auto", bank), true) ? 1 : 0;
    g_EmiBank[bank].m_config =
        reader.Hex32("EMI", AnsiString::Format("bank%d_cfg", bank), kDefaultBankConfig);
  }
  g_NandAccconAuto = reader.Bool("EMI", "nand_acccon_auto", true) ? 1 : 0;
  g_NandAccconValue = reader.Hex32("EMI", "nand_acccon", kDefaultNandAcccon);
  for (const EmiWordKey& word : kEmiWordKeys) {
    g_DramEmiSetting.*word.word = reader.Hex32("EMI", word.key, word.fallback);
  }
}

// The file's USBDownloadOption through the menu handler of its mode (1 USB,
// 2 with data card, 3 with external modem; anything else none).
void RestoreUsbDownloadOption(TMainForm& form, int option) {
  if (option == 1) form.mi_USBDownloadReadbackClick(&form);
  if (option == 2) form.mi_USBDownloadReadbackDataCardClick(&form);
  if (option == 3) form.mi_USBDownloadReadbackTwinlexClick(&form);
}

// g_BaudrateIndex (921600 ... 9600 bit/s) through the handler of its item;
// another rate changes nothing.
void RestoreBaudrate(TMainForm& form, int index) {
  switch (index) {
    case UART_BAUD_921600:
      return form.mi_921600Click(&form);
    case UART_BAUD_460800:
      return form.br_460800Execute(&form);
    case UART_BAUD_230400:
      return form.br_230400Execute(&form);
    case UART_BAUD_115200:
      return form.br_115200Execute(&form);
    case UART_BAUD_57600:
      return form.br_57600Execute(&form);
    case UART_BAUD_38400:
      return form.br_38400Execute(&form);
    case UART_BAUD_19200:
      return form.br_19200Execute(&form);
    case UART_BAUD_9600:
      return form.br_9600Execute(&form);
    default:
      return;
  }
}

}  // namespace

void TMainForm::LoadSettings() {
  const AnsiString file = ToolSettingsFile();
  vcl::TIniFile ini(file);
  SettingsReader reader(ini);

  ReadHistory(reader, "DL_HISTORY_", 10, &g_DownloadHistory);
  if (!g_DownloadHistory.empty()) LoadDownloadSet(g_DownloadHistory.front(), g_CurrentLoadNode);

  g_PullDownGpio17 = reader.Bool("FORM", "pull_down_gpio17", true) ? 1 : 0;
  g_ComPort = reader.Int("FORM", "com", 1, 1, INT_MAX);
  RestoreUsbDownloadOption(*this, reader.Int("FORM", "USBDownloadOption", 0));
  g_MultiLoadOption =
      reader.Int("FORM", "MultiLoadOption", SINGLE_LOAD, SINGLE_LOAD, MULTI_LOAD_MULTI_MEMORY);
  g_MultiLoadSetFlag = reader.Bool("FORM", "MultiLoadSetFlag", false) ? 1 : 0;
  g_MultiMemorySetFlag = reader.Bool("FORM", "MultiMemorySetFlag", false) ? 1 : 0;
  g_MultiMemory = g_MultiLoadOption == MULTI_LOAD_MULTI_MEMORY ? 1 : 0;
  const int multi_load_count = reader.Int("FORM", "MultiLoadCount", 0, 0, INT_MAX);
  g_BootRomStartCmdRetryCount = reader.Int("FORM", "kolm_start_cmd_retry_count", 1, 0, INT_MAX);
  m_KolmStartCmdRetryCount->SetCaption(AnsiString::Format(
      "BootROM Start Command Retry Count (%d) ...", g_BootRomStartCmdRetryCount));
  RestoreBaudrate(*this, BaudrateIndexFromBps(reader.Int("FORM", "baudrate", 921600)));

  if (!ProgramFileExists(m_DaFilePath)) {
    m_DaFilePath = AnsiString();
    const AnsiString da = JoinPath(CurrentFolder(), "NRV_AllInOne_DA.bin");
    if (LoadDownloadAgent(da)) {
      m_DaFilePath = da;
      g_DaFilePath = da;
    }
  } else {
    LoadDownloadAgent(m_DaFilePath);
  }

  g_OperationMethod =
      reader.Int("FORM", "OperationMethod", HW_STORAGE_NOR, HW_STORAGE_NOR, HW_STORAGE_EMMC);
  g_EraseValidation = reader.Int("FORM", "erase_validation", 0) != 0 ? 1 : 0;

  RestoreCertFile(
      reader,
      {"AUTH_File", [](const char* path) { return AUTH_Load(g_AuthHandle, path); }, g_AuthLoaded,
       g_AuthFilePath, m_ShownAuthPath, "Program is busy! It can not update settings right now.",
       "Failed to load Authentication File ", "!"});
  ShowAuthPath(m_ShownAuthPath);
  RestoreCertFile(
      reader, {"SCERT_File", [](const char* path) { return SCERT_Load(g_ScertHandle, path); },
               g_ScertLoaded, g_ScertFilePath, m_ShownScertPath,
               "Program is busy! Can not update CERT File right now.", "Load Certification File ",
               " fail!"});
  ShowScertPath(m_ShownScertPath);

  g_FlashItemIndex = reader.Int("FORM", "flashitemindex", 2);
  for (const Hex32Key& range : kFormatRangeKeys) {
    *range.global = reader.Hex32("FORM", range.key, range.fallback);
  }
  for (const Hex64Key& range : kEmmcRangeKeys) {
    *range.global = reader.Hex64("FORM", range.key, range.fallback);
  }
  g_FormatOption = reader.Int("FORM", "FormatOption", FORMAT_FAT_AUTO);

  ReadHistory(reader, "MULTILOAD_HISTORY_", multi_load_count, &g_MultiLoadHistory);
  RestoreMultiLoadFromHistory();

  g_CheckTgtResourceLayout = reader.Bool("DOWNLOAD", "chk_tgt_resource_layout", true) ? 1 : 0;
  g_CheckEcoVersion = reader.Bool("DOWNLOAD", "check_bbchip_eco_ver", true) ? 1 : 0;
  g_AutoLoadResByScat = reader.Bool("DOWNLOAD", "auto_load_resource_by_scat", true) ? 1 : 0;
  g_FormatAfterDownloadOption = reader.Int("DOWNLOAD", "FormatAfterDownloadOption", FORMAT_NONE);
  g_CompareProjectId = reader.Bool("DOWNLOAD", "compare_resource_project_id", true) ? 1 : 0;
  g_FatRangeCheck = reader.Bool("Download", "chk_fat_range_before_download", false) ? 1 : 0;
  g_BackupNvramPartition = reader.Bool("Download", "backup_nvram_partition", false) ? 1 : 0;
  g_DownloadRetryTimes = reader.Int("Download", "download_retry_times", 2, 0, INT_MAX);

  RestoreReadbackList(reader);

  const int packet_length = reader.Int("TRANS_OPTION", "packet_length", 4096);
  g_BaudrateFullSyncCount =
      static_cast<uint8_t>(reader.Int("TRANS_OPTION", "baudrate_full_sync_count", 1, 0, 255));
  g_SpeedUpBootRomBaudrate = reader.Bool("TRANS_OPTION", "speedup_kolm_baudrate", true) ? 1 : 0;
  g_EnableUsb20 = reader.Bool("TRANS_OPTION", "USB2_0_download", true) ? 1 : 0;
  g_ComPortFilter = reader.Text("TRANS_OPTION", "Com port filter", "");
  RestoreEmi(reader);

  // A length the menu does not offer selects 4 KBytes there.
  SetPacketLength(packet_length >= 0 && packet_length <= 0xFFFF
                      ? static_cast<uint16_t>(packet_length)
                      : uint16_t{4096});

  const AnsiString unusable = ini.LoadError();
  if (!unusable.IsEmpty()) {
    vcl::ShowMessage("The settings cannot be used: " + unusable +
                     ". The default settings apply; the file is left as it is.");
  } else if (!reader.Problems().empty()) {
    AnsiString text =
        "Some values of the settings file \"" + file + "\" cannot be used; their defaults apply:";
    for (const AnsiString& line : reader.Problems()) text += "\n" + line;
    vcl::ShowMessage(text);
  }
}
