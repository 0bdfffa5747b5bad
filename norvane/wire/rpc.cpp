#include "norvane/wire/rpc.h"

namespace wire {
namespace {

bool IsReplyTo(const Message& m, uint16_t command) {
  return m.command == (command | kReplyBit);
}

Result ParseReply(const Message& m, Reply* reply) {
  PayloadReader r(m.payload);
  reply->status = r.U32();
  if (r.failed()) return Result::Of(Status::ProtocolError);
  reply->fields = r.Rest();
  return Result{};
}

}  // namespace

Result SendRequest(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop) {
  return Result::Of(line.link().Send(command, payload, stop));
}

Result AwaitReply(Line& line, uint16_t command, Reply* reply, const ProgressHook& progress,
                  const StopFlag* stop) {
  for (;;) {
    Message m;
    const Status s = line.link().Receive(&m, line.options().reply_timeout, stop);
    if (s == Status::Stopped) {
      AbortOperation(line, command);
      return Result::Of(Status::Stopped);
    }
    if (s != Status::Ok) return Result::Of(s);
    if (IsReplyTo(m, command)) return ParseReply(m, reply);
    if (m.command == kCmdProgress && progress) {
      PayloadReader r(m.payload);
      const uint64_t done = r.U64(), total = r.U64();
      const uint32_t value = r.U32();
      if (!r.failed()) progress(done, total, value);
    }
    // Anything else (Data of an abandoned stream, a late reply) is stale.
  }
}

Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress, const StopFlag* stop) {
  Result r = SendRequest(line, command, payload, stop);
  if (!r.ok()) return r;
  Reply reply;
  r = AwaitReply(line, command, &reply, progress, stop);
  if (!r.ok()) return r;
  if (fields != nullptr) *fields = std::move(reply.fields);
  return Result::Device(reply.status);
}

Result AwaitReady(Line& line, uint16_t command, uint64_t* length, const StopFlag* stop) {
  for (;;) {
    Message m;
    const Status s = line.link().Receive(&m, line.options().reply_timeout, stop);
    if (s == Status::Stopped) {
      AbortOperation(line, command);
      return Result::Of(Status::Stopped);
    }
    if (s != Status::Ok) return Result::Of(s);
    if (m.command == kCmdReady) {
      PayloadReader r(m.payload);
      *length = r.U64();
      return r.failed() ? Result::Of(Status::ProtocolError) : Result{};
    }
    if (IsReplyTo(m, command)) {
      Reply reply;
      const Result parsed = ParseReply(m, &reply);
      if (!parsed.ok()) return parsed;
      // A reply in place of Ready is a refusal; a zero status here would
      // break the exchange.
      return reply.status != 0 ? Result::Device(reply.status) : Result::Of(Status::ProtocolError);
    }
  }
}

void AbortOperation(Line& line, uint16_t command) {
  if (line.link().Send(kCmdAbort, nullptr, 0, nullptr) != Status::Ok) return;
  const auto deadline = std::chrono::steady_clock::now() + Millis(1000);
  while (std::chrono::steady_clock::now() < deadline) {
    Message m;
    if (line.link().Receive(&m, Millis(100), nullptr) == Status::Ok) {
      if (IsReplyTo(m, command)) return;
    } else if (line.link().failure() != Status::Ok) {
      return;
    }
  }
}

}  // namespace wire
