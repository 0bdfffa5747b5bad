#include "app/multi_load.h"

#include <cerrno>
#include <iterator>
#include <vector>

#include "app/load_paths.h"
#include "app/loads.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/application.h"

namespace {

void Tell(const AnsiString& text) {
  vcl::ShowMessage(text);
}

// Keeps the two load pointers on their loads while `change` may move the
// vector's elements.
template <class Change>
void KeepingLoadPointers(Change change) {
  const int current = IndexOfLoadNode(g_CurrentLoadNode);
  const int selected = IndexOfLoadNode(g_SelectedLoadNode);
  change();
  if (current >= 0) g_CurrentLoadNode = LoadNodeAt(current);
  if (selected >= 0) g_SelectedLoadNode = LoadNodeAt(selected);
}

std::list<DownloadSet>::iterator HistoryAt(size_t index) {
  auto it = g_MultiLoadHistory.begin();
  std::advance(it, static_cast<long>(std::min(index, g_MultiLoadHistory.size())));
  return it;
}

}  // namespace

int IndexOfLoadNode(const MultiLoadNode* node) {
  if (node == nullptr || g_LoadNodes.empty()) return -1;
  const MultiLoadNode* first = g_LoadNodes.data();
  if (node < first || node >= first + g_LoadNodes.size()) return -1;
  return static_cast<int>(node - first);
}

MultiLoadNode* LoadNodeAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= g_LoadNodes.size()) return nullptr;
  return &g_LoadNodes[static_cast<size_t>(index)];
}

size_t AppendLoadNode(const MultiLoadNode& node) {
  KeepingLoadPointers([&] { g_LoadNodes.push_back(node); });
  return g_LoadNodes.size() - 1;
}

int AddLoadToMultiLoad(const MultiLoadNode& node) {
  const int status = DLList_Add(g_DlHandleList, node.m_DlHandle);
  if (status != S_DONE) return status;
  AppendLoadNode(node);
  g_MultiLoadHistory.push_back(DownloadSetOfNode(node));
  return S_DONE;
}

int ReplaceLoadAt(size_t index, const MultiLoadNode& fresh) {
  if (index >= g_LoadNodes.size()) return S_KOLM_INVALID_ARGUMENTS;
  MultiLoadNode& old = g_LoadNodes[index];
  const int status = DLList_CheckDuplicate(g_DlHandleList, old.m_DlHandle, fresh.m_DlHandle);
  if (status != S_DONE) return status;

  // The handle list has no insert: take out the old handle and every later
  // one, then add the fresh handle and the later ones again in order.
  for (size_t i = index; i < g_LoadNodes.size(); ++i) {
    DLList_Remove(g_DlHandleList, g_LoadNodes[i].m_DlHandle);
  }
  DL_Rom_UnloadAll(old.m_DlHandle);
  DL_Destroy(&old.m_DlHandle);
  FreeParamBuffers(old.m_ParamConfig);
  old = fresh;
  for (size_t i = index; i < g_LoadNodes.size(); ++i) {
    DLList_Add(g_DlHandleList, g_LoadNodes[i].m_DlHandle);
  }
  auto entry = HistoryAt(index);
  if (entry != g_MultiLoadHistory.end()) *entry = DownloadSetOfNode(fresh);
  return S_DONE;
}

void DeleteLoadAt(size_t index) {
  if (index >= g_LoadNodes.size()) return;
  MultiLoadNode& node = g_LoadNodes[index];
  DLList_Remove(g_DlHandleList, node.m_DlHandle);
  DL_Rom_UnloadAll(node.m_DlHandle);
  DL_Destroy(&node.m_DlHandle);
  FreeParamBuffers(node.m_ParamConfig);
  g_LoadNodes.erase(g_LoadNodes.begin() + static_cast<long>(index));
  auto entry = HistoryAt(index);
  if (entry != g_MultiLoadHistory.end()) g_MultiLoadHistory.erase(entry);
  g_CurrentLoadNode = nullptr;
  g_SelectedLoadNode = nullptr;
}

void ClearMultiLoads() {
  DLList_Create(&g_DlHandleList);
  g_LoadNodes.clear();
  g_CurrentLoadNode = nullptr;
  g_SelectedLoadNode = nullptr;
}

namespace {

bool LoadEntryImages(const DownloadSet& entry, MultiLoadNode& node) {
  for (size_t i = 0; i < entry.m_BinFiles.size() && i < KOLM_MAX_ROM_ENTRIES; ++i) {
    const DownloadBinFile& file = entry.m_BinFiles[i];
    if (file.m_Filepath.IsEmpty()) continue;
    const uint16_t index = static_cast<uint16_t>(i);
    if (DL_Rom_Load(node.m_DlHandle, index, file.m_Filepath.c_str()) != S_DONE && file.m_Enable) {
      Tell(AnsiString::Format("Failed to load File[%d]!\n\n%s", static_cast<int>(i),
                              file.m_Filepath.c_str()));
      return false;
    }
    RomInfo info{};
    if (DL_Rom_GetInfo(node.m_DlHandle, index, &info) != S_DONE) {
      Tell("Can NOT Get ROM Info. ");
      break;
    }
    DL_Rom_SetEnableAttr(node.m_DlHandle, index, file.m_Enable ? 1 : 0);
    if (IsRomErrorKind(info.m_rom_kind) || NotForUsb(node.m_DlHandle, info.m_rom_kind)) {
      DL_Rom_SetEnableAttr(node.m_DlHandle, index, 0);
    }
  }
  return true;
}

AnsiString RestoredCaption(const MultiLoadNode& node, int* flash_id_result, AnsiString* project,
                           AnsiString* flash_id) {
  char project_id[128] = {};
  char flash_name[128] = {};
  DL_GetProjectId(node.m_DlHandle, project_id, sizeof project_id);
  DL_GetFlashName(node.m_DlHandle, flash_name, sizeof flash_name);
  *project = project_id;
  AnsiString caption = *project;
  *flash_id_result = -1;
  if (g_MultiMemory == 1 || g_MultiMemorySetFlag == 1) {
    char id[40] = {};
    *flash_id_result = DL_GetFlashId(node.m_DlHandle, id, sizeof id);
    if (*flash_id_result == S_DONE) {
      *flash_id = id;
      caption += " [" + *flash_id + "]";
    } else {
      caption += " [" + AnsiString(flash_name) + "]";
    }
  }
  char label[128] = {};
  DL_GetLoadLabel(node.m_DlHandle, label, sizeof label);
  if (label[0] == '\0') return " [Encrypted Bins]";
  if (caption == " []") return " [Unknown Bins]";
  return caption;
}

}  // namespace

bool RestoreLoadFromEntry(const DownloadSet& entry, MultiLoadNode& node, AnsiString* tree_text) {
  if (GetLongPathFileAttributes(entry.m_Scatter) == INVALID_FILE_ATTRIBUTES) {
    Tell(AnsiString::Format("Scatter: %s\n%s", GetSystemErrorText(errno).c_str(),
                            entry.m_Scatter.c_str()));
    return false;
  }
  for (size_t i = 0; i < entry.m_BinFiles.size(); ++i) {
    const DownloadBinFile& file = entry.m_BinFiles[i];
    if (!file.m_Enable || file.m_Filepath.IsEmpty()) continue;
    if (GetLongPathFileAttributes(file.m_Filepath) != INVALID_FILE_ATTRIBUTES) continue;
    Tell(AnsiString::Format("File[%d] %s\n%s", static_cast<int>(i),
                            GetSystemErrorText(errno).c_str(), file.m_Filepath.c_str()));
    return false;
  }

  Kolm_SetMultiMemoryMode(g_MultiMemory);
  DL_Create(&node.m_DlHandle);
  auto fail = [&] {
    DL_Destroy(&node.m_DlHandle);
    FreeParamBuffers(node.m_ParamConfig);
    return false;
  };
  if (!LoadScatterOrConfigFile(entry.m_Scatter, false, node)) return fail();
  node.m_ScatterPath = entry.m_Scatter;
  if (!LoadEntryImages(entry, node)) return fail();

  SecureInfo secure{};
  if (DL_GetSecureInfo(node.m_DlHandle, &secure) != S_DONE) {
    Tell("DL_GetInfo_Ex() failed!");
    return fail();
  }
  if (secure.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD) {
    ReadSideFiles(node, entry.m_Scatter);
  }

  int flash_id_result = -1;
  AnsiString project;
  AnsiString flash_id;
  *tree_text = RestoredCaption(node, &flash_id_result, &project, &flash_id);

  const int status = DLList_Add(g_DlHandleList, node.m_DlHandle);
  if (status != S_DONE) {
    if (status == S_DL_LIST_SAME_FLASH_ID && flash_id_result == S_DONE) {
      Tell("Load for " + project + " and " + flash_id + " already exists!");
    } else if (status == S_DL_LIST_SAME_FLASH_ID || status == S_DL_LIST_SAME_BB_CHIP_VERSION) {
      Tell("Load for " + project + " already exists!");
    }
    return fail();
  }
  return true;
}

bool RestoreMultiLoadHistory(const std::function<void(size_t, const AnsiString&)>& on_restored) {
  bool all = true;
  for (auto entry = g_MultiLoadHistory.begin(); entry != g_MultiLoadHistory.end();) {
    MultiLoadNode node;
    AnsiString text;
    if (!RestoreLoadFromEntry(*entry, node, &text)) {
      entry = g_MultiLoadHistory.erase(entry);
      all = false;
      continue;
    }
    const size_t index = AppendLoadNode(node);
    if (on_restored) on_restored(index, text);
    ++entry;
  }
  return all;
}
