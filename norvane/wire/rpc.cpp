#include "norvane/wire/rpc.h"

#include <chrono>

#include "norvane/wire/device_status.h"

namespace wire {
namespace {

using Clock = std::chrono::steady_clock;

Result ParseReply(const Message& m, Reply* reply) {
  PayloadReader r(m.payload);
  reply->status = r.U32();
  if (r.failed()) return Result::Of(Status::ProtocolError);
  reply->fields = r.Rest();
  return Result{};
}

// Keeps the line going for `pause` (acknowledging what comes, dropping
// what is left of exchanges given up); Ok, Stopped or the line's failure.
Status Pause(Line& line, Millis pause, const StopFlag* stop) {
  const auto end = Clock::now() + pause;
  for (;;) {
    const auto now = Clock::now();
    if (now >= end) return Status::Ok;
    Message m;
    const auto left = std::chrono::duration_cast<Millis>(end - now) + Millis(1);
    const Status s = line.link().Receive(&m, left, stop);
    if (s == Status::Stopped) return s;
    if (s != Status::Ok && s != Status::Timeout) return s;
  }
}

// Runs `attempt` again while it ends in PeerBusy, within reply_timeout.
template <class Attempt>
Result WhileBusy(Line& line, const StopFlag* stop, Attempt attempt) {
  const auto give_up = Clock::now() + line.options().reply_timeout;
  for (;;) {
    const Result r = attempt();
    if (r.status != Status::PeerBusy || Clock::now() >= give_up) return r;
    const Status paused = Pause(line, kBusyPause, stop);
    if (paused != Status::Ok) return Result::Of(paused);
  }
}

}  // namespace

Result SendRequest(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop, Exchange* exchange) {
  exchange->command = command;
  exchange->tag = 0;
  if (StopAsked(stop)) return Result::Of(Status::Stopped);
  exchange->tag = line.NewTag();
  return Result::Of(line.link().Send(command, payload, stop, exchange->tag));
}

Status SendData(Line& line, const Exchange& exchange, const uint8_t* data, size_t len,
                const StopFlag* stop) {
  return line.link().Send(kCmdData, data, len, stop, exchange.tag);
}

Result ReceiveOf(Line& line, const Exchange& exchange, Message* m, const StopFlag* stop) {
  for (;;) {
    const LinkStats before = line.link().stats();
    const Status s = line.link().Receive(m, line.options().reply_timeout, stop);
    if (s == Status::Stopped) {
      AbortOperation(line, exchange);
      return Result::Of(Status::Stopped);
    }
    if (s == Status::Timeout) {
      // Heard within the time, but only in damaged frames: the line, not
      // the phone, is at fault.
      const LinkStats& after = line.link().stats();
      const bool garbled =
          after.bad_frames > before.bad_frames && after.frames_received == before.frames_received;
      return Result::Of(garbled ? Status::Corrupted : Status::Timeout);
    }
    if (s != Status::Ok) return Result::Of(s);
    if (m->tag == exchange.tag) return Result{};
    // Another tag: the rest of an exchange given up earlier.
  }
}

Result AwaitReply(Line& line, const Exchange& exchange, Reply* reply, const ProgressHook& progress,
                  const StopFlag* stop) {
  for (;;) {
    Message m;
    const Result r = ReceiveOf(line, exchange, &m, stop);
    if (!r.ok()) return r;
    if (IsReply(m, exchange)) return ParseReply(m, reply);
    if (m.command == kCmdProgress && progress) {
      PayloadReader pr(m.payload);
      const uint64_t done = pr.U64(), total = pr.U64();
      const uint32_t value = pr.U32();
      if (!pr.failed()) progress(done, total, value);
    }
  }
}

Result Request(Line& line, uint16_t command, const std::vector<uint8_t>& payload, Reply* reply,
               const ProgressHook& progress, const StopFlag* stop) {
  return WhileBusy(line, stop, [&]() -> Result {
    Exchange ex;
    Result r = SendRequest(line, command, payload, stop, &ex);
    if (r.ok()) r = AwaitReply(line, ex, reply, progress, stop);
    if (r.ok() && reply->status == kDeviceBusy) return Result::Of(Status::PeerBusy);
    return r;
  });
}

Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress, const StopFlag* stop) {
  Reply reply;
  const Result r = Request(line, command, payload, &reply, progress, stop);
  if (!r.ok()) return r;
  if (fields != nullptr) *fields = std::move(reply.fields);
  return Result::Device(reply.status);
}

Result StartStream(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop, Exchange* exchange, uint64_t* length) {
  return WhileBusy(line, stop, [&]() -> Result {
    Result r = SendRequest(line, command, payload, stop, exchange);
    if (!r.ok()) return r;
    for (;;) {
      Message m;
      r = ReceiveOf(line, *exchange, &m, stop);
      if (!r.ok()) return r;
      if (m.command == kCmdReady) {
        PayloadReader pr(m.payload);
        *length = pr.U64();
        return pr.failed() ? Result::Of(Status::ProtocolError) : Result{};
      }
      if (IsReply(m, *exchange)) {
        Reply reply;
        const Result parsed = ParseReply(m, &reply);
        if (!parsed.ok()) return parsed;
        // A reply in place of Ready is a refusal; a zero status here would
        // break the exchange.
        return reply.status != 0 ? Result::Device(reply.status) : Result::Of(Status::ProtocolError);
      }
      // Progress (an erase before the stream) only shows the phone is working.
    }
  });
}

void AbortOperation(Line& line, const Exchange& exchange) {
  Link& link = line.link();
  const auto deadline = Clock::now() + kAbortWait;
  bool sent = false;
  while (Clock::now() < deadline && link.failure() == Status::Ok) {
    if (!sent && !link.window_full()) {
      if (link.Send(kCmdAbort, nullptr, 0, nullptr, exchange.tag) != Status::Ok) return;
      sent = true;
    }
    // Waits for the reply, or for room in the window to send the Abort.
    Message m;
    const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()) + Millis(1);
    if (link.Receive(&m, std::min(left, Millis(20)), nullptr) == Status::Ok && sent &&
        m.tag == exchange.tag && IsReply(m, exchange)) {
      return;
    }
  }
}

}  // namespace wire
