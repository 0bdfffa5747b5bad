#pragma once
// Image entries of a load: binding a file to an entry, entries in error,
// and the information records made from them.

#include <string>

#include "norvane/kolm/library.h"

namespace kolm {

// Bytes an entry's image may take: its max_length, else up to the next
// region, else up to the end of the address space.
uint64_t RoomOf(const DlHandleObject& dl, size_t index);

// Binds `path` to entry `index`: the file must exist, fit the region and,
// for the header kinds, carry valid bin headers. Status 0, or the reason.
// On failure the entry is left as it was.
int BindFile(DlHandleObject* dl, size_t index, const std::string& path);

// Marks an entry in error after an automatic load failed with `status`.
void MarkError(RomEntryState* entry, int status, const std::string& path);

void FillRomInfo(const DlHandleObject& dl, size_t index, RomInfo* info);

}  // namespace kolm
