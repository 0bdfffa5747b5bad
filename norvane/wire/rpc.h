#pragma once
// Request and reply over a line, shared by the boot ROM, DA, engineering
// mode and GPS clients.
//
// Every request gets a tag of its own, which every message of its exchange
// carries (Ready, Progress, Data, the reply, an Abort). Messages with
// another tag belong to an exchange given up earlier and are skipped, so a
// late answer can never pass for the answer to a newer request.
//
// A phone that answers "busy" is asked again, after a short pause, for as
// long as the line's reply_timeout lasts; only then does the caller see
// PeerBusy. Nothing new is sent once the stop flag asks to stop, and every
// wait ends within a few milliseconds of a stop.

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

// How long a stopped exchange waits for the phone to confirm its Abort. A
// silent phone costs no more than this; a phone that answers later ends the
// old operation anyway when the next request comes.
constexpr Millis kAbortWait{150};
// The pause before a request the phone answered "busy" is sent again.
constexpr Millis kBusyPause{50};

// Sends a request with a new tag; `*exchange` identifies it from then on.
// Stopped, with nothing sent, when the stop flag already asks to stop.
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
// A whole request: sent, answered, and sent again while the phone answers
// "busy". Ok with the phone's answer in `*reply` (whatever its status), or
// the line's failure (PeerBusy once the phone stayed busy too long).
Result Request(Line& line, uint16_t command, const std::vector<uint8_t>& payload, Reply* reply,
               const ProgressHook& progress, const StopFlag* stop);
// Request, with a non-zero status as the Result.
Result Call(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
            std::vector<uint8_t>* fields, const ProgressHook& progress = {},
            const StopFlag* stop = nullptr);
// A stream request: sent, then Ready (its length into `length`) awaited; a
// reply in its place is a refusal and becomes the Result. Sent again while
// the phone answers "busy".
Result StartStream(Line& line, uint16_t command, const std::vector<uint8_t>& payload,
                   const StopFlag* stop, Exchange* exchange, uint64_t* length);
// The next message of the exchange (stale ones skipped); a stop sends Abort.
Result ReceiveOf(Line& line, const Exchange& exchange, Message* m, const StopFlag* stop);
// True when `m` is the reply of the exchange.
inline bool IsReply(const Message& m, const Exchange& e) {
  return m.command == (e.command | kReplyBit);
}
// Tells the phone to abandon the exchange and waits at most kAbortWait for
// its reply.
void AbortOperation(Line& line, const Exchange& exchange);

}  // namespace wire
