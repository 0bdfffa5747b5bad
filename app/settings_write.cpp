// Writing the settings file when the main window closes. The save works on
// a copy of the file that replaces it whole at the end, so that sections
// the tool does not own (the front end's [ROM] among them) are kept and an
// interrupted save leaves the old file. The tool's own sections are emptied
// first, so that keys the tool only reads start from their defaults again.

#include <string>
#include <vector>

#include "app/settings_keys.h"
#include "app/settings_path.h"
#include "app/settings_staging.h"
#include "app/settings_values.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/ini_file.h"
#include "platform/vcl/modal_service.h"
#include "ui/main_form.h"

namespace {

bool StartsWithIC(const AnsiString& text, const char* prefix) {
  const AnsiString head(prefix);
  return text.Length() >= head.Length() && text.SubString(1, head.Length()).CompareIC(head) == 0;
}

bool OwnedSection(const AnsiString& section) {
  static const char* const kOwned[] = {"FORM", "DOWNLOAD", "READBACK", "TRANS_OPTION", "EMI"};
  for (const char* owned : kOwned) {
    if (section.CompareIC(owned) == 0) return true;
  }
  return StartsWithIC(section, "DL_HISTORY_") || StartsWithIC(section, "MULTILOAD_HISTORY_");
}

void EraseOwnedSections(vcl::TIniFile& ini) {
  vcl::TStringList sections;
  ini.ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    if (OwnedSection(sections.Strings(i))) ini.EraseSection(sections.Strings(i));
  }
}

void WriteEmi(vcl::TIniFile& ini) {
  for (int bank = 0; bank < 2; ++bank) {
    ini.WriteBool("EMI", AnsiString::Format("bank%d_auto", bank), g_EmiBank[bank].m_auto != 0);
    ini.WriteString("EMI", AnsiString::Format("bank%d_cfg", bank),
                    Hex32Text(g_EmiBank[bank].m_config));
  }
  ini.WriteBool("EMI", "nand_acccon_auto", g_NandAccconAuto != 0);
  ini.WriteString("EMI", "nand_acccon", Hex32Text(g_NandAccconValue));
  for (const EmiWordKey& word : kEmiWordKeys) {
    ini.WriteString("EMI", word.key, Hex32Text(g_DramEmiSetting.*word.word));
  }
}

// The USB mode checked in the menu: 1 plain, 2 with data card, 3 with
// external modem, 0 none.
int UsbDownloadOptionOfMenu(const TMainForm& form) {
  if (form.mi_USBDownloadReadback->Checked()) return 1;
  if (form.mi_USBDownloadReadbackDataCard->Checked()) return 2;
  if (form.mi_USBDownloadReadbackTwinlex->Checked()) return 3;
  return 0;
}

void WriteForm(vcl::TIniFile& ini, const TMainForm& form) {
  ini.WriteInteger("FORM", "com", g_ComPort);
  ini.WriteInteger("FORM", "baudrate", BpsFromBaudrateIndex(g_BaudrateIndex));
  ini.WriteInteger("FORM", "USBDownloadOption", UsbDownloadOptionOfMenu(form));
  ini.WriteString("FORM", "AUTH_File", form.m_ShownAuthPath);
  ini.WriteString("FORM", "SCERT_File", form.m_ShownScertPath);
  ini.WriteBool("FORM", "pull_down_gpio17", g_PullDownGpio17 != 0);
  ini.WriteInteger("FORM", "kolm_start_cmd_retry_count", g_BootRomStartCmdRetryCount);
  ini.WriteInteger("FORM", "OperationMethod", g_OperationMethod);
  ini.WriteInteger("FORM", "erase_validation", g_EraseValidation);
  ini.WriteInteger("FORM", "flashitemindex", g_FlashItemIndex);
  for (const Hex32Key& range : kFormatRangeKeys) {
    ini.WriteString("FORM", range.key, Hex32Text(*range.global));
  }
  for (const Hex64Key& range : kEmmcRangeKeys) {
    ini.WriteString("FORM", range.key, Hex64Text(*range.global));
  }
  ini.WriteInteger("FORM", "FormatOption", g_FormatOption);
  ini.WriteInteger("FORM", "MultiLoadOption", g_MultiLoadOption);
  ini.WriteInteger("FORM", "MultiLoadCount", static_cast<int>(g_LoadNodes.size()));
  ini.WriteBool("FORM", "MultiLoadSetFlag", g_MultiLoadSetFlag != 0);
  ini.WriteBool("FORM", "MultiMemorySetFlag", g_MultiMemorySetFlag != 0);
}

void WriteDownload(vcl::TIniFile& ini) {
  ini.WriteBool("DOWNLOAD", "compare_resource_project_id", g_CompareProjectId != 0);
  ini.WriteBool("DOWNLOAD", "chk_fat_range_before_download", g_FatRangeCheck != 0);
  ini.WriteBool("DOWNLOAD", "backup_nvram_partition", g_BackupNvramPartition != 0);
  ini.WriteInteger("DOWNLOAD", "FormatAfterDownloadOption", g_FormatAfterDownloadOption);
  ini.WriteInteger("DOWNLOAD", "download_retry_times", g_DownloadRetryTimes);
}

void WriteReadbackList(vcl::TIniFile& ini) {
  uint16_t count = 0;
  if (RB_GetCount(g_RbHandle, &count) != S_DONE || count == 0) return;
  ini.WriteInteger("READBACK", "readback_count", count);
  std::vector<ReadbackEntry> entries(count);
  if (RB_GetInfoAll(g_RbHandle, entries.data(), count) != S_DONE) return;
  for (int i = 0; i < count; ++i) {
    const ReadbackEntry& entry = entries[i];
    ini.WriteString("READBACK", AnsiString::Format("file%d", i), entry.m_filename);
    ini.WriteInteger("READBACK", AnsiString::Format("file%d_enable", i), entry.m_enable);
    ini.WriteInteger("READBACK", AnsiString::Format("file%d_read_flag", i),
                     static_cast<int>(entry.m_read_flag));
    ini.WriteString("READBACK", AnsiString::Format("startaddr%d", i),
                    Hex32Text(entry.m_readback_addr));
    ini.WriteString("READBACK", AnsiString::Format("length%d", i), Hex32Text(entry.m_readback_len));
  }
}

void WriteTransOptions(vcl::TIniFile& ini) {
  ini.WriteInteger("TRANS_OPTION", "packet_length", g_PacketLength);
  ini.WriteInteger("TRANS_OPTION", "baudrate_full_sync_count", g_BaudrateFullSyncCount);
  ini.WriteBool("TRANS_OPTION", "speedup_kolm_baudrate", g_SpeedUpBootRomBaudrate != 0);
  ini.WriteBool("TRANS_OPTION", "USB2_0_download", g_EnableUsb20 != 0);
  ini.WriteString("TRANS_OPTION", "Com port filter", g_ComPortFilter);
}

// Writes `history` into `prefix`0 onward, at most `limit` entries.
void WriteHistory(vcl::TIniFile& ini, const char* prefix, size_t limit,
                  const std::list<DownloadSet>& history) {
  size_t n = 0;
  for (const DownloadSet& set : history) {
    if (n == limit) break;
    WriteDownloadSet(ini, AnsiString::Format("%s%d", prefix, static_cast<int>(n)), set);
    ++n;
  }
}

void WriteAll(vcl::TIniFile& ini, const TMainForm& form) {
  EraseOwnedSections(ini);
  WriteEmi(ini);
  WriteForm(ini, form);
  WriteDownload(ini);
  WriteHistory(ini, "DL_HISTORY_", 10, g_DownloadHistory);
  WriteReadbackList(ini);
  WriteTransOptions(ini);
  WriteHistory(ini, "MULTILOAD_HISTORY_", g_LoadNodes.size(), g_MultiLoadHistory);
}

void TellSaveFailed(const std::string& reason) {
  vcl::ShowMessage(AnsiString("The settings could not be saved: ") + AnsiString(reason));
}

}  // namespace

void TMainForm::SaveSettings() {
  const AnsiString file = ToolSettingsFile();
  StagedSettingsFile staged(file.str());
  std::string error;
  if (!staged.Begin(&error)) {
    const int answer = vcl::GetModalService().MessageBox(
        "Tool can't create Kestrin.ini file to store your configuration. Do you really want to "
        "exit?",
        "Warning", vcl::MB_OKCANCEL | vcl::MB_ICONWARNING);
    if (answer == vcl::IDOK) return;
    // Write what can be written straight into the file.
    try {
      vcl::TIniFile ini(file);
      WriteAll(ini, *this);
    } catch (const vcl::EIniFileException& failure) {
      TellSaveFailed(failure.what());
    }
    return;
  }
  try {
    vcl::TIniFile ini(AnsiString(staged.CopyPath()));
    WriteAll(ini, *this);
  } catch (const vcl::EIniFileException& failure) {
    TellSaveFailed(failure.what());
    return;
  }
  if (!staged.Commit(&error)) TellSaveFailed(error);
}
