// The download agent's flash commands: report, erase, write, read, format,
// enable boot and disconnect.

#include <algorithm>

#include "norvane/handset/command_table.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/records_codec.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

constexpr uint64_t kProgressStep = 1u << 20;  // erase progress and abort checks
constexpr uint64_t kSyncStep = 16u << 20;     // flash flushes during a long write

bool IsNor(const Profile& p) {
  return p.storage == wire::StorageKind::Nor;
}

void DaReport(Session& s, const Message& m) {
  Handset& h = s.handset();
  const Profile& p = h.profile();
  wire::DaReport r;
  r.storage = p.storage;
  r.flash_id = p.flash_id;
  r.flash_name = p.flash_name;
  r.flash_size = p.flash_size;
  r.page_size = p.page_size;
  r.block_size = p.block_size;
  const wire::FlashInfo found{0, static_cast<uint16_t>(p.flash_id), p.flash_size, p.flash_name};
  const wire::FlashInfo none{IsNor(p) ? wire::kDeviceNoNandFlash : wire::kDeviceNoNorFlash, 0, 0,
                             ""};
  r.nor = IsNor(p) ? found : none;
  r.nand = IsNor(p) ? none : found;
  r.int_sram_status = p.int_sram_status;
  r.int_sram_size = p.int_sram_status == 0 ? p.int_sram_size : 0;
  r.ext_ram = s.ext_ram;
  r.otp_size = p.otp_size;
  r.otp_locked = h.params().otp_locked();
  r.sec_ro_size = p.sec_ro_size;
  r.cust_para_size = p.cust_para_size;
  r.sec_setting = h.params().security();
  r.boot_enabled = h.params().boot_enabled();
  r.bad_block_count = static_cast<uint32_t>(p.bad_blocks.size());
  r.da_version = s.da_version;
  r.functions = p.functions;
  PayloadWriter w;
  wire::Encode(r, w);
  s.Reply(m.command, wire::kDeviceOk, w.bytes());
}

// Erases the blocks of [begin, end) with progress; a status. With `sync`
// the flash file is flushed to disk before the answer.
uint32_t EraseBlocks(Session& s, uint64_t begin, uint64_t end, bool validate, bool sync = true) {
  Handset& h = s.handset();
  const Profile& p = h.profile();
  const uint64_t total = end - begin;
  for (uint64_t at = begin; at < end;) {
    const uint64_t n = std::min(kProgressStep, end - at);
    if (!h.flash().EraseAligned(at, n)) return wire::kDeviceNorEraseFailed;
    at += n;
    s.Progress(at - begin, total);
    if (s.AbortRequested()) return wire::kDeviceAborted;
    if (!s.alive()) return wire::kDeviceAborted;
  }
  if (validate) {
    uint64_t bad = 0;
    if (!h.flash().IsErased(begin, total, &bad)) {
      return IsNor(p) ? wire::kDeviceNorEraseUnstable : wire::kDeviceNandEraseUnstable;
    }
  }
  if (!sync) return wire::kDeviceOk;
  return h.flash().Sync() ? wire::kDeviceOk : wire::kDeviceStorageIo;
}

void Erase(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint64_t address = r.U64(), length = r.U64();
  const uint32_t flags = r.U32();
  FlashModel& flash = s.handset().flash();
  if (r.failed() || length == 0 || !flash.Contains(address, length)) {
    s.Reply(m.command, r.failed() ? wire::kDeviceBadRequest : wire::kDeviceBadEraseAddress);
    return;
  }
  uint64_t begin = 0, end = 0;
  flash.BlockSpan(address, length, &begin, &end);
  s.Reply(m.command, EraseBlocks(s, begin, end, (flags & wire::kEraseValidate) != 0));
}

void Format(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  uint64_t address = r.U64(), length = r.U64();
  const uint32_t flags = r.U32();
  FlashModel& flash = s.handset().flash();
  if (r.failed()) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (flags & wire::kFormatWhole) {
    address = 0;
    length = flash.size();
  }
  if (length == 0 || !flash.Contains(address, length)) {
    s.Reply(m.command, wire::kDeviceFormatRange);
    return;
  }
  uint64_t begin = 0, end = 0;
  flash.BlockSpan(address, length, &begin, &end);
  s.Reply(m.command, EraseBlocks(s, begin, end, (flags & wire::kFormatValidate) != 0));
}

void Write(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint64_t address = r.U64(), length = r.U64();
  const uint32_t flags = r.U32();
  Handset& h = s.handset();
  FlashModel& flash = h.flash();
  if (r.failed() || length == 0 || !flash.Contains(address, length)) {
    s.Reply(m.command, r.failed() ? wire::kDeviceBadRequest : wire::kDeviceBadProgramAddress);
    return;
  }
  if (flags & wire::kWriteEraseFirst) {
    // Progress while erasing keeps the host from giving up on a large range.
    uint64_t begin = 0, end = 0;
    flash.BlockSpan(address, length, &begin, &end);
    const uint32_t erased = EraseBlocks(s, begin, end, false, false);
    if (erased != wire::kDeviceOk) {
      s.Reply(m.command, erased);
      return;
    }
  }
  const uint32_t verify_error =
      IsNor(h.profile()) ? wire::kDeviceNorProgramFailed : wire::kDeviceNandProgramFailed;
  s.Ready(length);
  uint64_t done = 0;
  while (done < length) {
    Message chunk;
    switch (s.ReceiveData(&chunk)) {
      case Session::Next::Lost:
        flash.Sync();
        return;
      case Session::Next::Abort:
        flash.Sync();
        s.Reply(m.command, wire::kDeviceAborted);
        return;
      case Session::Next::Data:
        break;
    }
    if (chunk.payload.size() > length - done) {
      flash.Sync();
      s.Reply(m.command, wire::kDeviceBadProgramAddress);
      return;
    }
    bool differs = false;
    if (!flash.Program(address + done, chunk.payload.data(), chunk.payload.size(), &differs)) {
      s.Reply(m.command, wire::kDeviceStorageIo);
      return;
    }
    if (differs) {
      // Answer at once; the rest of the stream is dropped as stray data.
      flash.Sync();
      s.Reply(m.command, verify_error);
      return;
    }
    done += chunk.payload.size();
    // Flush as the stream goes, so the last flush before the answer is short.
    if (done % kSyncStep < chunk.payload.size() && !flash.Sync()) {
      s.Reply(m.command, wire::kDeviceStorageIo);
      return;
    }
  }
  s.Reply(m.command, flash.Sync() ? wire::kDeviceOk : wire::kDeviceStorageIo);
}

void Read(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint64_t address = r.U64(), length = r.U64();
  Handset& h = s.handset();
  const Profile& p = h.profile();
  if (r.failed() || length == 0 || !h.flash().Contains(address, length)) {
    s.Reply(m.command, r.failed() ? wire::kDeviceBadRequest : wire::kDeviceBadReadAddress);
    return;
  }
  if (p.storage == wire::StorageKind::Nand) {
    if (address % p.page_size != 0) {
      s.Reply(m.command, wire::kDeviceReadNotPageAligned);
      return;
    }
    if (length % p.page_size != 0) {
      s.Reply(m.command, wire::kDeviceReadLengthNotPageAligned);
      return;
    }
  }
  s.Ready(length);
  const size_t chunk = s.link().options().max_payload;
  std::vector<uint8_t> buf(static_cast<size_t>(std::min<uint64_t>(chunk, length)));
  for (uint64_t done = 0; done < length;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk, length - done));
    if (!h.flash().Read(address + done, buf.data(), n)) {
      s.Reply(m.command, wire::kDeviceStorageIo);
      return;
    }
    s.SendData(buf.data(), n);
    done += n;
    if (s.AbortRequested()) {
      s.Reply(m.command, wire::kDeviceAborted);
      return;
    }
    if (!s.alive()) return;
  }
  s.Reply(m.command, wire::kDeviceOk);
}

void EnableBoot(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const std::vector<uint8_t> cert = r.Blob();
  s.Reply(m.command, r.failed() ? wire::kDeviceBadRequest : s.handset().params().EnableBoot(cert));
}

void Disconnect(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t reset = r.U32();
  s.Reply(m.command, wire::kDeviceOk);
  s.disconnected = true;
  s.reset_requested = !r.failed() && reset != 0;
}

}  // namespace

void AddDaFlashCommands(CommandTable& t) {
  t.Add({wire::kCmdDaReport, Mode::Da, "report", "", DaReport});
  t.Add({wire::kCmdErase, Mode::Da, "erase", "flash", Erase});
  t.Add({wire::kCmdWrite, Mode::Da, "write", "flash", Write});
  t.Add({wire::kCmdRead, Mode::Da, "read", "flash", Read});
  t.Add({wire::kCmdFormat, Mode::Da, "format", "flash", Format});
  t.Add({wire::kCmdEnableBoot, Mode::Da, "enable_boot", "enable_boot", EnableBoot});
  t.Add({wire::kCmdDisconnect, Mode::Da, "disconnect", "", Disconnect});
}

}  // namespace handset
