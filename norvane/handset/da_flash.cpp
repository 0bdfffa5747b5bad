// The download agent's flash commands: report, erase, write, read, format,
// enable boot and disconnect.

#include <algorithm>

#include "norvane/handset/chunk_writer.h"
#include "norvane/handset/command_table.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/chunk_codec.h"
#include "norvane/wire/chunk_pipeline.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/progress_step.h"
#include "norvane/wire/records_codec.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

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

// Erases the blocks that `erase` (spans of [begin, end)) touches, keeping
// every other byte of those blocks, with progress over [begin, end). A
// status.
uint32_t EraseSpans(Session& s, uint64_t begin, uint64_t end, const SpanSet& erase) {
  FlashModel& flash = s.handset().flash();
  const uint64_t block_size = flash.block_size();
  uint64_t first = 0, last = 0;
  flash.BlockSpan(begin, end - begin, &first, &last);
  // Progress (and a look for an Abort) at least every 1 % or 64 KiB, or
  // after every block where a block is larger, of the blocks erased; a
  // block with nothing to erase takes no time, and gets none but the last.
  const uint64_t step = wire::ProgressStep(end - begin);
  uint64_t reported = 0;
  for (uint64_t block = first; block < last; block += block_size) {
    const uint64_t block_end = std::min(last, block + block_size);
    const std::vector<Span> spans = erase.Within(block, block_end);
    if (spans.empty() && block_end < last) continue;
    const bool whole = spans.size() == 1 && spans[0].begin == block && spans[0].end == block_end;
    if (whole && !flash.EraseAligned(block, block_end - block)) return wire::kDeviceNorEraseFailed;
    if (!whole && !spans.empty() && !flash.EraseBlockKeeping(block, spans)) {
      return wire::kDeviceNorEraseFailed;
    }
    const uint64_t at = std::clamp(block_end, begin, end) - begin;
    if (at - reported >= step || block_end >= last) {
      s.Progress(at, end - begin);
      reported = at;
      if (s.AbortRequested()) return wire::kDeviceAborted;
      if (!s.alive()) return wire::kDeviceAborted;
    }
  }
  return wire::kDeviceOk;
}

// Erases exactly [begin, end): the other bytes of its first and last block
// stay as they were.
uint32_t EraseExactly(Session& s, uint64_t begin, uint64_t end, bool validate) {
  SpanSet range;
  range.Add(begin, end);
  const uint32_t status = EraseSpans(s, begin, end, range);
  if (status != wire::kDeviceOk || !validate) return status;
  uint64_t bad = 0;
  if (!s.handset().flash().IsErased(begin, end - begin, &bad)) {
    return IsNor(s.handset().profile()) ? wire::kDeviceNorEraseUnstable
                                        : wire::kDeviceNandEraseUnstable;
  }
  return wire::kDeviceOk;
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
  s.Reply(m.command,
          EraseExactly(s, address, address + length, (flags & wire::kEraseValidate) != 0));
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
  s.Reply(m.command,
          EraseExactly(s, address, address + length, (flags & wire::kFormatValidate) != 0));
}

void PlanWrites(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t count = r.U32();
  if (r.failed() || count > wire::kMaxPlanRanges) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  SpanSet planned;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t address = r.U64(), length = r.U64();
    if (r.failed()) {
      s.Reply(m.command, wire::kDeviceBadRequest);
      return;
    }
    if (length == 0 || !s.handset().flash().Contains(address, length)) {
      s.Reply(m.command, wire::kDeviceBadProgramAddress);
      return;
    }
    planned.Add(address, address + length);
  }
  s.planned = planned;
  s.Reply(m.command, wire::kDeviceOk);
}

// What an erase-first write of [begin, end) erases: nothing when its range
// is erased and unwritten already; else, in every block it touches, the
// parts of the write and of the session's planned writes that are not.
// Everything else in those blocks is kept.
SpanSet EraseForWrite(Session& s, uint64_t begin, uint64_t end) {
  SpanSet erase;
  if (s.erased.Outside(begin, end).empty()) return erase;
  const FlashModel& flash = s.handset().flash();
  uint64_t first = 0, last = 0;
  flash.BlockSpan(begin, end - begin, &first, &last);
  SpanSet wanted = s.planned;
  wanted.Add(begin, end);
  for (const Span& w : wanted.Within(first, last)) {
    for (const Span& part : s.erased.Outside(w.begin, w.end)) erase.Add(part.begin, part.end);
  }
  return erase;
}

// The chunk shapes the profile's DA takes: a function each.
uint32_t OfferedCapabilities(const Profile& p) {
  uint32_t offered = 0;
  if (p.Offers("erased_chunks")) offered |= wire::kCapErasedChunks;
  if (p.Offers("deflated_chunks")) offered |= wire::kCapDeflatedChunks;
  return offered;
}

void Capabilities(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t asked = r.U32();
  const uint32_t offered = OfferedCapabilities(s.handset().profile());
  if (offered == 0) {
    // A DA without any of them is one from before this request.
    s.Reply(m.command, wire::kDeviceUnknownCommand);
    return;
  }
  if (r.failed()) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  s.capabilities = asked & offered;
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().U32(s.capabilities).Take());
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
  // What of the write's own range the erase leaves to the stream: the
  // chunks program it as erased flash, and what they do not reach is set
  // to 0xFF when the stream ends, so those bytes are written once.
  SpanSet deferred;
  if (flags & wire::kWriteEraseFirst) {
    // Progress while erasing keeps the host from giving up on a large range.
    const SpanSet erase = EraseForWrite(s, address, address + length);
    SpanSet now = erase;
    now.Remove(address, address + length);
    for (const Span& span : erase.Within(address, address + length)) {
      deferred.Add(span.begin, span.end);
    }
    uint64_t first = 0, last = 0;
    flash.BlockSpan(address, length, &first, &last);
    const uint32_t erased = EraseSpans(s, first, last, now);
    if (erased != wire::kDeviceOk) {
      s.Reply(m.command, erased);
      return;
    }
    // The blocks erased with the stream's part alone count as erased too.
    for (uint64_t block = first; block < last; block += flash.block_size()) {
      const uint64_t block_end = std::min(last, block + flash.block_size());
      if (now.Within(block, block_end).empty() && !deferred.Within(block, block_end).empty()) {
        flash.CountErases(block, block_end - block);
      }
    }
    for (const Span& span : erase.spans()) s.erased.Add(span.begin, span.end);
  }
  SpanSet fresh;
  for (const Span& span : s.erased.Within(address, address + length)) {
    fresh.Add(span.begin, span.end);
  }
  // Whatever becomes of the stream, this range is no longer freshly erased.
  s.erased.Remove(address, address + length);
  const uint32_t verify_error =
      IsNor(h.profile()) ? wire::kDeviceNorProgramFailed : wire::kDeviceNandProgramFailed;
  // The flash is written on a thread of its own while this one reads the
  // line: a thread between the line and this one would only cost a copy
  // and a wake-up for each read.
  ChunkWriter writer(flash, std::move(fresh), std::move(deferred), address, s.capabilities,
                     verify_error);
  s.Ready(length);
  uint64_t done = 0;
  while (done < length) {
    Message chunk;
    switch (s.ReceiveData(&chunk)) {
      case Session::Next::Lost:
        writer.Finish();
        return;
      case Session::Next::Abort:
        writer.Finish();
        s.Reply(m.command, wire::kDeviceAborted);
        return;
      case Session::Next::Data:
        break;
    }
    const size_t n = wire::ChunkLength(chunk, s.capabilities);
    if (n == 0 || n > length - done) {
      writer.Finish();
      s.Reply(m.command, n == 0 ? wire::kDeviceBadRequest : wire::kDeviceBadProgramAddress);
      return;
    }
    // A failure (the flash differs from a chunk) is answered at once; the
    // rest of the stream is dropped as stray data.
    if (!writer.Add(std::move(chunk))) break;
    done += n;
  }
  s.Reply(m.command, writer.Finish());
}

void Read(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint64_t address = r.U64(), length = r.U64();
  const uint32_t chunk_asked = r.U32();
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
  const uint32_t most = s.link().options().max_payload;
  const size_t chunk = static_cast<size_t>(
      std::min<uint64_t>(chunk_asked == 0 ? most : std::min(chunk_asked, most), length));
  // The flash is read a few groups of chunks ahead on a thread of its own,
  // and packed while the line is busy.
  wire::ChunkPipeline pipe(s.capabilities, chunk, std::min<size_t>(most, wire::kMaxGroup));
  FlashModel& flash = h.flash();
  pipe.Feed(length, [&flash, at = address](uint8_t* into, size_t n) mutable {
    if (!flash.Read(at, into, n)) return false;
    at += n;
    return true;
  });
  for (uint64_t done = 0; done < length;) {
    const wire::ChunkPipeline::Next next = pipe.Wait(wire::Millis(20));
    if (next == wire::ChunkPipeline::Next::Failed) {
      s.Reply(m.command, wire::kDeviceStorageIo);
      return;
    }
    if (next == wire::ChunkPipeline::Next::Waiting) {
      if (!s.alive()) return;
      continue;
    }
    const wire::PackedChunk c = pipe.Front();
    s.SendChunk(c.command, c.payload, c.size);
    pipe.Pop();
    done += c.length;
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
  t.Add({wire::kCmdPlanWrites, Mode::Da, "plan_writes", "flash", PlanWrites});
  t.Add({wire::kCmdCapabilities, Mode::Da, "capabilities", "", Capabilities});
}

}  // namespace handset
