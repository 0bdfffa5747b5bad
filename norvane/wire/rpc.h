#pragma once
// Request and reply over a line, shared by the boot ROM and DA clients.

#include <functional>
#include <vector>

#include "norvane/wire/codec.h"
#include "norvane/wire/line.h"
#include "norvane/wire/protocol.h"

namespace wire {

// Progress message fields.
using ProgressHook = std::function<void(uint64_t done, uint64_t total, uint32_t value)>;

struct Reply {
  uint32_t status = 0;
  std::vector<uint8_t> fields;  // the payload after the status word
};

// Sends a request.
Result SendRequest(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop);
// Waits for the reply to `command`, handing Progress messages to `progress`.
// Every message resets the silence limit (reply_timeout). A stop sends Abort.
Result AwaitReply(Line& line, uint16_t command, Reply* reply, const ProgressHook& progress,
                  const StopFlag* stop);
// SendRequest then AwaitReply; a non-zero status becomes the Result.
Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress = {},
            const StopFlag* stop = nullptr);
// After a stream request: waits for Ready (its length into `length`) or for
// an early reply, which becomes the Result.
Result AwaitReady(Line& line, uint16_t command, uint64_t* length, const StopFlag* stop);
// Tells the phone to abandon `command` and waits a moment for its reply.
void AbortOperation(Line& line, uint16_t command);

}  // namespace wire
