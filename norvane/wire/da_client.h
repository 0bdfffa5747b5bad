#pragma once
// The host side of the download agent protocol: one call per step, once
// BootClient::JumpDa has started the DA.
//
//   wire::DaClient da(*line, &stop);
//   wire::DaReport report;
//   wire::Result r = da.GetReport(&report);
//   // The ranges this session writes: erase-first writes then erase each
//   // block once and keep what the block holds outside these ranges.
//   r = da.PlanWrites({{0x0, size}});
//   // Stream an image from its file to the flash, erasing first, in chunks
//   // of at most 4 KiB:
//   std::FILE* f = std::fopen(path, "rb");
//   r = da.Write(0x0, size, wire::kWriteEraseFirst, 4096,
//                [&](uint8_t* buf, size_t want) {
//                  return std::fread(buf, 1, want, f) == want;
//                },
//                [&](uint64_t done, uint64_t total) { show(done * 100 / total); });
//   // Read it back into a file (chunk 0: the line's largest):
//   r = da.Read(0x0, size, 0, [&](const uint8_t* buf, size_t n) {
//         return std::fwrite(buf, 1, n, out) == n;
//       }, progress);
//   da.Disconnect(/*reset=*/true);
//
// After da.Negotiate() the chunks of both directions may travel as
// "all 0xFF" or deflated (chunk_codec.h); callers see the same bytes.
//
// Results as in boot_client.h; the stop flag given to the client ends every
// call. A reader or writer callback that returns false ends the call with
// Status::IoError (the phone is told to abort). Memory stays flat: streams
// move one chunk at a time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "norvane/wire/boot_client.h"
#include "norvane/wire/chunk_pipeline.h"
#include "norvane/wire/line.h"
#include "norvane/wire/records.h"
#include "norvane/wire/rpc.h"

namespace wire {

// Fills `buf` with exactly `want` bytes of the source; false on failure.
using ReaderFn = std::function<bool(uint8_t* buf, size_t want)>;
// Takes `n` bytes of the stream; false on failure.
using WriterFn = std::function<bool(const uint8_t* buf, size_t n)>;
// Memory test progress: the data bit, address line or pattern being tested.
using TestProgressFn = std::function<void(uint32_t value)>;

// A byte range of the flash.
struct FlashRange {
  uint64_t address = 0;
  uint64_t length = 0;
};

class DaClient {
 public:
  explicit DaClient(Line& line, const StopFlag* stop = nullptr) : line_(line), stop_(stop) {}

  Result GetReport(DaReport* out);

  // Agrees with the DA on the chunk shapes both can take (kCap*, at most
  // `wanted`). A DA from before this request, or one that takes none,
  // leaves the client at plain Data: Ok then too. Streams use what was
  // agreed from then on.
  Result Negotiate(uint32_t wanted = kCapAll);
  uint32_t capabilities() const { return capabilities_; }
  // How the messages of the last Write went on the line, and those of the
  // last Read came.
  const PipelineStats& last_write() const { return last_write_; }
  const PipelineStats& last_read() const { return last_read_; }

  // Flash. Addresses and lengths in bytes (eMMC too). Erasing changes
  // exactly the range asked for: the phone keeps the other bytes of a block
  // it erases. A write can only clear bits; the phone checks what the flash
  // holds afterwards and answers 3014 (NOR) or 3016 (NAND, eMMC) when it
  // differs from the bytes sent.
  Result Erase(uint64_t address, uint64_t length, uint32_t flags, const ProgressFn& progress);
  // The ranges the writes of this session will fill (at most kMaxPlanRanges).
  Result PlanWrites(const std::vector<FlashRange>& ranges);
  // `chunk`: bytes per Data message (0: the line's largest); progress
  // after every chunk. `reader` is called on a thread of the write's own,
  // in order, a few chunks ahead of the line, and never after Write returns.
  Result Write(uint64_t address, uint64_t length, uint32_t flags, uint32_t chunk,
               const ReaderFn& reader, const ProgressFn& progress);
  Result Read(uint64_t address, uint64_t length, uint32_t chunk, const WriterFn& writer,
              const ProgressFn& progress);
  // kFormatWhole formats everything; otherwise [address, address + length).
  Result Format(uint64_t address, uint64_t length, uint32_t flags, const ProgressFn& progress);

  // Parameter areas.
  Result ReadOtp(uint32_t address, uint32_t length, std::vector<uint8_t>* out);
  Result WriteOtp(OtpOperation op, uint32_t address, const std::vector<uint8_t>& data);
  Result ReadArea(ParamArea area, std::vector<uint8_t>* out);
  Result WriteArea(ParamArea area, const std::vector<uint8_t>& data);
  Result ReadSecuritySetting(uint32_t* out);
  Result WriteSecuritySetting(uint32_t setting);
  Result EnableBoot(const std::vector<uint8_t>& boot_cert);

  // Memories. `emi` (may be null or empty) are EMI words to detect with.
  Result DetectRam(const std::vector<uint32_t>* emi, RamInfo* out);
  // Ok when the test passed; DeviceError with the failure (3089 ... 3100)
  // when it did not. `outcome` holds where and what in both cases.
  Result MemoryTest(const MemoryTestRequest& request, const TestProgressFn& progress,
                    MemoryTestOutcome* outcome);
  // The phone's exception log file `name` (a plain file name).
  Result GetExceptionLog(const std::string& name, const WriterFn& writer);

  Result Write16(uint32_t address, uint16_t value);
  // Ends the DA; with `reset` the phone restarts into its boot ROM.
  Result Disconnect(bool reset);

 private:
  Result Call(uint16_t command, const std::vector<uint8_t>& payload, std::vector<uint8_t>* fields,
              const ProgressHook& progress = {});
  Line& line_;
  const StopFlag* stop_;
  uint32_t capabilities_ = 0;
  PipelineStats last_write_;
  PipelineStats last_read_;
};

}  // namespace wire
