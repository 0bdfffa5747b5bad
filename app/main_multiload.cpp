// The Multi-Load tree and the Multi-Load modes. The tree's children, the
// loads of g_LoadNodes and the entries of g_MultiLoadHistory stay in the
// same order; a tree node's load is found by its index, never by a pointer.

#include "app/loads.h"
#include "app/multi_load.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

int TMainForm::SelectedTreeChildIndex() const {
  vcl::TTreeNode* selected = TreeView1->Selected();
  if (selected == nullptr || selected->Parent() != g_MultiLoadTreeRoot) return -1;
  return selected->Index();
}

void TMainForm::AddTreeChild(const AnsiString& text) {
  vcl::TTreeNode* child = TreeView1->Items()->AddChild(g_MultiLoadTreeRoot, text);
  child->SetImageIndex(1);
  child->SetSelectedIndex(1);
  g_MultiLoadTreeRoot->Expand(false);
  TreeView1->SetSelected(child);
  // Selecting the child makes it the current load; do it here too in case
  // the tree was already on it.
  TreeView1Change(TreeView1, child);
}

void TMainForm::AddaLoad1Click(TObject*) {
  Kolm_SetMultiMemoryMode(g_MultiMemory);
  MultiLoadNode node;
  DL_Create(&node.m_DlHandle);
  if (!OpenScatterFile(&node) || !AddaLoadInternalMain(node)) {
    FreeParamBuffers(node.m_ParamConfig);
    DL_Destroy(&node.m_DlHandle);
  }
}

bool TMainForm::AddaLoadInternalMain(MultiLoadNode& node) {
  AnsiString project, flash_name, flash_id, caption;
  const int id_result = BuildLoadCaption(node, &project, &flash_name, &flash_id, &caption);
  const int status = AddLoadToMultiLoad(node);
  if (status != S_DONE) {
    if (g_SelectedLoadNode == nullptr) g_SelectedLoadNode = LoadNodeAt(SelectedTreeChildIndex());
    UpdateReadbackList();
    UpdateRomList(g_SelectedLoadNode);
    ShowDuplicateLoadMessage(status, id_result, project, flash_name, flash_id);
    return false;
  }
  AddTreeChild(TreeTextOfLoad(node, caption));
  return true;
}

void TMainForm::ReopenSelectedLoad() {
  const int index = SelectedTreeChildIndex();
  if (index < 0) return;
  MultiLoadNode fresh;
  DL_Create(&fresh.m_DlHandle);
  auto drop_fresh = [&] {
    FreeParamBuffers(fresh.m_ParamConfig);
    DL_Destroy(&fresh.m_DlHandle);
  };
  if (!OpenScatterFile(&fresh)) return drop_fresh();
  AnsiString project, flash_name, flash_id, caption;
  const int id_result = BuildLoadCaption(fresh, &project, &flash_name, &flash_id, &caption);
  const int status = ReplaceLoadAt(static_cast<size_t>(index), fresh);
  if (status != S_DONE) {
    g_CurrentLoadNode = LoadNodeAt(index);
    UpdateReadbackList();
    UpdateRomList(g_CurrentLoadNode);
    ShowDuplicateLoadMessage(status, id_result, project, flash_name, flash_id);
    return drop_fresh();
  }
  g_CurrentLoadNode = LoadNodeAt(index);
  g_SelectedLoadNode = g_CurrentLoadNode;
  g_MultiLoadTreeRoot->Item(index)->SetText(caption);
  UpdateReadbackList();
  UpdateRomList(g_CurrentLoadNode);
}

void TMainForm::DeleteaLoad1Click(TObject*) {
  const int index = SelectedTreeChildIndex();
  if (index < 0) return;
  DeleteLoadAt(static_cast<size_t>(index));
  g_MultiLoadTreeRoot->Item(index)->Delete();
  TreeView1->SetSelected(g_MultiLoadTreeRoot);
  g_CurrentLoadNode = nullptr;
  g_SelectedLoadNode = nullptr;
  UpdateReadbackList();
  UpdateRomList(nullptr);
}

bool TMainForm::RestoreMultiLoadFromHistory() {
  return RestoreMultiLoadHistory([this](size_t index, const AnsiString& text) {
    AddTreeChild(text);
    g_CurrentLoadNode = LoadNodeAt(static_cast<int>(index));
    if (g_CurrentLoadNode != nullptr) SetParamListVisibility(*g_CurrentLoadNode, false);
  });
}

void TMainForm::TreeView1Change(TObject*, vcl::TTreeNode* Node) {
  if (Node == nullptr) return;
  if (Node == g_MultiLoadTreeRoot) {
    if (!g_UiLocked) DeleteaLoad1->SetEnabled(false);
    g_CurrentLoadNode = nullptr;
    return;
  }
  if (!g_UiLocked) DeleteaLoad1->SetEnabled(true);
  MultiLoadNode* node = LoadNodeAt(Node->Index());
  if (node == nullptr) return;
  g_CurrentLoadNode = node;
  g_SelectedLoadNode = node;
  DL_SetPacketLength(node->m_DlHandle, g_PacketLength);
  UpdateReadbackList();
  UpdateRomList(node);
}

void TMainForm::TreeView1MouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState,
                                   int X, int Y) {
  if (Button != vcl::mbRight) return;
  if (vcl::TTreeNode* node = TreeView1->GetNodeAt(X, Y)) TreeView1->SetSelected(node);
  TreeView1Change(Sender, TreeView1->Selected());
  int x = X;
  int y = Y;
  TreeView1->ClientToScreen(x, y);
  TreeViewPopupMenu->Popup(x, y);
}

namespace {

struct MultiLoadKind {
  MultiLoadOption option;
  uint8_t memory;  // g_MultiMemory
  bool normal;     // "Multi Load", not its multi-memory twin
  const char* check_eco_message;
  const char* clear_message;
  const char* root_text;
};

const MultiLoadKind kNormal = {
    MULTI_LOAD,
    0,
    true,
    "Enable the Check Baseband Chip HW Version field (in Baseband Chip Options) to use this "
    "feature.",
    "This action will clear the load lists in MultiLoad With Multi-Memory.",
    "Multi-Load"};
const MultiLoadKind kMultiMemory = {
    MULTI_LOAD_MULTI_MEMORY,
    1,
    false,
    "Enable the Check baseband chip HW version field (in Baseband Chip Options) to use this "
    "feature.",
    "This action will clear the load lists in Normal MultiLoad.",
    "Multi-Load (Multi-Memory)"};

}  // namespace

void TMainForm::NoMultiLoadClick(TObject*) {
  NoMultiLoad->SetChecked(true);
  MultiLoad->SetChecked(false);
  MultiLoadWithMMAA->SetChecked(false);
  TreeView1->SetVisible(false);
  g_CurrentLoadNode = &g_DefaultLoadNode;
  g_MultiMemory = 0;
  g_MultiLoadOption = SINGLE_LOAD;
  UpdateReadbackList();
  UpdateRomList(g_CurrentLoadNode);
  RefreshMenuItems();
  Kolm_SetMultiMemoryMode(g_MultiMemory);
}

namespace {

void SwitchMultiLoad(TMainForm& form, vcl::TMenuItem* item, const MultiLoadKind& kind) {
  auto finish = [&] {
    form.UpdateReadbackList();
    form.UpdateRomList(g_CurrentLoadNode);
    form.RefreshMenuItems();
    Kolm_SetMultiMemoryMode(g_MultiMemory);
  };
  if (item->Checked()) return form.NoMultiLoadClick(item);
  if (g_CheckEcoVersion == 0) {
    vcl::ShowMessage(kind.check_eco_message);
    return finish();
  }
  const uint8_t other_was_set = kind.normal ? g_MultiMemorySetFlag : g_MultiLoadSetFlag;
  if (other_was_set == 1 && form.TreeView1->Items()->Count() > 1) {
    const int answer = vcl::GetModalService().MessageBox(kind.clear_message, "Warning",
                                                         vcl::MB_OKCANCEL | vcl::MB_ICONWARNING);
    if (answer != vcl::IDOK) return finish();
    ClearMultiLoads();
    g_MultiLoadHistory.clear();
    g_MultiLoadTreeRoot->DeleteChildren();
  }
  g_MultiMemorySetFlag = kind.normal ? 0 : 1;
  g_MultiLoadSetFlag = kind.normal ? 1 : 0;
  form.NoMultiLoad->SetChecked(false);
  form.MultiLoad->SetChecked(kind.normal);
  form.MultiLoadWithMMAA->SetChecked(!kind.normal);
  form.TreeView1->SetVisible(true);
  g_MultiLoadTreeRoot->SetText(kind.root_text);
  form.TreeView1->SetSelected(g_MultiLoadTreeRoot);
  g_CurrentLoadNode = nullptr;
  g_SelectedLoadNode = nullptr;
  g_MultiLoadOption = kind.option;
  g_MultiMemory = kind.memory;
  finish();
}

}  // namespace

void TMainForm::MultiLoadClick(TObject*) {
  SwitchMultiLoad(*this, MultiLoad, kNormal);
}

void TMainForm::MultiLoadWithMMAAClick(TObject*) {
  SwitchMultiLoad(*this, MultiLoadWithMMAA, kMultiMemory);
}
