#include "engine/library_entries.h"

const char* KolmStatusTextOf(int status) {
  if (!LibraryHas(&Kolm_StatusToString)) return "";
  const char* name = Kolm_StatusToString(status);
  return name != nullptr ? name : "";
}

const char* ZeltoStatusTextOf(int status) {
  if (!LibraryHas(&ZELTO_StatusToString)) return "";
  const char* name = ZELTO_StatusToString(status);
  return name != nullptr ? name : "";
}
