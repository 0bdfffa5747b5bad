// The readback list's events (lv_ReadBack): its check boxes, the double
// click that chooses an entry's file and range, and its keys. The list is
// refilled by TMainForm::UpdateReadbackList (main_lists.cpp).

#include <cstring>

#include "app/load_paths.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/tool_bar.h"
#include "ui/main_form.h"
#include "ui/rb_option.h"

namespace {

// The messages of a library call on a readback entry that failed.
void ShowEntryFailure(int status) {
  vcl::ShowMessage(status == S_KOLM_BUSY ? "Program is busy! It can not update settings right now."
                                         : "Failed to update the readback settings!");
}

}  // namespace

void TMainForm::lv_ReadBackChanging(TObject*, vcl::TListItem* Item, vcl::TItemChange Change,
                                    bool&) {
  if (m_FillingLists || Change != vcl::ctState || Item == nullptr) return;
  m_ReadbackCheckRow = Item->Index();
  m_ReadbackCheckBefore = Item->Checked();
}

void TMainForm::lv_ReadBackChange(TObject*, vcl::TListItem* Item, vcl::TItemChange Change) {
  if (m_FillingLists || Change != vcl::ctState || Item == nullptr) return;
  if (Item->Index() != m_ReadbackCheckRow) return;  // a selection, not a mark
  m_ReadbackCheckRow = -1;
  if (Item->Checked() == m_ReadbackCheckBefore) return;
  // The mark reaches the library as it changes, by mouse or by the space key.
  RB_SetEnableAttr(g_RbHandle, static_cast<uint16_t>(Item->Index()), Item->Checked() ? 1 : 0);
  m_ReadbackCheckChanged = true;
}

void TMainForm::lv_ReadBackDblClick(TObject*) {
  // A double click on a check box only changed the mark.
  if (m_ReadbackCheckChanged) {
    m_ReadbackCheckChanged = false;
    return;
  }
  lv_ReadBack_oldDblClick();
}

void TMainForm::lv_ReadBack_oldDblClick() {
  vcl::TListItem* item = lv_ReadBack->Selected();
  if (item == nullptr) return;
  const int row = item->Index();
  const auto index = static_cast<uint16_t>(row);
  ReadbackEntry entry{};
  int status = RB_GetInfo(g_RbHandle, index, &entry);
  if (status != S_DONE) {
    ShowEntryFailure(status);
    return;
  }

  const AnsiString current(entry.m_filename, strnlen(entry.m_filename, sizeof entry.m_filename));
  vcl::TSaveDialog dialog(this);
  dialog.SetTitle("Save Readback File As ...");
  dialog.SetFilter("All files (*.*)|*.*");
  dialog.SetFileName(current);
  dialog.SetInitialDir(FolderPart(current));
  if (!dialog.Execute()) return;
  status = RB_SetFilepath(g_RbHandle, index, dialog.FileName().c_str());
  if (status != S_DONE) {
    ShowEntryFailure(status);
    return;
  }
  UpdateReadbackList();
  // The option dialog works on the selected entry: the refill cleared it.
  lv_ReadBack->SetItemIndex(row);

  if (Form_RB_Option == nullptr) return;
  Form_RB_Option->FillFromEntry(entry);
  Form_RB_Option->bb_ReadBack_OK->SetVisible(true);
  // Modal, so that the entry it sets stays the selected one.
  Form_RB_Option->ShowModal();
}

void TMainForm::lv_ReadBackKeyDown(TObject*, unsigned short& Key, vcl::TShiftState) {
  // The keys do what "Remove" and "Add" do, and only while those buttons
  // are enabled: the window lock of a run covers them too.
  switch (Key) {
    case vcl::VK_BACK:
    case vcl::VK_DELETE:
    case vcl::VK_SUBTRACT:  // the keypad's minus
      if (tb_DeleteReadBackFile->Enabled()) tb_DeleteReadBackFileClick(lv_ReadBack);
      break;
    case vcl::VK_ADD:  // the keypad's plus
    case vcl::VK_RETURN:
      if (tb_AddReadBackFile->Enabled()) tb_AddReadBackFileClick(lv_ReadBack);
      break;
    default:
      return;
  }
  Key = 0;
}
