// The data card's USB switch: the Pelvo library switches the phone between
// its normal USB function and download mode (PROTOCOL_ENGINEERING.md).

#include "norvane/handset/command_table.h"
#include "norvane/handset/extensions.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/engineering_protocol.h"

namespace handset {
namespace {

void Switch(Session& s, const wire::Message& m) {
  wire::PayloadReader r(m.payload);
  const uint32_t mode = r.U32();
  if (r.failed() || mode > 1) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  // The answer goes out first: a USB phone may leave the bus on the change.
  Extensions& ext = s.handset().extensions();
  s.Reply(m.command, wire::kDeviceOk, wire::PayloadWriter().U32(mode).Take());
  ext.SetUsbDownloadMode(mode == 1);
}

}  // namespace

void AddUsbSwitchCommands(CommandTable& t) {
  t.Add({wire::kCmdUsbSwitch, Mode::BootRom, "usb_switch", "usb_switch", Switch});
}

}  // namespace handset
