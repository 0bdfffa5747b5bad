#include "engine/status_text.h"

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"

const char* KolmStatusTextOf(int status) {
  const char* name = Kolm_StatusToString(status);
  return name != nullptr ? name : "";
}

const char* ZeltoStatusTextOf(int status) {
  const char* name = ZELTO_StatusToString(status);
  return name != nullptr ? name : "";
}
