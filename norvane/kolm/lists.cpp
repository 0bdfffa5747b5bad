// The Multi-Load list of loads and the readback list.
#include <algorithm>

#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "platform/norvane/kolm.h"

using kolm::Guard;

namespace {

// 0, or the status that says `candidate` duplicates `other`: in
// multi-memory mode the same project and flash id (5033), else the same
// project (5034).
int DuplicateStatus(const DlHandleObject& candidate, const DlHandleObject& other,
                    bool multi_memory) {
  if (candidate.load.project_id != other.load.project_id) return S_DONE;
  if (multi_memory) {
    return candidate.load.flash_id == other.load.flash_id ? S_DL_LIST_SAME_FLASH_ID : S_DONE;
  }
  return S_DL_LIST_SAME_BB_CHIP_VERSION;
}

int CheckAgainst(kolm::Library& lib, const DlHandleListObject& list, DL_HANDLE skip,
                 const DlHandleObject& candidate) {
  for (DL_HANDLE other : list.loads) {
    if (other == skip) continue;
    const DlHandleObject* o = lib.Find(other);
    if (o == nullptr || o == &candidate) continue;
    int status = DuplicateStatus(candidate, *o, lib.multi_memory);
    if (status != S_DONE) return status;
  }
  return S_DONE;
}

RbEntryState* FindEntry(RbHandleObject* rb, uint16_t index) {
  return rb != nullptr && index < rb->entries.size() ? &rb->entries[index] : nullptr;
}

void FillEntry(const RbEntryState& e, ReadbackEntry* out) {
  *out = ReadbackEntry{};
  kolm::CopyText(out->m_filename, e.file);
  out->m_readback_addr = e.addr;
  out->m_readback_len = e.length;
  out->m_enable = e.enable ? 1 : 0;
  out->m_read_flag = static_cast<NAND_READ_FLAG>(e.read_flag);
}

template <class Change>
int ChangeEntry(RB_HANDLE handle, uint16_t index, Change change) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  RbEntryState* e = FindEntry(rb, index);
  if (e == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  return change(e);
}

}  // namespace

int DLList_Add(DL_HANDLE_LIST list, DL_HANDLE handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleListObject* l = g.lib().Find(list);
  DlHandleObject* dl = g.lib().Find(handle);
  if (l == nullptr || dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  if (std::find(l->loads.begin(), l->loads.end(), handle) != l->loads.end()) {
    return S_KOLM_INVALID_ARGUMENTS;
  }
  int status = CheckAgainst(g.lib(), *l, nullptr, *dl);
  if (status != S_DONE) return status;
  l->loads.push_back(handle);
  return S_DONE;
}

int DLList_Remove(DL_HANDLE_LIST list, DL_HANDLE handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DlHandleListObject* l = g.lib().Find(list);
  if (l == nullptr) return S_KOLM_INVALID_HANDLE;
  auto it = std::find(l->loads.begin(), l->loads.end(), handle);
  if (it == l->loads.end()) return S_KOLM_INVALID_ARGUMENTS;
  l->loads.erase(it);
  return S_DONE;
}

int DLList_CheckDuplicate(DL_HANDLE_LIST list, DL_HANDLE old_handle, DL_HANDLE new_handle) {
  Guard g;
  DlHandleListObject* l = g.lib().Find(list);
  DlHandleObject* dl = g.lib().Find(new_handle);
  if (l == nullptr || dl == nullptr) return S_KOLM_INVALID_HANDLE;
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  return CheckAgainst(g.lib(), *l, old_handle, *dl);
}

int DLList_GetCount(DL_HANDLE_LIST list, uint16_t* count) {
  if (count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *count = 0;
  Guard g;
  DlHandleListObject* l = g.lib().Find(list);
  if (l == nullptr) return S_KOLM_INVALID_HANDLE;
  *count = static_cast<uint16_t>(l->loads.size());
  return S_DONE;
}

int Kolm_SetMultiMemoryMode(int on) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  g.lib().multi_memory = on != 0;
  return S_DONE;
}

// ------------------------------------------------------------- readback

int RB_Append(RB_HANDLE handle, const char* file, uint32_t addr, uint32_t length) {
  if (file == nullptr || *file == '\0') return S_FILE_NAME_INVALID;
  if (std::string(file).size() >= sizeof(ReadbackEntry::m_filename)) return S_FILE_NAME_TOO_LONG;
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  if (rb->entries.size() >= 0xFFFF) return S_KOLM_INVALID_ARGUMENTS;
  RbEntryState e;
  e.file = file;
  e.addr = addr;
  e.length = length;
  rb->entries.push_back(e);
  return S_DONE;
}

int RB_Delete(RB_HANDLE handle, uint16_t index) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  if (index >= rb->entries.size()) return S_KOLM_INVALID_ARGUMENTS;
  rb->entries.erase(rb->entries.begin() + index);
  return S_DONE;
}

int RB_GetCount(RB_HANDLE handle, uint16_t* count) {
  if (count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *count = 0;
  Guard g;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  *count = static_cast<uint16_t>(rb->entries.size());
  return S_DONE;
}

int RB_GetInfo(RB_HANDLE handle, uint16_t index, ReadbackEntry* entry) {
  if (entry == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  RbEntryState* e = FindEntry(rb, index);
  if (e == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  FillEntry(*e, entry);
  return S_DONE;
}

int RB_GetInfoAll(RB_HANDLE handle, ReadbackEntry* entries, uint16_t capacity) {
  if (entries == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  for (size_t i = 0; i < rb->entries.size() && i < capacity; ++i) {
    FillEntry(rb->entries[i], &entries[i]);
  }
  return S_DONE;
}

int RB_SetEnableAttr(RB_HANDLE handle, uint16_t index, int enable) {
  return ChangeEntry(handle, index, [&](RbEntryState* e) {
    e->enable = enable != 0;
    return S_DONE;
  });
}

int RB_SetReadbackFlag(RB_HANDLE handle, uint16_t index, uint32_t flag) {
  return ChangeEntry(handle, index, [&](RbEntryState* e) {
    e->read_flag = flag;
    return S_DONE;
  });
}

int RB_SetReadbackAddr(RB_HANDLE handle, uint16_t index, uint32_t addr) {
  return ChangeEntry(handle, index, [&](RbEntryState* e) {
    e->addr = addr;
    return S_DONE;
  });
}

int RB_SetReadbackLength(RB_HANDLE handle, uint16_t index, uint32_t length) {
  return ChangeEntry(handle, index, [&](RbEntryState* e) {
    e->length = length;
    return S_DONE;
  });
}

int RB_SetFilepath(RB_HANDLE handle, uint16_t index, const char* file) {
  if (file == nullptr || *file == '\0') return S_FILE_NAME_INVALID;
  if (std::string(file).size() >= sizeof(ReadbackEntry::m_filename)) return S_FILE_NAME_TOO_LONG;
  return ChangeEntry(handle, index, [&](RbEntryState* e) {
    e->file = file;
    return S_DONE;
  });
}

int RB_SetPacketLength(RB_HANDLE handle, uint32_t length) {
  if (length < kMinPacketLength || length > kMaxPacketLength) {
    kolm::Log("packet length %u refused: it must be from %u to %u", length, kMinPacketLength,
              kMaxPacketLength);
    return S_KOLM_INVALID_ARGUMENTS;
  }
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  RbHandleObject* rb = g.lib().Find(handle);
  if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
  rb->packet_length = length;
  return S_DONE;
}
