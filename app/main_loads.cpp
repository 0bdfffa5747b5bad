// The main window's load actions: the DA and scatter dialogs, the download
// history menu and the reload of a history entry.

#include <string>

#include "app/load_paths.h"
#include "app/loads.h"
#include "app/multi_load.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

const char* const kChooseLoadFirst =
    "Please choose a load first.\nIf no load exists, please click the right button in the "
    "Multi-Load window, then use \"Add a Load\" to add a load first!";

}  // namespace

bool TMainForm::OpenDownloadAgentFile() {
  vcl::TOpenDialog dialog(this);
  dialog.SetTitle("Open Download Agent File ...");
  dialog.SetFilter("Download Agent (*.bin)|*.bin|All files (*.*)|*.*");
  dialog.SetInitialDir(m_LastDaFolder.IsEmpty() ? FolderPart(m_ShownDaPath) : m_LastDaFolder);
  if (!dialog.Execute()) return false;
  const AnsiString path = dialog.FileName();
  if (!LoadDownloadAgent(path)) return false;
  m_DaFilePath = path;
  (g_DebugDaMode ? g_DebugDaFilePath : g_DaFilePath) = path;
  const AnsiString folder = FolderPart(path);
  if (!folder.IsEmpty()) m_LastDaFolder = folder;
  return true;
}

void TMainForm::FileOpenDownloadAgentExecute(TObject*) {
  OpenDownloadAgentFile();
}

bool TMainForm::LoadScatterOrConfig(const AnsiString& path, bool load_images, MultiLoadNode* node) {
  return node != nullptr && LoadScatterOrConfigFile(path, load_images, *node);
}

void TMainForm::SetParamListVisibility(const MultiLoadNode& node, bool after_scatter_load) {
  bool known = false;
  const bool wanted = ParamListWanted(node, after_scatter_load, &known);
  if (known) m_ParamListView->SetVisible(wanted);
}

bool TMainForm::LoadScatterFile(MultiLoadNode* node, const AnsiString& path) {
  if (node == nullptr) return false;
  if (!LoadScatterOrConfig(path, true, node)) return false;
  node->m_ScatterPath = path;
  ReadSideFiles(*node, path);
  UpdateReadbackList();
  UpdateRomList(node);
  SetParamListVisibility(*node, true);
  return true;
}

bool TMainForm::OpenScatterFile(MultiLoadNode* node) {
  if (node == nullptr) return false;
  vcl::TOpenDialog dialog(this);
  dialog.SetTitle("Open Scatter File ...");
  dialog.SetFilter("Scatter/Config File (*.txt;*.cfg)|*.txt;*.cfg|All files (*.*)|*.*");
  dialog.SetInitialDir(m_LastScatterDialogFolder.IsEmpty() ? FolderPart(ed_LinkMapFile->Text())
                                                           : m_LastScatterDialogFolder);
  dialog.SetFileName("");
  if (!dialog.Execute()) return false;
  if (!LoadScatterFile(node, dialog.FileName())) return false;
  const AnsiString folder = FolderPart(node->m_ScatterPath);
  if (!folder.IsEmpty()) {
    m_LastScatterDialogFolder = folder;
    m_ScatterFolder = folder;
  }
  return true;
}

bool TMainForm::MultiLoadChecked() const {
  return MultiLoad->Checked() || MultiLoadWithMMAA->Checked();
}

void TMainForm::FileOpenLinkMapExecute(TObject*) {
  if (!MultiLoadChecked()) {
    OpenScatterFile(g_CurrentLoadNode);
  } else if (g_CurrentLoadNode != nullptr) {
    ReopenSelectedLoad();
  } else {
    vcl::ShowMessage(kChooseLoadFirst);
  }
}

bool TMainForm::LoadDownloadSet(const DownloadSet& set, MultiLoadNode* node) {
  if (node == nullptr) return false;
  LoadFolders folders;
  if (!LoadDownloadSetIntoNode(set, *node, &folders)) return false;
  if (!folders.last_scatter_folder.IsEmpty()) {
    m_LastScatterDialogFolder = folders.last_scatter_folder;
  }
  if (!folders.scatter_folder.IsEmpty()) m_ScatterFolder = folders.scatter_folder;
  return true;
}

void TMainForm::File1Click(TObject*) {
  for (vcl::TMenuItem* item : m_DL_History) item->SetVisible(false);
  if (g_DebugDaMode) return;
  int n = 0;
  for (const DownloadSet& set : g_DownloadHistory) {
    if (n == 10) break;
    vcl::TMenuItem* item = m_DL_History[n];
    ++n;
    item->SetCaption(AnsiString::Format("%d: %s", n, set.m_Scatter.c_str()));
    item->SetVisible(true);
  }
}

void TMainForm::OnDownloadHistoryClick(vcl::TMenuItem* item) {
  AnsiString caption = item->Caption();
  const int amp = caption.Pos("&");
  if (amp > 0) caption.Delete(amp, 1);
  const int colon = caption.Pos(":");
  const int n = colon > 1 ? caption.SubString(1, colon - 1).Trim().ToIntDef(0) : 0;
  if (n < 1 || static_cast<size_t>(n) > g_DownloadHistory.size()) return;
  if (n != 1) {
    auto it = std::next(g_DownloadHistory.begin(), n - 1);
    g_DownloadHistory.splice(g_DownloadHistory.begin(), g_DownloadHistory, it);
  }
  const DownloadSet front = g_DownloadHistory.front();

  if (MultiLoadChecked()) {
    MultiLoadNode node;
    DL_Create(&node.m_DlHandle);
    if (!LoadScatterFile(&node, front.m_Scatter)) {
      vcl::ShowMessage("Fail to parse scatter file.\n");
      FreeParamBuffers(node.m_ParamConfig);
      DL_Destroy(&node.m_DlHandle);
      return;
    }
    if (!AddaLoadInternalMain(node)) {
      FreeParamBuffers(node.m_ParamConfig);
      DL_Destroy(&node.m_DlHandle);
    }
    return;
  }
  if (LoadDownloadSet(front, g_CurrentLoadNode)) {
    UpdateReadbackList();
    UpdateRomList(g_CurrentLoadNode);
    SetParamListVisibility(*g_CurrentLoadNode, false);
  } else {
    g_DownloadHistory.pop_front();
  }
}
