#include "norvane/wire/da_client.h"

#include <algorithm>

#include "norvane/wire/chunk_codec.h"
#include "norvane/wire/chunk_opener.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/records_codec.h"

namespace wire {
namespace {

uint32_t StatusOf(const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t s = r.U32();
  return r.failed() ? kDeviceBadRequest : s;
}

ProgressHook Bytes(const ProgressFn& progress) {
  if (!progress) return {};
  return [progress](uint64_t done, uint64_t total, uint32_t) { progress(done, total); };
}

// How often a write looks for an early answer of the phone, in messages.
constexpr uint64_t kLookEvery = 8;
// How long a write waits for its next group at a time, between looks at
// the stop flag.
constexpr Millis kFeedSlice{20};

// The stream bytes one packed message may stand for: a frame's payload,
// several chunks of the packet length.
size_t GroupOf(const Line& line) {
  return std::min<size_t>(line.options().link.max_payload, kMaxGroup);
}

// Progress after every chunk of `step` bytes from `before` to `after`, as
// if they had gone one message each.
void ReportSteps(const ProgressFn& progress, uint64_t before, uint64_t after, uint64_t step,
                 uint64_t length) {
  if (!progress) return;
  for (uint64_t at = before + step; at < after; at += step) progress(at, length);
  progress(after, length);
}

// The chunk a stream moves at a time: `chunk` (0: the largest) within what
// a frame holds.
size_t ChunkOf(const Line& line, uint32_t chunk) {
  const uint32_t most = line.options().link.max_payload;
  return chunk == 0 ? most : std::min(chunk, most);
}

// Receives a stream the phone sends after Ready: `length` bytes in chunks
// of `chunk` (several to a message where they were packed), then the reply.
// Deflated chunks are inflated on worker threads while the next ones come.
// What came is counted into `*stats`, unless it is null.
Result ReceiveStream(Line& line, const Exchange& ex, uint32_t capabilities, uint64_t length,
                     size_t chunk_size, const WriterFn& writer, const ProgressFn& progress,
                     const StopFlag* stop, PipelineStats* stats) {
  if (stats != nullptr) *stats = {};
  uint64_t announced = 0;  // what the chunks taken so far stand for
  uint64_t done = 0;       // what of it was opened and written
  // The line is read on a thread of its own while this one opens and
  // writes what came.
  const DrainedLine::While drained(line.drained_line());
  ChunkOpener opener(capabilities);
  // Writes the oldest chunk waiting; false when it did not open or could
  // not be written (`*failed` says which).
  Status failed = Status::Ok;
  auto take = [&]() {
    ChunkView chunk;
    if (!opener.Front(&chunk)) {
      failed = Status::ProtocolError;
      return false;
    }
    if (!writer(chunk.bytes, chunk.length)) {
      failed = Status::IoError;
      return false;
    }
    opener.Pop();
    ReportSteps(progress, done, done + chunk.length, chunk_size, length);
    done += chunk.length;
    return true;
  };
  for (;;) {
    Message m;
    const Result got = ReceiveOf(line, ex, &m, stop);
    if (!got.ok()) return got;
    if (IsReply(m, ex)) {
      // The phone is done: what it sent before its answer is written first.
      while (!opener.empty()) {
        if (!take()) return Result::Of(failed);
      }
      const uint32_t status = StatusOf(m);
      if (status == 0 && done != length) return Result::Of(Status::ProtocolError);
      return Result::Device(status);
    }
    if (!IsStreamChunk(m.command)) continue;
    const size_t n = ChunkLength(m, capabilities);
    bool ok = (n > 0 || m.command == kCmdData) && n <= length - announced;
    while (ok && opener.full()) ok = take();
    if (!ok) {
      AbortOperation(line, ex);
      return Result::Of(failed != Status::Ok ? failed : Status::ProtocolError);
    }
    if (stats != nullptr) stats->Count(m.command, m.payload.size());
    announced += n;
    opener.Add(std::move(m));
    while (ok && opener.FrontReady()) ok = take();
    if (!ok) {
      AbortOperation(line, ex);
      return Result::Of(failed);
    }
  }
}

}  // namespace

Result DaClient::Call(uint16_t command, const std::vector<uint8_t>& payload,
                      std::vector<uint8_t>* fields, const ProgressHook& progress) {
  return wire::Call(line_, command, payload, fields, progress, stop_);
}

Result DaClient::GetReport(DaReport* out) {
  std::vector<uint8_t> fields;
  Result r = Call(kCmdDaReport, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  return Decode(reader, out) ? Result{} : Result::Of(Status::ProtocolError);
}

Result DaClient::Negotiate(uint32_t wanted) {
  capabilities_ = 0;
  std::vector<uint8_t> fields;
  const Result r = Call(kCmdCapabilities, PayloadWriter().U32(wanted).Take(), &fields);
  // A DA that does not know the request answers it with a status of its own.
  if (r.status == Status::DeviceError) return Result{};
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  const uint32_t agreed = reader.U32();
  if (reader.failed()) return Result::Of(Status::ProtocolError);
  capabilities_ = agreed & wanted;
  return Result{};
}

Result DaClient::Erase(uint64_t address, uint64_t length, uint32_t flags,
                       const ProgressFn& progress) {
  return Call(kCmdErase, PayloadWriter().U64(address).U64(length).U32(flags).Take(), nullptr,
              Bytes(progress));
}

Result DaClient::Format(uint64_t address, uint64_t length, uint32_t flags,
                        const ProgressFn& progress) {
  return Call(kCmdFormat, PayloadWriter().U64(address).U64(length).U32(flags).Take(), nullptr,
              Bytes(progress));
}

Result DaClient::PlanWrites(const std::vector<FlashRange>& ranges) {
  if (ranges.size() > kMaxPlanRanges) return Result::Of(Status::BadArgument);
  PayloadWriter w;
  w.U32(static_cast<uint32_t>(ranges.size()));
  for (const FlashRange& range : ranges) w.U64(range.address).U64(range.length);
  return Call(kCmdPlanWrites, w.Take(), nullptr);
}

Result DaClient::Write(uint64_t address, uint64_t length, uint32_t flags, uint32_t chunk_size,
                       const ReaderFn& reader, const ProgressFn& progress) {
  last_write_ = {};
  Exchange ex;
  uint64_t accepted = 0;
  Result r =
      StartStream(line_, kCmdWrite, PayloadWriter().U64(address).U64(length).U32(flags).Take(),
                  stop_, &ex, &accepted);
  if (!r.ok()) return r;
  Link& link = line_.link();
  const size_t chunk = static_cast<size_t>(std::min<uint64_t>(ChunkOf(line_, chunk_size), length));
  // Groups of chunks are read a few ahead of the line, on a thread of
  // their own, and packed while it is busy: this thread only sends.
  // A real serial line is far slower than deflating: there the line waits
  // for it.
  ChunkPipeline pipe(capabilities_, chunk, GroupOf(line_), line_.real_serial_line());
  pipe.Feed(length, [&reader, chunk](uint8_t* into, size_t n) {
    for (size_t at = 0; at < n; at += chunk) {
      if (!reader(into + at, std::min(chunk, n - at))) return false;
    }
    return true;
  });
  uint64_t sent = 0;
  for (uint64_t done = 0; done < length;) {
    if (StopAsked(stop_)) {
      AbortOperation(line_, ex);
      return Result::Of(Status::Stopped);
    }
    const ChunkPipeline::Next next = pipe.Wait(kFeedSlice);
    if (next == ChunkPipeline::Next::Waiting) continue;
    if (next == ChunkPipeline::Next::Failed) {
      AbortOperation(line_, ex);
      return Result::Of(Status::IoError);
    }
    const PackedChunk c = pipe.Front();
    const Status s = link.Send(c.command, c.payload, c.size, stop_, ex.tag);
    if (s == Status::Stopped) {
      AbortOperation(line_, ex);
      return Result::Of(s);
    }
    if (s != Status::Ok) return Result::Of(s);
    pipe.Pop();
    last_write_ = pipe.stats();
    ReportSteps(progress, done, done + c.length, chunk, length);
    done += c.length;
    // The phone answers early when the write failed on its side: a look
    // every few chunks (sending itself reads the line once the window is
    // full). Once the last chunk is out the reply may already be here (the
    // progress callback can take longer than the phone's writing): then it
    // is the final answer.
    if (++sent % kLookEvery != 0 && done < length) continue;
    Message m;
    while (link.Poll(&m, Millis(0)) == Status::Ok) {
      if (m.tag == ex.tag && IsReply(m, ex)) {
        const uint32_t status = StatusOf(m);
        if (status != 0 || done == length) return Result::Device(status);
        return Result::Of(Status::ProtocolError);
      }
    }
    if (link.failure() != Status::Ok) return Result::Of(link.failure());
  }
  Reply reply;
  r = AwaitReply(line_, ex, &reply, {}, stop_);
  return r.ok() ? Result::Device(reply.status) : r;
}

Result DaClient::Read(uint64_t address, uint64_t length, uint32_t chunk, const WriterFn& writer,
                      const ProgressFn& progress) {
  last_read_ = {};
  Exchange ex;
  uint64_t announced = 0;
  Result r = StartStream(line_, kCmdRead,
                         PayloadWriter()
                             .U64(address)
                             .U64(length)
                             .U32(static_cast<uint32_t>(ChunkOf(line_, chunk)))
                             .Take(),
                         stop_, &ex, &announced);
  if (!r.ok()) return r;
  if (announced != length) {
    AbortOperation(line_, ex);
    return Result::Of(Status::ProtocolError);
  }
  return ReceiveStream(line_, ex, capabilities_, length, ChunkOf(line_, chunk), writer, progress,
                       stop_, &last_read_);
}

Result DaClient::GetExceptionLog(const std::string& name, const WriterFn& writer) {
  Exchange ex;
  uint64_t length = 0;
  Result r =
      StartStream(line_, kCmdExceptionLog, PayloadWriter().Text(name).Take(), stop_, &ex, &length);
  if (!r.ok()) return r;
  return ReceiveStream(line_, ex, capabilities_, length, ChunkOf(line_, 0), writer, {}, stop_,
                       nullptr);
}

Result DaClient::ReadOtp(uint32_t address, uint32_t length, std::vector<uint8_t>* out) {
  std::vector<uint8_t> fields;
  Result r = Call(kCmdOtpRead, PayloadWriter().U32(address).U32(length).Take(), &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  *out = reader.Blob();
  return reader.failed() ? Result::Of(Status::ProtocolError) : Result{};
}

Result DaClient::WriteOtp(OtpOperation op, uint32_t address, const std::vector<uint8_t>& data) {
  PayloadWriter w;
  w.U32(static_cast<uint32_t>(op)).U32(address).Blob(data.data(), data.size());
  return Call(kCmdOtpWrite, w.Take(), nullptr);
}

Result DaClient::ReadArea(ParamArea area, std::vector<uint8_t>* out) {
  std::vector<uint8_t> fields;
  Result r = Call(kCmdAreaRead, PayloadWriter().U32(static_cast<uint32_t>(area)).Take(), &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  *out = reader.Blob();
  return reader.failed() ? Result::Of(Status::ProtocolError) : Result{};
}

Result DaClient::WriteArea(ParamArea area, const std::vector<uint8_t>& data) {
  PayloadWriter w;
  w.U32(static_cast<uint32_t>(area)).Blob(data.data(), data.size());
  return Call(kCmdAreaWrite, w.Take(), nullptr);
}

Result DaClient::ReadSecuritySetting(uint32_t* out) {
  std::vector<uint8_t> fields;
  Result r = Call(kCmdSecurityRead, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  *out = reader.U32();
  return reader.failed() ? Result::Of(Status::ProtocolError) : Result{};
}

Result DaClient::WriteSecuritySetting(uint32_t setting) {
  return Call(kCmdSecurityWrite, PayloadWriter().U32(setting).Take(), nullptr);
}

Result DaClient::EnableBoot(const std::vector<uint8_t>& boot_cert) {
  PayloadWriter w;
  w.Blob(boot_cert.data(), boot_cert.size());
  return Call(kCmdEnableBoot, w.Take(), nullptr);
}

Result DaClient::DetectRam(const std::vector<uint32_t>* emi, RamInfo* out) {
  PayloadWriter w;
  const size_t n = emi != nullptr ? emi->size() : 0;
  w.U32(static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) w.U32((*emi)[i]);
  std::vector<uint8_t> fields;
  Result r = Call(kCmdRamDetect, w.Take(), &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  return Decode(reader, out) ? Result{} : Result::Of(Status::ProtocolError);
}

Result DaClient::MemoryTest(const MemoryTestRequest& request, const TestProgressFn& progress,
                            MemoryTestOutcome* outcome) {
  PayloadWriter w;
  Encode(request, w);
  ProgressHook hook;
  if (progress) hook = [progress](uint64_t, uint64_t, uint32_t value) { progress(value); };
  Reply reply;
  const Result r = Request(line_, kCmdMemoryTest, w.Take(), &reply, hook, stop_);
  if (!r.ok()) return r;
  PayloadReader reader(reply.fields);
  MemoryTestOutcome o;
  if (!Decode(reader, &o)) {
    // A refusal (not offered, aborted) carries no outcome.
    if (reply.status != 0) return Result::Device(reply.status);
    return Result::Of(Status::ProtocolError);
  }
  if (outcome != nullptr) *outcome = o;
  return Result::Device(reply.status);
}

Result DaClient::Write16(uint32_t address, uint16_t value) {
  return Call(kCmdWrite16, PayloadWriter().U32(address).U16(value).Take(), nullptr);
}

Result DaClient::Disconnect(bool reset) {
  Result r = Call(kCmdDisconnect, PayloadWriter().U32(reset ? 1 : 0).Take(), nullptr);
  if (r.ok()) line_.link().Flush(Millis(500), stop_);
  return r;
}

}  // namespace wire
