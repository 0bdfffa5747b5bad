#pragma once
// Request and reply over a line, shared by the boot ROM and DA clients.
//
// Every request gets a tag of its own, which every message of its exchange
// carries (Ready, Progress, Data, the reply, an Abort). Messages with
// another tag belong to an exchange given up earlier and are skipped, so a
// late answer can never pass for the answer to a newer request.

#include <functional>
#include <vector>

#include "norvane/wire/codec.h"
#include "norvane/wire/line.h"
#include "norvane/wire/protocol.h"

namespace wire {

// Progress message fields.
using ProgressHook = std::function<void(uint64_t done, uint64_t total, uint32_t value)>;

struct Exchange {
  uint16_t command = 0;
  uint16_t tag = 0;
};

struct Reply {
  uint32_t status = 0;
  std::vector<uint8_t> fields;  // the payload after the status word
};

// Sends a request with a new tag; `*exchange` identifies it from then on.
Result SendRequest(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop, Exchange* exchange);
// Sends one chunk of a stream to the phone.
Status SendData(Line& line, const Exchange& exchange, const uint8_t* data, size_t len,
                const StopFlag* stop);
// Waits for the reply, handing Progress messages to `progress`. Every
// message of the exchange resets the silence limit (reply_timeout). A stop
// sends Abort.
Result AwaitReply(Line& line, const Exchange& exchange, Reply* reply, const ProgressHook& progress,
                  const StopFlag* stop);
// SendRequest then AwaitReply; a non-zero status becomes the Result.
Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress = {},
            const StopFlag* stop = nullptr);
// After a stream request: waits for Ready (its length into `length`) or for
// an early reply, which becomes the Result.
Result AwaitReady(Line& line, const Exchange& exchange, uint64_t* length, const StopFlag* stop);
// The next message of the exchange (stale ones skipped); a stop sends Abort.
Result ReceiveOf(Line& line, const Exchange& exchange, Message* m, const StopFlag* stop);
// True when `m` is the reply of the exchange.
inline bool IsReply(const Message& m, const Exchange& e) {
  return m.command == (e.command | kReplyBit);
}
// Tells the phone to abandon the exchange and waits a moment for its reply.
void AbortOperation(Line& line, const Exchange& exchange);

}  // namespace wire
