#include "norvane/wire/rpc.h"

namespace wire {
namespace {

Result ParseReply(const Message& m, Reply* reply) {
  PayloadReader r(m.payload);
  reply->status = r.U32();
  if (r.failed()) return Result::Of(Status::ProtocolError);
  reply->fields = r.Rest();
  return Result{};
}

}  // namespace

Result SendRequest(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop, Exchange* exchange) {
  exchange->command = command;
  exchange->tag = line.NewTag();
  return Result::Of(line.link().Send(command, payload, stop, exchange->tag));
}

Status SendData(Line& line, const Exchange& exchange, const uint8_t* data, size_t len,
                const StopFlag* stop) {
  return line.link().Send(kCmdData, data, len, stop, exchange.tag);
}

Result ReceiveOf(Line& line, const Exchange& exchange, Message* m, const StopFlag* stop) {
  for (;;) {
    const Status s = line.link().Receive(m, line.options().reply_timeout, stop);
    if (s == Status::Stopped) {
      AbortOperation(line, exchange);
      return Result::Of(Status::Stopped);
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

Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress, const StopFlag* stop) {
  Exchange ex;
  Result r = SendRequest(line, command, payload, stop, &ex);
  if (!r.ok()) return r;
  Reply reply;
  r = AwaitReply(line, ex, &reply, progress, stop);
  if (!r.ok()) return r;
  if (fields != nullptr) *fields = std::move(reply.fields);
  return Result::Device(reply.status);
}

Result AwaitReady(Line& line, const Exchange& exchange, uint64_t* length, const StopFlag* stop) {
  for (;;) {
    Message m;
    const Result got = ReceiveOf(line, exchange, &m, stop);
    if (!got.ok()) return got;
    if (m.command == kCmdReady) {
      PayloadReader r(m.payload);
      *length = r.U64();
      return r.failed() ? Result::Of(Status::ProtocolError) : Result{};
    }
    if (IsReply(m, exchange)) {
      Reply reply;
      const Result parsed = ParseReply(m, &reply);
      if (!parsed.ok()) return parsed;
      // A reply in place of Ready is a refusal; a zero status here would
      // break the exchange.
      return reply.status != 0 ? Result::Device(reply.status) : Result::Of(Status::ProtocolError);
    }
    // Progress (an erase before the stream) only shows the phone is working.
  }
}

void AbortOperation(Line& line, const Exchange& exchange) {
  if (line.link().Send(kCmdAbort, nullptr, 0, nullptr, exchange.tag) != Status::Ok) return;
  const auto deadline = std::chrono::steady_clock::now() + Millis(1000);
  while (std::chrono::steady_clock::now() < deadline) {
    Message m;
    if (line.link().Receive(&m, Millis(100), nullptr) == Status::Ok) {
      if (m.tag == exchange.tag && IsReply(m, exchange)) return;
    } else if (line.link().failure() != Status::Ok) {
      return;
    }
  }
}

}  // namespace wire
