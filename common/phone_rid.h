#pragma once
// The RID of the phone the Zelto library is connected to, the way both
// roads ask for it: first whether the phone offers ZELTO_MISC_GetRID, then
// the RID itself. A phone without the function has no RID; a phone that
// offers it but does not answer (or answers a failure) is a failure, never
// taken for a phone without RID.

#include <cstdint>
#include <string>

struct PhoneRid {
  enum class Kind {
    Given,   // `text` holds the RID (not empty)
    None,    // the phone lacks the function, or answers an empty RID
    Failed,  // `status` holds the library's status of the failed call
  };
  Kind kind = Kind::None;
  std::string text;
  int status = 0;
};

// Asks the connected phone; `queryMs` and `readMs` are the time limits of
// the function query and of the read.
PhoneRid ReadPhoneRid(uint32_t queryMs, uint32_t readMs);
