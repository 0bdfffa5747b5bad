// The GPS chip behind the phone: powered on from the boot ROM, it takes its
// own DA and then erases, writes and reads its own flash
// (PROTOCOL_ENGINEERING.md).

#include "norvane/handset/command_table.h"
#include "norvane/handset/extensions.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/crc.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/engineering_protocol.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

constexpr uint32_t kLargestGpsDa = 1u << 20;

GpsChip& Chip(Session& s) {
  return s.handset().extensions().gps();
}

void Open(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t power_on = r.U32();
  const uint32_t chip_type = r.U32();
  const GpsProfile& p = s.handset().extensions().gps_profile();
  if (r.failed() || power_on != 1) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (!p.present || (chip_type != 0 && chip_type != p.chip_id)) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
    return;
  }
  GpsChip& chip = Chip(s);
  chip.open = true;
  chip.da_running = false;
  chip.da.clear();
  s.Reply(m.command, wire::kDeviceOk,
          PayloadWriter().U32(p.chip_id).U32(p.flash_size).Text(p.chip_name).Take());
}

void DaUpload(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t start = r.U32();
  const uint32_t length = r.U32();
  const uint32_t crc = r.U32();
  const std::vector<uint8_t> chunk = r.Blob();
  const uint32_t offset = r.U32();
  (void)start;
  GpsChip& chip = Chip(s);
  if (r.failed() || length == 0 || length > kLargestGpsDa) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (!chip.open) {
    s.Reply(m.command, wire::kDeviceWrongMode);
    return;
  }
  if (offset == 0) {
    chip.da.clear();
    chip.da_length = length;
    chip.da_crc = crc;
  }
  if (offset != chip.da.size() || length != chip.da_length || crc != chip.da_crc ||
      uint64_t{offset} + chunk.size() > length) {
    chip.da.clear();
    s.Reply(m.command, wire::kDeviceDaUploadFailed);
    return;
  }
  chip.da.insert(chip.da.end(), chunk.begin(), chunk.end());
  if (chip.da.size() == length) {
    const uint32_t got = wire::Crc32(chip.da.data(), length);
    chip.da.clear();
    if (got != crc) {
      s.Reply(m.command, wire::kDeviceDaUploadFailed);
      return;
    }
    chip.da_running = true;
    s.mode = Mode::Gps;
  }
  s.Reply(m.command, wire::kDeviceOk);
}

void Erase(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  const uint32_t length = r.U32();
  FlashModel& flash = Chip(s).flash;
  uint64_t begin = 0, end = 0;
  if (r.failed() || length == 0 || !flash.Contains(address, length)) {
    s.Reply(m.command, wire::kDeviceBadEraseAddress);
    return;
  }
  flash.BlockSpan(address, length, &begin, &end);
  s.Reply(m.command, flash.EraseAligned(begin, end - begin) && flash.Sync()
                         ? wire::kDeviceOk
                         : wire::kDeviceStorageIo);
}

void Write(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  const std::vector<uint8_t> chunk = r.Blob();
  FlashModel& flash = Chip(s).flash;
  if (r.failed() || chunk.empty() || chunk.size() > wire::kGpsChunk ||
      !flash.Contains(address, chunk.size())) {
    s.Reply(m.command, wire::kDeviceBadProgramAddress);
    return;
  }
  bool differs = false;
  if (!flash.Program(address, chunk.data(), chunk.size(), &differs)) {
    s.Reply(m.command, wire::kDeviceStorageIo);
    return;
  }
  s.Reply(m.command, differs ? wire::kDeviceNorProgramFailed : wire::kDeviceOk);
}

void Read(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  const uint32_t length = r.U32();
  FlashModel& flash = Chip(s).flash;
  if (r.failed() || length == 0 || length > wire::kGpsChunk || !flash.Contains(address, length)) {
    s.Reply(m.command, wire::kDeviceBadReadAddress);
    return;
  }
  std::vector<uint8_t> bytes(length);
  if (!flash.Read(address, bytes.data(), bytes.size())) {
    s.Reply(m.command, wire::kDeviceStorageIo);
    return;
  }
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().Blob(bytes.data(), bytes.size()).Take());
}

void Close(Session& s, const Message& m) {
  GpsChip& chip = Chip(s);
  chip.open = false;
  chip.da_running = false;
  chip.flash.Sync();
  s.mode = Mode::BootRom;
  s.Reply(m.command, wire::kDeviceOk);
}

}  // namespace

void AddGpsChipCommands(CommandTable& t) {
  t.Add({wire::kCmdGpsOpen, Mode::BootRom, "gps_open", "gps", Open});
  t.Add({wire::kCmdGpsDaUpload, Mode::BootRom, "gps_da_upload", "gps", DaUpload});
  t.Add({wire::kCmdGpsErase, Mode::Gps, "gps_erase", "gps", Erase});
  t.Add({wire::kCmdGpsWrite, Mode::Gps, "gps_write", "gps", Write});
  t.Add({wire::kCmdGpsRead, Mode::Gps, "gps_read", "gps", Read});
  t.Add({wire::kCmdGpsClose, Mode::Gps, "gps_close", "gps", Close});
}

}  // namespace handset
