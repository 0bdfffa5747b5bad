// Routines that this build does not carry yet: the GPS firmware
// wrapper. The dispatch calls
// them at their places; each fails with a message that says so.
#include "engine/tboot.h"

namespace {

int NotAvailable(tboot_1& worker, const char* what) {
  worker.m_Message = AnsiString(what) + " is not available in this build.";
  return -1;
}

}  // namespace

int tboot_1::GPSDownload() {
  return NotAvailable(*this, "The GPS firmware download");
}

int tboot_1::GPSReadback() {
  return NotAvailable(*this, "The GPS firmware readback");
}
