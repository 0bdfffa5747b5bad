#include "norvane/kolm/dl_entries.h"

#include "norvane/kolm/files/text.h"

namespace kolm {

uint64_t RoomOf(const DlHandleObject& dl, size_t index) {
  const RegionEntry& r = dl.entries[index].region;
  if (r.max_length != 0) return r.max_length;
  if (index + 1 < dl.entries.size()) {
    return uint64_t{dl.entries[index + 1].region.begin_addr} - r.begin_addr;
  }
  return 0x100000000ull - r.begin_addr;
}

int BindFile(DlHandleObject* dl, size_t index, const std::string& path) {
  RomEntryState& entry = dl->entries[index];
  FileStamp stamp = StampOf(path);
  if (!stamp.exists) return S_KOLM_FILE_OPEN_FAIL;
  if (stamp.size > RoomOf(*dl, index)) return S_SCAT_REGIONS_OVERLAP;
  std::vector<BinHeaderInfo> headers;
  uint32_t kind = entry.region.kind;
  if (kind == ROM_KIND_SINGLE_HEADER || kind == ROM_KIND_HEADER_LIST) {
    int status = ReadImageHeaders(path, &headers);
    if (status != S_DONE) return status;
    if (kind == ROM_KIND_SINGLE_HEADER && headers.size() != 1) return S_OMBRA_HEADER_NOT_FOUND;
  }
  entry.bound_path = path;
  entry.stamp = stamp;
  entry.loaded = true;
  entry.in_error = false;
  entry.error_reason = 0;
  entry.error_text.clear();
  entry.headers = std::move(headers);
  return S_DONE;
}

void MarkError(RomEntryState* entry, int status, const std::string& path) {
  entry->loaded = false;
  entry->bound_path = path;
  entry->stamp = FileStamp{};
  entry->headers.clear();
  entry->enable = false;
  entry->in_error = true;
  switch (status) {
    case S_KOLM_FILE_OPEN_FAIL:
      entry->error_reason = ROM_ERROR_FILE_MISSING;
      entry->error_text = "file not found: " + path;
      break;
    case S_SCAT_REGIONS_OVERLAP:
      entry->error_reason = ROM_ERROR_TOO_LARGE;
      entry->error_text = "file too large for its region: " + path;
      break;
    case S_OMBRA_HEADER_NOT_FOUND:
      entry->error_reason = ROM_ERROR_BAD_HEADER;
      entry->error_text = "no valid bin header: " + path;
      break;
    default:
      entry->error_reason = ROM_ERROR_FILE_UNREADABLE;
      entry->error_text = Format("cannot load (%d): %s", status, path.c_str());
      break;
  }
}

void FillRomInfo(const DlHandleObject& dl, size_t index, RomInfo* info) {
  *info = RomInfo{};
  const RomEntryState& e = dl.entries[index];
  info->m_index = static_cast<uint16_t>(index);
  info->m_enable = e.enable ? 1 : 0;
  info->m_rom_kind = e.in_error ? ROM_KIND_ERROR_FIRST + e.error_reason : e.region.kind;
  CopyText(info->m_name, e.region.name);
  CopyText(info->m_filepath, e.bound_path);
  info->m_region_addr = e.region.region_addr;
  info->m_region_addr_is_relative = e.region.region_is_relative ? 1 : 0;
  info->m_begin_addr = e.region.begin_addr;
  uint64_t end = e.loaded && e.stamp.size > 0 ? uint64_t{e.region.begin_addr} + e.stamp.size - 1
                                              : e.region.begin_addr;
  info->m_end_addr = static_cast<uint32_t>(end > 0xFFFFFFFFull ? 0xFFFFFFFFull : end);
  info->m_max_length = e.region.max_length;
  info->m_file_size = e.loaded ? e.stamp.size : 0;
  info->m_loaded = e.loaded ? 1 : 0;
  CopyText(info->m_error_text, e.error_text);
}

}  // namespace kolm
