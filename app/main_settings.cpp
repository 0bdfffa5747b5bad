// The settings file beside the program (the executable's name with ".INI",
// in the per-user config folder). This unit reads and writes what the loads
// need: the two download histories, the Multi-Load mode and the DA of the
// current folder. The option keys of the file join here with the settings
// dialogs' work.

#include <filesystem>
#include <string>

#include "app/load_paths.h"
#include "app/loads.h"
#include "app/settings_path.h"
#include "app/tool_state.h"
#include "platform/vcl/ini_file.h"
#include "platform/win/paths.h"
#include "ui/main_form.h"

namespace {

AnsiString CurrentFolder() {
  std::error_code ec;
  return AnsiString(std::filesystem::current_path(ec).string());
}

// Reads the history section `section` into `set`; false for an empty
// scatter file (the end of the list). A scatter file of "0" gives an empty set.
bool ReadDownloadSet(vcl::TIniFile& ini, const AnsiString& section, DownloadSet* set) {
  set->m_Scatter = ini.ReadString(section, "scatter_file", "");
  set->m_BinFiles.clear();
  if (set->m_Scatter.IsEmpty()) return false;
  if (set->m_Scatter == "0") return true;
  const int count = ini.ReadInteger(section, "file_count", 1);
  for (int i = 0; i < count && i < KOLM_MAX_ROM_ENTRIES; ++i) {
    const AnsiString key = AnsiString::Format("file%d", i);
    set->m_BinFiles.push_back(
        {ini.ReadString(section, key, ""), ini.ReadBool(section, key + "_enable", true)});
  }
  return true;
}

void WriteDownloadSet(vcl::TIniFile& ini, const AnsiString& section, const DownloadSet& set) {
  ini.WriteString(section, "scatter_file", set.m_Scatter);
  ini.WriteInteger(section, "file_count", static_cast<int>(set.m_BinFiles.size()));
  for (size_t i = 0; i < set.m_BinFiles.size(); ++i) {
    const AnsiString key = AnsiString::Format("file%d", static_cast<int>(i));
    ini.WriteString(section, key, set.m_BinFiles[i].m_Filepath);
    ini.WriteBool(section, key + "_enable", set.m_BinFiles[i].m_Enable);
  }
}

}  // namespace

void TMainForm::LoadSettings() {
  vcl::TIniFile ini(ToolSettingsFile());

  for (int n = 0; n < 10; ++n) {
    DownloadSet set;
    if (!ReadDownloadSet(ini, AnsiString::Format("DL_HISTORY_%d", n), &set)) break;
    if (set.m_Scatter == "0") continue;
    g_DownloadHistory.push_back(set);
  }
  if (!g_DownloadHistory.empty()) LoadDownloadSet(g_DownloadHistory.front(), g_CurrentLoadNode);

  g_MultiLoadOption = ini.ReadInteger("FORM", "MultiLoadOption", 0);
  g_MultiMemory = g_MultiLoadOption == 2 ? 1 : 0;
  g_MultiLoadSetFlag = ini.ReadBool("FORM", "MultiLoadSetFlag", false) ? 1 : 0;
  g_MultiMemorySetFlag = ini.ReadBool("FORM", "MultiMemorySetFlag", false) ? 1 : 0;
  const int multi_load_count = ini.ReadInteger("FORM", "MultiLoadCount", 0);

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

  for (int n = 0; n < multi_load_count; ++n) {
    DownloadSet set;
    if (!ReadDownloadSet(ini, AnsiString::Format("MULTILOAD_HISTORY_%d", n), &set)) break;
    if (set.m_Scatter == "0") continue;
    g_MultiLoadHistory.push_back(set);
  }
  RestoreMultiLoadFromHistory();
}

void TMainForm::SaveSettings() {
  vcl::TIniFile ini(ToolSettingsFile());
  try {
    ini.WriteInteger("FORM", "MultiLoadOption", g_MultiLoadOption);
    ini.WriteInteger("FORM", "MultiLoadCount", static_cast<int>(g_LoadNodes.size()));
    ini.WriteBool("FORM", "MultiLoadSetFlag", g_MultiLoadSetFlag != 0);
    ini.WriteBool("FORM", "MultiMemorySetFlag", g_MultiMemorySetFlag != 0);

    for (int n = 0; n < 10; ++n) ini.EraseSection(AnsiString::Format("DL_HISTORY_%d", n));
    int n = 0;
    for (const DownloadSet& set : g_DownloadHistory) {
      if (n == 10) break;
      WriteDownloadSet(ini, AnsiString::Format("DL_HISTORY_%d", n++), set);
    }

    for (int m = 0;; ++m) {
      const AnsiString section = AnsiString::Format("MULTILOAD_HISTORY_%d", m);
      if (ini.ReadString(section, "scatter_file", "").IsEmpty()) break;
      ini.EraseSection(section);
    }
    n = 0;
    for (const DownloadSet& set : g_MultiLoadHistory) {
      if (static_cast<size_t>(n) == g_LoadNodes.size()) break;
      WriteDownloadSet(ini, AnsiString::Format("MULTILOAD_HISTORY_%d", n++), set);
    }
  } catch (const vcl::EIniFileException& error) {
    vcl::ShowMessage(AnsiString("The settings could not be saved: ") + error.what());
  }
}
