// Engineering mode: the phone's answers to the Zelto library
// (PROTOCOL_ENGINEERING.md). Entered from the boot ROM; its factory data
// are the files of FactoryStore.

#include <algorithm>

#include "norvane/handset/command_table.h"
#include "norvane/handset/extensions.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/engineering_protocol.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

Extensions& Ext(Session& s) {
  return s.handset().extensions();
}
bool Offers(Session& s, const char* function) {
  return s.handset().profile().Offers(function);
}

void Enter(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t usb = r.U32();
  const uint32_t count = r.U32();
  for (uint32_t i = 0; i < count && !r.failed(); ++i) r.U32();
  if (r.failed() || usb > 1 || count > 32) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (!Offers(s, usb ? "ZELTO_ConnectWithTargetUsb" : "ZELTO_ConnectWithTarget")) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
    return;
  }
  if (s.handset().profile().auth_required && !s.authenticated) {
    s.Reply(m.command, wire::kDeviceAuthRequired);
    return;
  }
  s.mode = Mode::Engineering;
  // The phone keeps the line's speed.
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().U32(0).Take());
}

void Query(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const std::string name = r.Text();
  if (r.failed() || name.empty()) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  s.Reply(m.command, Offers(s, name.c_str()) ? wire::kDeviceOk : wire::kDeviceFunctionNotOffered);
}

void GetRid(Session& s, const Message& m) {
  const std::string& rid = Ext(s).engineering().rid;
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().Blob(rid.data(), rid.size()).Take());
}

void ImeiLocations(Session& s, const Message& m) {
  const auto& places = Ext(s).engineering().imei_locations;
  PayloadWriter w;
  w.U16(static_cast<uint16_t>(places.size()));
  for (const ImeiLocation& p : places) w.Text(p.file).U32(p.offset).U32(p.length);
  s.Reply(m.command, wire::kDeviceOk, w.Take());
}

void ListFiles(Session& s, const Message& m) {
  const std::vector<FactoryFile> files = Ext(s).factory().List();
  PayloadWriter w;
  w.U16(static_cast<uint16_t>(std::min<size_t>(files.size(), 0xFFFF)));
  for (const FactoryFile& f : files) w.Text(f.name).U32(f.size).U32(f.crc);
  s.Reply(m.command, wire::kDeviceOk, w.Take());
}

void ReadFile(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const std::string name = r.Text();
  const uint32_t offset = r.U32();
  const uint32_t length = r.U32();
  if (r.failed() || length > wire::kEngChunk) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  std::vector<uint8_t> bytes;
  if (!Ext(s).factory().Read(name, offset, length, &bytes)) {
    s.Reply(m.command, wire::kDeviceNoSuchFile);
    return;
  }
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().Blob(bytes.data(), bytes.size()).Take());
}

void WriteFile(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t area = r.U32();
  const std::string name = r.Text();
  const uint32_t total = r.U32();
  const uint32_t offset = r.U32();
  const std::vector<uint8_t> chunk = r.Blob();
  const bool upload = area == static_cast<uint32_t>(wire::EngArea::Upload);
  if (r.failed() || (area != static_cast<uint32_t>(wire::EngArea::FactoryData) && !upload) ||
      !FactoryStore::ValidName(name)) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (!Offers(s, upload ? "ZELTO_UploadFiles" : "ZELTO_RestoreCalibration")) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
    return;
  }
  s.Reply(m.command, Ext(s).factory().WriteChunk(upload, name, total, offset, chunk)
                         ? wire::kDeviceOk
                         : wire::kDeviceStorageIo);
}

void ResetFactory(Session& s, const Message& m) {
  const bool done = Ext(s).factory().ResetToFactoryDefault(
      [&s](size_t n, size_t total) { s.Progress(n, total); });
  s.Reply(m.command, done ? wire::kDeviceOk : wire::kDeviceStorageIo);
}

void GetIds(Session& s, const Message& m) {
  const EngineeringProfile& p = Ext(s).engineering();
  PayloadWriter w;
  w.U16(static_cast<uint16_t>(p.imei_locations.size()));
  for (size_t i = 0; i < p.imei_locations.size(); ++i) {
    const ImeiLocation& place = p.imei_locations[i];
    std::vector<uint8_t> bytes;
    std::string value;
    if (Ext(s).factory().Read(place.file, place.offset, place.length, &bytes)) {
      for (uint8_t b : bytes) {
        if (b == 0) break;
        value.push_back(static_cast<char>(b));
      }
    }
    w.Text(i < p.imei_names.size() ? p.imei_names[i] : "").Text(value);
  }
  w.Text(p.mac).Text(p.mac_message);
  s.Reply(m.command, wire::kDeviceOk, w.Take());
}

void UsbAfterBackup(Session& s, const Message& m) {
  s.Reply(m.command, wire::kDeviceOk);
}

void Watchdog(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t ms = r.U32();
  if (r.failed() || ms == 0 || ms > 60000) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  // The phone restarts once engineering mode ends.
  s.reset_requested = true;
  s.Reply(m.command, wire::kDeviceOk);
}

void Leave(Session& s, const Message& m) {
  s.Reply(m.command, wire::kDeviceOk);
  s.disconnected = true;
}

}  // namespace

void AddEngineeringCommands(CommandTable& t) {
  t.Add({wire::kCmdEngEnter, Mode::BootRom, "eng_enter", "", Enter});
  t.Add({wire::kCmdEngQuery, Mode::Engineering, "eng_query", "", Query});
  t.Add({wire::kCmdEngGetRid, Mode::Engineering, "eng_get_rid", "ZELTO_MISC_GetRID", GetRid});
  t.Add({wire::kCmdEngImeiLocations, Mode::Engineering, "eng_imei_locations",
         "ZELTO_MISC_GetIMEILocation", ImeiLocations});
  t.Add({wire::kCmdEngListFiles, Mode::Engineering, "eng_list_files", "", ListFiles});
  t.Add({wire::kCmdEngReadFile, Mode::Engineering, "eng_read_file", "ZELTO_BackupCalibration",
         ReadFile});
  t.Add({wire::kCmdEngWriteFile, Mode::Engineering, "eng_write_file", "", WriteFile});
  t.Add({wire::kCmdEngResetFactory, Mode::Engineering, "eng_reset_factory",
         "ZELTO_ResetToFactoryDefault", ResetFactory});
  t.Add({wire::kCmdEngGetIds, Mode::Engineering, "eng_get_ids", "ZELTO_UploadFiles", GetIds});
  t.Add({wire::kCmdEngUsbAfterBackup, Mode::Engineering, "eng_usb_after_backup",
         "ZELTO_UsbAfterBackup", UsbAfterBackup});
  t.Add(
      {wire::kCmdEngWatchdog, Mode::Engineering, "eng_watchdog", "ZELTO_EnableWatchdog", Watchdog});
  t.Add({wire::kCmdEngLeave, Mode::Engineering, "eng_leave", "", Leave});
}

}  // namespace handset
