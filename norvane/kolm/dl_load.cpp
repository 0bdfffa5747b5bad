// Loads: parsing a scatter or config file into a load's entries and binding
// the image files to them.
#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/dl_entries.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "platform/norvane/kolm.h"

using kolm::Guard;

namespace {

std::string FolderOf(const std::string& path) {
  std::string native = kolm::NativePath(path);
  size_t slash = native.rfind('/');
  return slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
}

// Binds each entry the mask selects to its file in `folder`; an entry whose
// file fails is marked in error and disabled.
void AutoLoad(DlHandleObject* dl, const std::string& folder, uint32_t mask,
              const std::string& skip_path) {
  for (size_t i = 0; i < dl->entries.size(); ++i) {
    RomEntryState& e = dl->entries[i];
    if (e.region.file.empty()) continue;
    if (e.loaded ? (mask & 2) == 0 : (mask & 1) == 0) continue;
    if (!skip_path.empty() && e.loaded && e.bound_path == skip_path) continue;
    std::string path = kolm::ResolveBeside(folder, e.region.file);
    bool enable = e.in_error ? e.region.enable : e.enable;
    int status = kolm::BindFile(dl, i, path);
    if (status == S_DONE) {
      e.enable = enable;
    } else {
      kolm::MarkError(&e, status, path);
    }
    kolm::Log("auto-load [%s] \"%s\": %d", e.region.name.c_str(), path.c_str(), status);
  }
}

}  // namespace

int RomSetting_Load(const char* path, RomSetting* setting, uint32_t /*flags*/) {
  if (setting == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *setting = RomSetting{};
  std::string file = path != nullptr ? path : "";
  kolm::LoadFile load;
  kolm::ParseError error = kolm::ParseLoadFile(file, &load);
  kolm::CopyText(setting->m_path, file);
  kolm::Log("RomSetting_Load \"%s\": %d %s", file.c_str(), error.status, error.text.c_str());
  if (error.status != 0) {
    setting->m_error_line = error.line;
    kolm::CopyText(setting->m_error_text, error.text);
    return error.status;
  }
  setting->m_version = load.family;
  setting->m_entry_count = static_cast<uint32_t>(load.regions.size());
  setting->m_file_size = load.file_size;
  setting->m_content_hash = load.content_hash;
  return S_DONE;
}

int DL_CreateROMEntries(DL_HANDLE handle, const RomSetting* setting) {
  if (setting == nullptr || setting->m_version == ROM_SETTING_INVALID) {
    return S_KOLM_INVALID_ARGUMENTS;
  }
  {
    Guard g;
    if (g.busy()) return S_KOLM_BUSY;
    if (g.lib().Find(handle) == nullptr) return S_KOLM_INVALID_HANDLE;
  }
  std::string path = kolm::FieldText(setting->m_path, sizeof setting->m_path);
  kolm::LoadFile load;
  kolm::ParseError error = kolm::ParseLoadFile(path, &load);
  if (error.status == 0 &&
      (load.content_hash != setting->m_content_hash || load.file_size != setting->m_file_size)) {
    error.status = S_DL_FILE_CHANGED;  // the file changed since it was parsed
  }
  if (error.status == 0) error = kolm::CheckGeometry(&load);
  kolm::Log("DL_CreateROMEntries \"%s\": %d %s", path.c_str(), error.status, error.text.c_str());

  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  // A handle left without a load remembers why, for the download to say.
  dl->load_error = error.status;
  if (error.status != 0) return error.status;
  dl->entries.clear();
  for (const kolm::RegionEntry& r : load.regions) {
    RomEntryState e;
    e.region = r;
    e.enable = r.enable;
    dl->entries.push_back(std::move(e));
  }
  dl->load = std::move(load);
  dl->has_load = true;
  return S_DONE;
}

int DL_AutoLoadRomImages(DL_HANDLE handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  AutoLoad(dl, dl->load.folder, 3, "");
  return S_DONE;
}

int DL_AutoLoadRomImagesByFile(DL_HANDLE handle, const char* reference_path, uint32_t load_mask,
                               int reference_is_setting_file) {
  if (reference_path == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  AutoLoad(dl, FolderOf(reference_path), load_mask,
           reference_is_setting_file != 0 ? std::string() : std::string(reference_path));
  return S_DONE;
}

int DL_Rom_Load(DL_HANDLE handle, uint16_t index, const char* path) {
  if (path == nullptr || *path == '\0') return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (index >= dl->entries.size()) return S_KOLM_INVALID_ARGUMENTS;
  int status = kolm::BindFile(dl, index, path);
  kolm::Log("DL_Rom_Load %u \"%s\": %d", static_cast<unsigned>(index), path, status);
  return status;
}

int DL_Rom_UnloadAll(DL_HANDLE handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  for (RomEntryState& e : dl->entries) {
    e.loaded = false;
    e.in_error = false;
    e.bound_path.clear();
    e.stamp = kolm::FileStamp{};
    e.headers.clear();
    e.error_text.clear();
  }
  return S_DONE;
}

int DL_Rom_SetEnableAttr(DL_HANDLE handle, uint16_t index, int enable) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (index >= dl->entries.size()) return S_KOLM_INVALID_ARGUMENTS;
  dl->entries[index].enable = enable != 0;
  return S_DONE;
}

int DL_IsReady(DL_HANDLE handle, RomInfo* info, int check_files) {
  Guard g;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  for (size_t i = 0; i < dl->entries.size(); ++i) {
    const RomEntryState& e = dl->entries[i];
    if (!e.enable) continue;
    if (!e.loaded) {
      if (info != nullptr) kolm::FillRomInfo(*dl, i, info);
      return S_DL_FILE_NOT_LOADED;
    }
    if (check_files != 0 && !(kolm::StampOf(e.bound_path) == e.stamp)) {
      if (info != nullptr) kolm::FillRomInfo(*dl, i, info);
      return S_DL_FILE_CHANGED;
    }
  }
  return S_DONE;
}

int DL_SetPacketLength(DL_HANDLE handle, uint32_t length) {
  if (length < kMinPacketLength || length > kMaxPacketLength) {
    kolm::Log("packet length %u refused: it must be from %u to %u", length, kMinPacketLength,
              kMaxPacketLength);
    return S_KOLM_INVALID_ARGUMENTS;
  }
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  dl->packet_length = length;
  return S_DONE;
}

int DL_SetCompareProjectId(DL_HANDLE handle, int compare) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleObject* dl = g.lib().Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  dl->compare_project_id = compare != 0 ? 1 : 0;
  return S_DONE;
}

int Scatter_GetBootSetting(const char* path, ScatterBootSetting* setting, uint32_t /*flags*/) {
  if (setting == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *setting = ScatterBootSetting{};
  kolm::LoadFile load;
  kolm::ParseError error = kolm::ParseLoadFile(path != nullptr ? path : "", &load);
  if (error.status == 0) error = kolm::CheckGeometry(&load);
  if (error.status != 0) return error.status;
  setting->m_valid = 1;
  setting->m_storage_type = load.storage;
  for (const kolm::RegionEntry& r : load.regions) {
    if (setting->m_region_count >= KOLM_MAX_ROM_ENTRIES) break;
    ScatterBootRegion& out = setting->m_regions[setting->m_region_count++];
    out.m_begin_addr = r.begin_addr;
    out.m_length = r.max_length;
  }
  kolm::CopyText(setting->m_project_id, load.project_id);
  kolm::CopyText(setting->m_flash_name, load.flash_name);
  return S_DONE;
}
