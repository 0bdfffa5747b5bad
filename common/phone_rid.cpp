#include "common/phone_rid.h"

#include <cstring>

#include "platform/norvane/zelto.h"

PhoneRid ReadPhoneRid(uint32_t queryMs, uint32_t readMs) {
  PhoneRid rid;
  const int query = ZELTO_QueryTargetFunction(queryMs, "ZELTO_MISC_GetRID");
  if (query == ZELTO_FUNCTION_NOT_SUPPORTED) return rid;
  if (query != ZELTO_OK) {
    rid.kind = PhoneRid::Kind::Failed;
    rid.status = query;
    return rid;
  }
  // Room for the longest RID and its end; the library writes no further.
  char buffer[50] = {};
  const int read = ZELTO_MISC_GetRID(readMs, buffer, ZELTO_MAX_RID_LENGTH);
  if (read != ZELTO_OK) {
    rid.kind = PhoneRid::Kind::Failed;
    rid.status = read;
    return rid;
  }
  rid.text.assign(buffer, strnlen(buffer, sizeof buffer));
  if (!rid.text.empty()) rid.kind = PhoneRid::Kind::Given;
  return rid;
}
