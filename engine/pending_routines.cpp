// Routines that this build does not carry yet: the memory test, the
// engineering-mode flows and the GPS firmware wrapper. The dispatch calls
// them at their places; each fails with a message that says so.
#include "engine/tboot.h"

namespace {

int NotAvailable(tboot_1& worker, const char* what) {
  worker.m_Message = AnsiString(what) + " is not available in this build.";
  return -1;
}

}  // namespace

int tboot_1::MemoryTest() {
  return NotAvailable(*this, "The memory test");
}

int tboot_1::GPSDownload() {
  return NotAvailable(*this, "The GPS firmware download");
}

int tboot_1::GPSReadback() {
  return NotAvailable(*this, "The GPS firmware readback");
}

int tboot_1::EnterZeltoBackup(bool&, bool&, AnsiString&) {
  return NotAvailable(*this, "The factory-data backup");
}

int tboot_1::EnterZeltoRestore(bool&, bool&, AnsiString&) {
  return NotAvailable(*this, "The factory-data restore");
}

int tboot_1::EnterZeltoUpload() {
  return NotAvailable(*this, "The upload in engineering mode");
}

int tboot_1::EnterZeltoResetFactoryDefault() {
  return NotAvailable(*this, "The reset to factory default");
}
