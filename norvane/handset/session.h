#pragma once
// One host connection to the phone, from a start sequence to the line's
// end: the link, the mode and what the boot ROM has been told so far.
// Handlers answer through it.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "norvane/handset/command_table.h"
#include "norvane/handset/span_set.h"
#include "norvane/wire/link.h"
#include "norvane/wire/records.h"

namespace handset {

class Handset;

class Session {
 public:
  // The longest the phone waits for a host that has gone quiet: for the
  // next chunk of a stream, and for the acknowledgement of its answers.
  static constexpr wire::Millis kHostSilence{30000};

  Session(Handset& handset, wire::Link& link, const std::atomic<bool>& stop)
      : handset_(handset), link_(link), stop_(stop) {}

  Handset& handset() { return handset_; }
  wire::Link& link() { return link_; }

  // The request being handled: its tag goes on every answer.
  void Begin(const wire::Message& request) { tag_ = request.tag; }
  // A request that arrived while another was under way (the host gave up
  // on the first); the handset handles it next.
  bool TakeDeferred(wire::Message* out);

  // Answers: the reply to `command` with a status and fields.
  void Reply(uint16_t command, uint32_t status, const std::vector<uint8_t>& fields = {});
  void Ready(uint64_t length);
  void Progress(uint64_t done, uint64_t total, uint32_t value = 0);
  // A stream chunk in the shape `command` (chunk_pipeline.h).
  void SendChunk(uint16_t command, const uint8_t* payload, size_t size);

  enum class Next { Data, Abort, Lost };
  // The next chunk of the current request's stream from the host (Data,
  // or another chunk shape); chunks of other requests are skipped.
  Next ReceiveData(wire::Message* out);
  // True when the host has sent Abort for the current request, or moved on
  // to another request (checked without waiting).
  bool AbortRequested();
  // False once the line failed, the host started over or the server is
  // stopping.
  bool alive() const;

  // Starts over after a start sequence: boot ROM, nothing told yet.
  void Restart();

  Mode mode = Mode::BootRom;
  // Boot ROM state.
  std::vector<uint8_t> challenge;
  bool authenticated = false;
  bool cert_accepted = false;
  bool rootcert_accepted = false;
  bool da_loaded = false;
  uint32_t da_address = 0;
  std::string da_version;
  // DA state.
  wire::RamInfo ext_ram;
  // What PlanWrites announced, and what erase-first writes have erased in
  // this session and not written yet. An erase-first write erases only what
  // of its range is not in `erased`, and with it the planned ranges of the
  // same blocks, keeping every other byte: the writes of a plan erase each
  // block once.
  SpanSet planned;
  SpanSet erased;
  // Set by Disconnect: the DA ended; with reset the phone restarts (the
  // server decides what a restart means), else it waits in its boot ROM
  // for the next start sequence.
  bool disconnected = false;
  bool reset_requested = false;
  // A baud change waiting for its reply to be acknowledged.
  uint32_t pending_baud = 0;
  // The chunk shapes the host and the DA agreed on (wire::kCap*).
  uint32_t capabilities = 0;

 private:
  // Sorts a message that came during the current request: true when it
  // ends the request (Abort, or a new request, which is deferred).
  bool EndsCurrent(wire::Message& m);

  Handset& handset_;
  wire::Link& link_;
  const std::atomic<bool>& stop_;
  uint16_t tag_ = 0;
  bool has_deferred_ = false;
  wire::Message deferred_;
};

}  // namespace handset
