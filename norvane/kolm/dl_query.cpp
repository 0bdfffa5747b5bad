// What a load tells about itself: entries, summary, names, headers, and the
// configuration-file family's views.
#include "norvane/kolm/dl_entries.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "platform/norvane/kolm.h"

using kolm::Guard;

namespace {

// The indices of a config load's images apart from its boot loader.
std::vector<size_t> ExIndices(const DlHandleObject& dl) {
  std::vector<size_t> out;
  for (size_t i = 0; i < dl.entries.size(); ++i) {
    if (!dl.entries[i].region.is_bootloader) out.push_back(i);
  }
  return out;
}

int FindBootloader(const DlHandleObject& dl) {
  for (size_t i = 0; i < dl.entries.size(); ++i) {
    if (dl.entries[i].region.is_bootloader) return static_cast<int>(i);
  }
  return -1;
}

int CopyLoadText(DL_HANDLE handle, char* out, uint32_t size, std::string kolm::LoadFile::*field,
                 int status_when_empty) {
  if (out == nullptr || size == 0) return S_KOLM_INVALID_ARGUMENTS;
  out[0] = '\0';
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  const std::string& text = dl->load.*field;
  kolm::CopyText(out, size, text);
  return text.empty() ? status_when_empty : S_DONE;
}

}  // namespace

int DL_Rom_GetInfo(DL_HANDLE handle, uint16_t index, RomInfo* info) {
  if (info == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (index >= dl->entries.size()) return S_KOLM_INVALID_ARGUMENTS;
  kolm::FillRomInfo(*dl, index, info);
  return S_DONE;
}

int DL_Rom_GetInfoAll(DL_HANDLE handle, RomInfo* infos, uint16_t capacity) {
  if (infos == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  for (size_t i = 0; i < dl->entries.size() && i < capacity; ++i) {
    kolm::FillRomInfo(*dl, i, &infos[i]);
  }
  return S_DONE;
}

int DL_GetCount(DL_HANDLE handle, uint16_t* count) {
  if (count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *count = 0;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  *count = static_cast<uint16_t>(dl->entries.size());
  return S_DONE;
}

int DL_GetSecureInfo(DL_HANDLE handle, SecureInfo* info) {
  if (info == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *info = SecureInfo{};
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  const kolm::LoadFile& f = dl->load;
  info->m_rom_setting_version =
      f.family == ROM_SETTING_CONFIG_FILE ? SECURE_INFO_CONFIG_LOAD : SECURE_INFO_SCATTER_LOAD;
  info->m_storage_type = f.storage;
  info->m_param_files_needed = f.param_files_needed;
  info->m_cust_para_allowed = f.cust_para_allowed;
  info->m_load_usb_support = f.usb_support;
  info->m_usb_dl_flag1 = f.usb_flag1;
  info->m_usb_dl_flag2 = f.usb_flag2;
  return S_DONE;
}

int DL_GetProjectId(DL_HANDLE handle, char* project_id, uint32_t size) {
  return CopyLoadText(handle, project_id, size, &kolm::LoadFile::project_id, S_DONE);
}

int DL_GetFlashName(DL_HANDLE handle, char* flash_name, uint32_t size) {
  return CopyLoadText(handle, flash_name, size, &kolm::LoadFile::flash_name, S_DONE);
}

int DL_GetFlashId(DL_HANDLE handle, char* flash_id, uint32_t size) {
  // A load without a flash id cannot tell one: the caller falls back to the name.
  return CopyLoadText(handle, flash_id, size, &kolm::LoadFile::flash_id,
                      S_DL_COMBO_MEMORY_INFO_INVALID);
}

int DL_GetLoadLabel(DL_HANDLE handle, char* label, uint32_t size) {
  return CopyLoadText(handle, label, size, &kolm::LoadFile::load_label, S_DONE);
}

int DL_IsEncrypted(DL_HANDLE handle) {
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  return dl != nullptr && dl->has_load && dl->load.encrypted != 0 ? 1 : 0;
}

int DL_Rom_GetBinHeaderInfo(DL_HANDLE handle, uint16_t index, BinHeaderInfo* info) {
  if (info == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *info = BinHeaderInfo{};
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (index >= dl->entries.size()) return S_KOLM_INVALID_ARGUMENTS;
  const RomEntryState& e = dl->entries[index];
  if (!e.loaded || e.headers.empty()) return S_OMBRA_HEADER_NOT_FOUND;
  *info = e.headers.front();
  return S_DONE;
}

int DL_GetBinHeaderInfoAll(DL_HANDLE handle, BinHeaderInfoList* list) {
  if (list == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *list = BinHeaderInfoList{};
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  for (const RomEntryState& e : dl->entries) {
    if (!e.loaded || e.region.kind != ROM_KIND_HEADER_LIST) continue;
    for (const BinHeaderInfo& h : e.headers) {
      if (list->m_count >= KOLM_MAX_BIN_HEADERS) break;
      list->m_headers[list->m_count++] = h;
    }
  }
  return list->m_count > 0 ? S_DONE : S_OMBRA_HEADER_NOT_FOUND;
}

int DL_GetConnectWord(DL_HANDLE handle, uint32_t* connect_word) {
  if (connect_word == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *connect_word = 0;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  *connect_word = dl->load.connect_word;
  return S_DONE;
}

int DL_GetEmiSetting(DL_HANDLE handle, EmiSetting* emi) {
  if (emi == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *emi = EmiSetting{};
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (!dl->load.has_emi) return S_RAM_NO_EMI_SETTING;
  *emi = dl->load.emi;
  return S_DONE;
}

// --------------------------------------------------- configuration loads

int DL_GetCount_Ex(DL_HANDLE handle, uint16_t* count) {
  if (count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *count = 0;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (dl->load.family != ROM_SETTING_CONFIG_FILE) return S_KOLM_UNSUPPORTED_OPERATION;
  *count = static_cast<uint16_t>(ExIndices(*dl).size());
  return S_DONE;
}

int DL_Rom_GetInfoAll_Ex(DL_HANDLE handle, RomInfoEx* infos, uint16_t capacity) {
  if (infos == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (dl->load.family != ROM_SETTING_CONFIG_FILE) return S_KOLM_UNSUPPORTED_OPERATION;
  std::vector<size_t> indices = ExIndices(*dl);
  for (size_t k = 0; k < indices.size() && k < capacity; ++k) {
    RomInfo full;
    kolm::FillRomInfo(*dl, indices[k], &full);
    RomInfoEx& out = infos[k];
    out = RomInfoEx{};
    kolm::CopyText(out.m_name, full.m_name);
    out.m_index = static_cast<uint16_t>(k);
    out.m_enable = full.m_enable;
    out.m_begin_addr = full.m_begin_addr;
    out.m_end_addr = full.m_end_addr;
    kolm::CopyText(out.m_filepath, full.m_filepath);
  }
  return S_DONE;
}

int DL_Rom_SetEnableAttr_Ex(DL_HANDLE handle, uint16_t index, int enable) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (dl->load.family != ROM_SETTING_CONFIG_FILE) return S_KOLM_UNSUPPORTED_OPERATION;
  std::vector<size_t> indices = ExIndices(*dl);
  if (index >= indices.size()) return S_KOLM_INVALID_ARGUMENTS;
  dl->entries[indices[index]].enable = enable != 0;
  return S_DONE;
}

int DL_BL_GetInfo(DL_HANDLE handle, uint32_t* flags) {
  if (flags == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *flags = 0;
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (FindBootloader(*dl) >= 0) *flags |= DL_BL_FLAG_PRESENT;
  return S_DONE;
}

int DL_BL_SetEnableAttr(DL_HANDLE handle, int enable) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  int index = FindBootloader(*dl);
  if (index < 0) return S_BL_IMAGE_INFO_INVALID;
  dl->entries[static_cast<size_t>(index)].enable = enable != 0;
  return S_DONE;
}
