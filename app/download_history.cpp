#include "app/download_history.h"

#include <cstring>
#include <vector>

#include "app/tool_state.h"

DownloadSet BuildDownloadSet(const MultiLoadNode& node) {
  DownloadSet set;
  set.m_Scatter = node.m_ScatterPath;
  uint16_t count = 0;
  if (node.m_DlHandle == nullptr || DL_GetCount(node.m_DlHandle, &count) != 0 || count == 0) {
    return set;
  }
  std::vector<RomInfo> infos(KOLM_MAX_ROM_ENTRIES);
  if (DL_Rom_GetInfoAll(node.m_DlHandle, infos.data(), KOLM_MAX_ROM_ENTRIES) != 0) return set;
  const uint16_t shown = count < KOLM_MAX_ROM_ENTRIES ? count : KOLM_MAX_ROM_ENTRIES;
  for (uint16_t i = 0; i < shown; ++i) {
    const RomInfo& info = infos[i];
    DownloadBinFile file;
    file.m_Filepath = AnsiString(info.m_filepath, strnlen(info.m_filepath, sizeof info.m_filepath));
    file.m_Enable = info.m_enable != 0;
    set.m_BinFiles.push_back(file);
  }
  return set;
}

void RecordDownloadSet(const DownloadSet& set, bool multi_load) {
  if (multi_load) {
    for (DownloadSet& entry : g_MultiLoadHistory) {
      if (entry.m_Scatter == set.m_Scatter) {
        entry = set;
        break;
      }
    }
  }
  bool removed = false;
  for (auto it = g_DownloadHistory.begin(); it != g_DownloadHistory.end(); ++it) {
    if (*it == set) {
      g_DownloadHistory.erase(it);
      removed = true;
      break;
    }
  }
  if (!removed && g_DownloadHistory.size() >= kDownloadHistoryMax) g_DownloadHistory.pop_back();
  g_DownloadHistory.push_front(set);
}
