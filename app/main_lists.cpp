// The image list (ListView1), the parameter list (m_ParamListView) and the
// readback list's refill (lv_ReadBack; its events: main_readback_list.cpp),
// kept in step with the Kolm handles. The image list's refills and check
// changes hold m_RomListLock, since a worker's synchronised update and a
// click may both reach them.

#include "app/list_rows.h"
#include "app/load_paths.h"
#include "app/loads.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

namespace {

// Holds a critical section for a scope.
class CS_Sentry {
 public:
  explicit CS_Sentry(vcl::TCriticalSection* lock) : m_Lock(lock) {
    if (m_Lock != nullptr) m_Lock->Enter();
  }
  ~CS_Sentry() {
    if (m_Lock != nullptr) m_Lock->Leave();
  }
  CS_Sentry(const CS_Sentry&) = delete;
  CS_Sentry& operator=(const CS_Sentry&) = delete;

 private:
  vcl::TCriticalSection* m_Lock;
};

// Marks the lists as being filled, so that their change events are not
// taken for the user's clicks.
class FillGuard {
 public:
  explicit FillGuard(bool& filling) : m_Filling(filling), m_Was(filling) { m_Filling = true; }
  ~FillGuard() { m_Filling = m_Was; }
  FillGuard(const FillGuard&) = delete;
  FillGuard& operator=(const FillGuard&) = delete;

 private:
  bool& m_Filling;
  bool m_Was;
};

// The boot-loader images (and the second-stage one), which USB download
// treats apart; ordinary images (kind 1) follow their own check box.
bool IsBootLoaderKind(uint32_t kind) {
  return kind == ROM_KIND_BOOTLOADER || kind == ROM_KIND_EXT_BOOTLOADER;
}

}  // namespace

void TMainForm::UpdateRomList(MultiLoadNode* node, bool param_list_only) {
  CS_Sentry sentry(m_RomListLock);
  FillGuard filling(m_FillingLists);
  if (!param_list_only) ListView1->Items()->Clear();
  m_ParamListView->Items()->Clear();
  for (uint32_t& kind : m_RomRowKinds) kind = ROM_ROW_NO_ENTRY;
  if (node == nullptr) return;

  UpdateParamList(node);
  if (param_list_only) return;

  ShowScatterPath(node->m_ScatterPath);
  SecureInfo secure{};
  DL_GetSecureInfo(node->m_DlHandle, &secure);
  g_RomUsbFlag1 = secure.m_usb_dl_flag1 ? 1 : 0;
  g_RomUsbFlag2 = secure.m_usb_dl_flag2 ? 1 : 0;
  // A storage the window has no menu item for counts as NOR.
  const bool known =
      secure.m_storage_type == HW_STORAGE_NAND || secure.m_storage_type == HW_STORAGE_EMMC;
  g_OperationMethod = known ? secure.m_storage_type : HW_STORAGE_NOR;
  RefreshMenuItems();
  UpdateStatusBar();

  const RomListContent content =
      BuildRomListRows(node->m_DlHandle, g_UsbDownload != 0, g_RomUsbFlag1, g_RomUsbFlag2);
  if (content.has_entries) {
    m_NVRamBackup->SetEnabled(false);
    m_NVRamBackup->SetChecked(false);
    if (content.nvram_present) {
      m_NVRamBackup->SetEnabled(true);
      m_NVRamBackup->SetChecked(true);
    }
    for (size_t i = 0; i < content.rows.size(); ++i) {
      const RomListRow& row = content.rows[i];
      m_RomRowKinds[i] = row.kind;
      vcl::TListItem* item = ListView1->Items()->Add();
      item->SetCaption(row.caption);
      item->SubItems()->Add(row.region_addr);
      item->SubItems()->Add(row.begin_addr);
      item->SubItems()->Add(row.end_addr);
      item->SubItems()->Add(row.location);
      item->SetData(&m_RomRowKinds[i]);
    }
  }
  SyncRomListChecks();
  if (!content.failed_lines.IsEmpty()) {
    vcl::GetModalService().MessageBox(content.failed_lines, "Item Failed", vcl::MB_ICONWARNING);
  }
  // The USB-support indicators: what the load and the chip's boot ROM offer.
  if (m_OperationStatus) {
    m_OperationStatus->MarkLoadUsbUnsupported();
    m_OperationStatus->MarkChipUsbUnsupported();
    if (g_RomUsbFlag1) m_OperationStatus->MarkChipUsbSupported();
    if (secure.m_load_usb_support) m_OperationStatus->MarkLoadUsbSupported();
  }
}

void TMainForm::UpdateParamList(MultiLoadNode* node) {
  if (node == nullptr) return;
  FillGuard filling(m_FillingLists);
  for (const ParamListRow& row : BuildParamListRows(*node)) {
    vcl::TListItem* item = m_ParamListView->Items()->Add();
    item->SetCaption(row.name);
    item->SubItems()->Add(row.information);
    item->SetChecked(row.checked);
    item->SetData(ParamItemKindData(row.kind));
  }
}

void TMainForm::SyncRomListChecks() {
  CS_Sentry sentry(m_RomListLock);
  FillGuard filling(m_FillingLists);
  if (g_CurrentLoadNode == nullptr) return;
  vcl::TListItems* items = ListView1->Items();
  const std::vector<bool> checks =
      RomListChecks(g_CurrentLoadNode->m_DlHandle, static_cast<size_t>(items->Count()));
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->SetChecked(checks[i]);
}

void TMainForm::UpdateReadbackList() {
  FillGuard filling(m_FillingLists);
  lv_ReadBack->Items()->Clear();
  for (const ReadbackListRow& row : BuildReadbackRows(g_RbHandle, g_OperationMethod)) {
    vcl::TListItem* item = lv_ReadBack->Items()->Add();
    item->SetCaption(row.method);
    item->SubItems()->Add(row.address);
    item->SubItems()->Add(row.length);
    item->SubItems()->Add(row.file);
    item->SetChecked(row.checked);
  }
  UpdateReadParamList();
}

void TMainForm::ListView1Changing(TObject*, vcl::TListItem* Item, vcl::TItemChange Change, bool&) {
  if (m_FillingLists || Change != vcl::ctState || Item == nullptr) return;
  m_RomCheckRow = Item->Index();
  m_RomCheckBefore = Item->Checked();
}

void TMainForm::ListView1Change(TObject*, vcl::TListItem* Item, vcl::TItemChange Change) {
  if (m_FillingLists || Change != vcl::ctState || Item == nullptr) return;
  if (g_CurrentLoadNode == nullptr || Item->Index() != m_RomCheckRow) return;
  const bool checked = Item->Checked();
  m_RomCheckRow = -1;
  if (checked == m_RomCheckBefore) return;
  m_RomCheckChanged = true;
  const int row = Item->Index();
  if (row < 0 || row >= KOLM_MAX_ROM_ENTRIES) return;
  const uint32_t kind = m_RomRowKinds[row];
  const DL_HANDLE handle = g_CurrentLoadNode->m_DlHandle;
  {
    CS_Sentry sentry(m_RomListLock);
    if (IsRomErrorKind(kind) || kind == ROM_ROW_NO_ENTRY) {
      // An image in error stays as the library has it.
    } else if (IsBootLoaderKind(kind)) {
      if (!g_UsbDownload || g_RomUsbFlag1) {
        if (!checked) {
          DL_Rom_SetEnableAttr(handle, static_cast<uint16_t>(row), 0);
        } else {
          for (int i = 0; i < ListView1->Items()->Count(); ++i) {
            if (IsBootLoaderKind(m_RomRowKinds[i])) {
              DL_Rom_SetEnableAttr(handle, static_cast<uint16_t>(i), 1);
            }
          }
        }
      } else if (kind == ROM_KIND_EXT_BOOTLOADER && g_RomUsbFlag2) {
        DL_Rom_SetEnableAttr(handle, static_cast<uint16_t>(row), checked ? 1 : 0);
      }
    } else {
      DL_Rom_SetEnableAttr(handle, static_cast<uint16_t>(row), checked ? 1 : 0);
    }
  }
  SyncRomListChecks();
}

void TMainForm::ListView1Click(TObject*) {
  if (m_RomCheckChanged) {
    m_RomCheckChanged = false;
    return;
  }
  ListView1_oldClick();
}

void TMainForm::ListView1DblClick(TObject* Sender) {
  // A double click on an image row is a click on it.
  ListView1Click(Sender);
}

void TMainForm::ListView1_oldClick() {
  vcl::TListItem* item = ListView1->Selected();
  if (item == nullptr || g_CurrentLoadNode == nullptr) return;
  const int row = item->Index();
  const DL_HANDLE handle = g_CurrentLoadNode->m_DlHandle;
  vcl::TOpenDialog dialog(this);
  dialog.SetTitle("Open Binary File ...");
  dialog.SetFilter("All files (*.*)|*.*");
  const AnsiString location = item->SubItems()->Count() > 3 ? item->SubItems()->Strings(3) : "";
  dialog.SetInitialDir(m_ScatterFolder.IsEmpty() ? FolderPart(location) : m_ScatterFolder);
  if (!dialog.Execute()) return;
  const AnsiString file = dialog.FileName();

  const int status = DL_Rom_Load(handle, static_cast<uint16_t>(row), file.c_str());
  if (status == S_KOLM_BUSY) {
    vcl::ShowMessage("Program is busy! It can not update settings right now.");
    return;
  }
  if (status == S_SCAT_REGIONS_OVERLAP) {
    vcl::ShowMessage("\"" + file + "\" is too large and causes regions to overlap!");
    return;
  }
  if (status != S_DONE) {
    vcl::ShowMessage("Failed to load file \"" + file + "\"!");
    return;
  }
  const AnsiString folder = FolderPart(file);
  if (!folder.IsEmpty()) m_ScatterFolder = folder;

  uint16_t count = 0;
  SecureInfo secure{};
  if (DL_GetCount(handle, &count) != S_DONE || count == 0) {
    vcl::ShowMessage("DL_GetCount_Ex() fail!");
  } else if (DL_GetSecureInfo(handle, &secure) == S_DONE && g_AutoLoadResByScat &&
             item->Caption().CompareIC("ROM") == 0) {
    // The main image names the other images of its load.
    if (secure.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD) {
      DL_AutoLoadRomImagesByFile(handle, file.c_str(), 3, 0);
    } else if (secure.m_rom_setting_version == SECURE_INFO_CONFIG_LOAD) {
      DL_AutoLoadRomImages(handle);
    } else {
      vcl::ShowMessage("Unknown ROM VERSION to auto load!");
      return;
    }
  }
  UpdateReadbackList();
  UpdateRomList(g_CurrentLoadNode);
}

void TMainForm::ListView1AdvancedCustomDrawItem(vcl::TListView* Sender, vcl::TListItem* Item,
                                                bool&) {
  if (Item == nullptr || Item->Data() == nullptr) return;
  const uint32_t kind = *static_cast<const uint32_t*>(Item->Data());
  vcl::TColor colour = vcl::clWindowText;
  if (IsRomErrorKind(kind) || kind == ROM_ROW_NO_ENTRY) {
    colour = vcl::clRed;
  } else if (g_UsbDownload && IsRomKindWithoutUsb(kind, g_RomUsbFlag1 != 0, g_RomUsbFlag2 != 0)) {
    colour = vcl::clGray;
  }
  Sender->Canvas()->Font.Color = colour;
}

void TMainForm::ListView1InfoTip(TObject*, vcl::TListItem* Item, AnsiString& InfoTip) {
  if (Item == nullptr || g_CurrentLoadNode == nullptr) return;
  const AnsiString tip =
      RomInfoTip(g_CurrentLoadNode->m_DlHandle, static_cast<uint16_t>(Item->Index()));
  if (!tip.IsEmpty()) InfoTip = tip;
}
