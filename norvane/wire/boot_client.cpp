#include "norvane/wire/boot_client.h"

#include <chrono>

#include "norvane/wire/crc.h"
#include "norvane/wire/progress_step.h"
#include "norvane/wire/records_codec.h"
#include "norvane/wire/rpc.h"

namespace wire {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `want`, skipping every other byte: noise, and answers that come
// late to an earlier attempt (a busy phone may answer after the host gave
// up on a byte). Timeout when `want` did not come within `timeout`.
Status AwaitByte(ByteStream& s, uint8_t want, Millis timeout, const StopFlag* stop) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (StopAsked(stop)) return Status::Stopped;
    const auto now = Clock::now();
    if (now >= deadline) return Status::Timeout;
    uint8_t b = 0;
    size_t got = 0;
    const auto left = std::chrono::duration_cast<Millis>(deadline - now);
    const Status st = s.ReadSome(&b, 1, &got, std::min(left, Millis(20)));
    if (st == Status::Ok && got == 1 && b == want) return Status::Ok;
    if (st != Status::Timeout && st != Status::Ok) return st;
  }
}

}  // namespace

Result BootClient::Sync(int attempts) {
  const StopFlag* stop = stop_;
  ByteStream& s = line_.stream();
  Status last = Status::Timeout;
  for (int attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
    s.DropInput();
    bool passed = true;
    for (uint8_t want : kStartSequence) {
      Status st = s.Write(&want, 1, line_.options().sync_timeout, stop);
      if (st == Status::Ok) {
        st = AwaitByte(s, static_cast<uint8_t>(~want), line_.options().sync_timeout, stop);
      }
      if (st == Status::Stopped || st == Status::Vanished || st == Status::IoError) {
        return Result::Of(st);
      }
      if (st != Status::Ok) {
        last = Status::Timeout;
        passed = false;
        break;
      }
    }
    if (passed) {
      line_.link().Reset();
      return Result{};
    }
  }
  return Result::Of(last);
}

Result BootClient::GetChipInfo(ChipInfo* out) {
  std::vector<uint8_t> fields;
  Result r = Call(line_, kCmdGetChipInfo, {}, &fields, {}, stop_);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  return Decode(reader, out) ? Result{} : Result::Of(Status::ProtocolError);
}

Result BootClient::SetBaud(uint32_t baud) {
  Result r = Call(line_, kCmdSetBaud, PayloadWriter().U32(baud).Take(), nullptr, {}, stop_);
  if (!r.ok()) return r;
  const Status s = line_.SetBaud(baud);
  if (s != Status::Ok) return Result::Of(s);
  // The first frames at the new speed may be lost while both sides switch;
  // the link resends them.
  return Ping({0x55, 0xAA, 0x0F, 0xF0});
}

Result BootClient::Ping(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> echo;
  Result r = Call(line_, kCmdPing, bytes, &echo, {}, stop_);
  if (!r.ok()) return r;
  return echo == bytes ? Result{} : Result::Of(Status::ProtocolError);
}

Result BootClient::Authenticate(const ChallengeFn& answer) {
  std::vector<uint8_t> fields;
  Result r = Call(line_, kCmdAuthStart, {}, &fields, {}, stop_);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  const std::vector<uint8_t> challenge = reader.Blob();
  if (reader.failed() || challenge.empty()) return Result::Of(Status::ProtocolError);
  std::vector<uint8_t> mac;
  if (!answer || !answer(challenge, &mac) || mac.empty()) return Result::Of(Status::BadArgument);
  PayloadWriter w;
  w.Blob(mac.data(), mac.size());
  return Call(line_, kCmdAuthAnswer, w.Take(), nullptr, {}, stop_);
}

Result BootClient::SendCertificate(CertKind kind, const std::vector<uint8_t>& cert) {
  if (cert.size() + 16 > line_.link().options().max_payload) {
    return Result::Of(Status::BadArgument);
  }
  PayloadWriter w;
  w.U32(static_cast<uint32_t>(kind)).Blob(cert.data(), cert.size());
  return Call(line_, kCmdSendCert, w.Take(), nullptr, {}, stop_);
}

Result BootClient::Write16(uint32_t address, uint16_t value) {
  return Call(line_, kCmdWrite16, PayloadWriter().U32(address).U16(value).Take(), nullptr, {},
              stop_);
}

Result BootClient::SendDa(uint32_t load_address, const uint8_t* body, size_t len,
                          const ProgressFn& progress) {
  const StopFlag* stop = stop_;
  if (len == 0 || len > 0xFFFFFFFFu) return Result::Of(Status::BadArgument);
  PayloadWriter w;
  w.U32(load_address).U32(static_cast<uint32_t>(len)).U32(Crc32(body, len));
  Exchange ex;
  uint64_t accepted = 0;
  Result r = StartStream(line_, kCmdDaUpload, w.Take(), stop, &ex, &accepted);
  if (!r.ok()) return r;
  const size_t chunk = std::min<size_t>(line_.link().options().max_payload, ProgressStep(len));
  for (size_t done = 0; done < len;) {
    if (StopAsked(stop)) {
      AbortOperation(line_, ex);
      return Result::Of(Status::Stopped);
    }
    const size_t n = std::min(chunk, len - done);
    const Status s = SendData(line_, ex, body + done, n, stop);
    if (s == Status::Stopped) {
      AbortOperation(line_, ex);
      return Result::Of(s);
    }
    if (s != Status::Ok) return Result::Of(s);
    done += n;
    if (progress) progress(done, len);
  }
  Reply reply;
  r = AwaitReply(line_, ex, &reply, {}, stop);
  return r.ok() ? Result::Device(reply.status) : r;
}

Result BootClient::JumpDa(uint32_t address) {
  return Call(line_, kCmdDaJump, PayloadWriter().U32(address).Take(), nullptr, {}, stop_);
}

}  // namespace wire
