// The current load's two parameter lists: m_ParamListView on the Download
// page (what a download writes: the load's m_ParamConfig) and
// m_ReadParamListView on the Read Back page (what is read back:
// g_LoadParamReadbackConfig). An item's check box is the enable of its
// area and changes nothing else; a click on an item whose check box did not
// just toggle opens the area's setting for the load.
#include "app/list_rows.h"
#include "app/tool_state.h"
#include "platform/vcl/list_view.h"
#include "ui/main_form.h"
#include "ui/param_setting_openers.h"

namespace {

// The item of each list whose check box is changing (-1: none): the lists
// also report selection changes, which are no check changes.
int g_WriteListChangingIndex = -1;
int g_ReadListChangingIndex = -1;

void NoteChanging(vcl::TListItem* item, vcl::TItemChange change, int& changing_index,
                  uint8_t& checked_before) {
  if (change != vcl::ctState || item == nullptr) return;
  changing_index = item->Index();
  checked_before = item->Checked() ? 1 : 0;
}

// The enable that the item's check box toggled, or null when the change
// was not a toggle of a check box.
uint32_t* ToggledEnable(vcl::TListItem* item, vcl::TItemChange change, int& changing_index,
                        uint8_t checked_before, ParamDownloadConfig_T* write,
                        ParamReadbackConfig_T* read) {
  if (change != vcl::ctState || item == nullptr || item->Index() != changing_index) return nullptr;
  changing_index = -1;
  if ((item->Checked() ? 1 : 0) == checked_before) return nullptr;
  g_ParamListToggledIndex = item->Index();
  switch (ParamItemKindOf(item->Data())) {
    case PARAM_KIND_OTP:
      return write ? &write->m_otp_enable : &read->m_otp_enable;
    case PARAM_KIND_SEC_SETTING:
      return write ? &write->m_sec_setting_enable : nullptr;
    case PARAM_KIND_SEC_RO:
      return write ? &write->m_sec_ro_enable : &read->m_sec_ro_enable;
    case PARAM_KIND_CUST_PARA:
      return write ? &write->m_cust_para_enable : &read->m_cust_para_enable;
    case PARAM_KIND_GPS:
      return write ? &write->m_gps_enable : &read->m_gps_enable;
    default:
      return nullptr;
  }
}

// The item a click opens, or null when the click toggled its check box (or
// fell on no item); the toggle is forgotten either way.
vcl::TListItem* OpenedItem(vcl::TListView* list) {
  vcl::TListItem* item = list->ClickedItem();
  if (item == nullptr) item = list->Selected();
  const bool toggled = item != nullptr && item->Index() == g_ParamListToggledIndex;
  g_ParamListToggledIndex = -1;
  return toggled ? nullptr : item;
}

}  // namespace

void TMainForm::m_ParamListViewChanging(TObject*, vcl::TListItem* Item, vcl::TItemChange Change,
                                        bool&) {
  if (m_FillingLists) return;
  NoteChanging(Item, Change, g_WriteListChangingIndex, g_ParamListCheckedBefore);
}

void TMainForm::m_ParamListViewChange(TObject*, vcl::TListItem* Item, vcl::TItemChange Change) {
  if (m_FillingLists || g_CurrentLoadNode == nullptr) return;
  uint32_t* enable = ToggledEnable(Item, Change, g_WriteListChangingIndex, g_ParamListCheckedBefore,
                                   &g_CurrentLoadNode->m_ParamConfig, nullptr);
  if (enable != nullptr) *enable = Item->Checked() ? 1 : 0;
}

void TMainForm::m_ParamListViewClick(TObject*) {
  vcl::TListItem* item = OpenedItem(m_ParamListView);
  if (item == nullptr || g_CurrentLoadNode == nullptr) return;
  g_ParamTargetIsPage = 0;
  ParamDownloadConfig_T& load = g_CurrentLoadNode->m_ParamConfig;
  switch (ParamItemKindOf(item->Data())) {
    case PARAM_KIND_OTP:
      ShowOtpSetting();
      break;
    case PARAM_KIND_SEC_SETTING:
      ShowSecuritySetting();
      break;
    case PARAM_KIND_SEC_RO:
      LoadSecureRoFile(load);
      break;
    case PARAM_KIND_CUST_PARA:
      LoadCustomParameterFile(load);
      break;
    case PARAM_KIND_GPS:
      LoadGpsFirmware(load);
      break;
    default:
      break;
  }
}

void TMainForm::m_ParamListViewDblClick(TObject* Sender) {
  m_ParamListViewClick(Sender);
}

void TMainForm::m_ReadParamListViewChanging(TObject*, vcl::TListItem* Item, vcl::TItemChange Change,
                                            bool&) {
  if (m_FillingLists) return;
  NoteChanging(Item, Change, g_ReadListChangingIndex, g_ReadParamListCheckedBefore);
}

void TMainForm::m_ReadParamListViewChange(TObject*, vcl::TListItem* Item, vcl::TItemChange Change) {
  if (m_FillingLists) return;
  uint32_t* enable =
      ToggledEnable(Item, Change, g_ReadListChangingIndex, g_ReadParamListCheckedBefore, nullptr,
                    &g_LoadParamReadbackConfig);
  if (enable != nullptr) *enable = Item->Checked() ? 1 : 0;
}

void TMainForm::m_ReadParamListViewClick(TObject*) {
  vcl::TListItem* item = OpenedItem(m_ReadParamListView);
  if (item == nullptr || g_CurrentLoadNode == nullptr) return;
  g_ParamTargetIsPage = 0;
  switch (ParamItemKindOf(item->Data())) {
    case PARAM_KIND_OTP:
      ShowParameterReadSetting(PARAM_READ_OTP);
      break;
    case PARAM_KIND_SEC_RO:
      ShowParameterReadSetting(PARAM_READ_SEC_RO);
      break;
    case PARAM_KIND_CUST_PARA:
      ShowParameterReadSetting(PARAM_READ_CUST_PARA);
      break;
    case PARAM_KIND_GPS:
      ShowParameterReadSetting(PARAM_READ_GPS);
      break;
    default:
      break;
  }
}

void TMainForm::m_ReadParamListViewDblClick(TObject* Sender) {
  m_ReadParamListViewClick(Sender);
}

void TMainForm::UpdateReadParamList() {
  if (m_ReadParamListView == nullptr) return;
  const bool was_filling = m_FillingLists;
  m_FillingLists = true;
  m_ReadParamListView->Items()->Clear();
  if (g_CurrentLoadNode != nullptr) {
    for (const ParamListRow& row :
         BuildReadParamListRows(*g_CurrentLoadNode, g_LoadParamReadbackConfig)) {
      vcl::TListItem* item = m_ReadParamListView->Items()->Add();
      item->SetCaption(row.name);
      item->SubItems()->Add(row.information);
      item->SetChecked(row.checked);
      item->SetData(ParamItemKindData(row.kind));
    }
  }
  m_FillingLists = was_filling;
}
