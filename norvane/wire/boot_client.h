#pragma once
// The host side of the boot ROM protocol: one call per step.
//
//   std::unique_ptr<wire::Line> line;
//   wire::Result r = wire::Line::OpenCom(5, {}, &line);
//   wire::BootClient boot(*line);
//   if (r.ok()) r = boot.Sync(/*attempts=*/20, &stop);          // start sequence
//   wire::ChipInfo chip;
//   if (r.ok()) r = boot.GetChipInfo(&chip);
//   if (r.ok() && chip.auth_required)
//     r = boot.Authenticate([&](const std::vector<uint8_t>& challenge,
//                               std::vector<uint8_t>* answer) {
//       return vaxa_answer(challenge, answer);                    // keyed MAC
//     });
//   if (r.ok()) r = boot.SendDa(0x40000000, body.data(), body.size(), progress, &stop);
//   if (r.ok()) r = boot.JumpDa(0x40000000);
//   // ... then wire::DaClient da(*line); da.GetReport(&report); ...
//
// Every call returns a Result: Ok, a line failure (Timeout, Vanished,
// Corrupted, Stopped, ...), PeerBusy, or DeviceError with the phone's status
// in Result::device (device_status.h). Every wait polls the stop flag (may
// be null) and ends by the line's time limits.

#include <cstdint>
#include <functional>
#include <vector>

#include "norvane/wire/line.h"
#include "norvane/wire/records.h"

namespace wire {

using ProgressFn = std::function<void(uint64_t done, uint64_t total)>;
// Answers a challenge; false when no answer can be made.
using ChallengeFn =
    std::function<bool(const std::vector<uint8_t>& challenge, std::vector<uint8_t>* answer)>;

class BootClient {
 public:
  // `stop` (when given) ends every exchange of the client early, so that a
  // phone gone silent in its boot ROM holds no stop up for a whole time-out.
  explicit BootClient(Line& line, const StopFlag* stop = nullptr) : line_(line), stop_(stop) {}

  // The start sequence, tried up to `attempts` times (each attempt waits the
  // line's sync_timeout per byte; other bytes than the awaited answer are
  // skipped). Timeout when the phone never answered.
  Result Sync(int attempts, const StopFlag* stop);
  Result GetChipInfo(ChipInfo* out);
  // Changes the line speed on both sides and checks the line at the new one.
  Result SetBaud(uint32_t baud);
  // Asks for the challenge, lets `answer` compute the keyed MAC, sends it.
  // DeviceError 6003 when the phone refuses the answer; BadArgument when the
  // callback gave none.
  Result Authenticate(const ChallengeFn& answer);
  Result SendCertificate(CertKind kind, const std::vector<uint8_t>& cert);
  // One 16-bit register write before the DA runs.
  Result Write16(uint32_t address, uint16_t value);
  // Uploads the DA body (with its CRC-32); the boot ROM checks CRC, magic
  // and seal (DeviceError 2004 / 6005 when they fail).
  Result SendDa(uint32_t load_address, const uint8_t* body, size_t len, const ProgressFn& progress,
                const StopFlag* stop);
  // Starts the uploaded DA. From here on talk to it with DaClient.
  Result JumpDa(uint32_t address);
  // Checks the line: the phone echoes the bytes.
  Result Ping(const std::vector<uint8_t>& bytes);

 private:
  // One request and its reply, under the client's stop flag.
  Result Ask(uint16_t command, const std::vector<uint8_t>& payload, std::vector<uint8_t>* fields);

  Line& line_;
  const StopFlag* stop_;
};

}  // namespace wire
