#pragma once
// The reliable link: messages over frames, in order, each acknowledged.
//
// Sending keeps up to `window` frames in flight (go-back-N): the receiver
// acknowledges the frames that arrive in order (one acknowledgement, naming
// the next frame it expects, for every quarter window of frames that come
// back to back or every two full frames' payload, and at once when the
// line has nothing more), answers a damaged or
// out-of-order frame with a Nak naming the frame it wants, and the sender
// sends everything from there again on the first Nak for it or when nothing
// has been acknowledged for `ack_timeout` since the last frame went out
// (the line's input is read before that is judged, so a thread that was
// kept from running never takes a waiting acknowledgement for silence).
// A frame sent `max_retries` times without progress ends the link with
// Timeout (nothing heard) or Corrupted (only damaged frames heard); so do
// more than `max_retries` damaged frames in a row on the receiving side.
// Garbage between frames is skipped.
//
// The link is driven by the thread that calls it: every call pumps the line
// (reads, acknowledges, resends) while it waits, polls the stop flag every
// few milliseconds and returns by its time limit. Vanished, Timeout and
// Corrupted from the line are sticky until Reset.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "norvane/wire/byte_stream.h"
#include "norvane/wire/frame.h"

namespace wire {

struct LinkOptions {
  size_t window = 8;           // Data frames in flight
  Millis ack_timeout{400};     // resend when nothing was acknowledged for this long
  int max_retries = 6;         // resends without progress before giving up
  Millis write_timeout{5000};  // one frame's write
  uint32_t max_payload = kMaxPayload;
  uint32_t line_bytes_per_second = 0;  // 0: unthrottled (pty); else stretches ack_timeout
};

struct Message {
  uint16_t command = 0;
  uint16_t tag = 0;  // the request this message belongs to (0: none)
  std::vector<uint8_t> payload;
};

struct LinkStats {
  uint64_t frames_sent = 0;
  uint64_t frames_resent = 0;
  uint64_t frames_received = 0;
  uint64_t bad_frames = 0;
  uint64_t naks_sent = 0;
  uint64_t garbage_bytes = 0;
};

class Link {
 public:
  explicit Link(ByteStream& stream, LinkOptions options = {});

  // Queues one message (payload up to max_payload); waits while the window is full.
  Status Send(uint16_t command, const uint8_t* data, size_t len, const StopFlag* stop,
              uint16_t tag = 0);
  Status Send(uint16_t command, const std::vector<uint8_t>& payload, const StopFlag* stop,
              uint16_t tag = 0) {
    return Send(command, payload.data(), payload.size(), stop, tag);
  }
  // The next message in order, waiting at most `timeout`. Stopped as soon
  // as the stop flag is set, even while messages wait (they stay queued).
  Status Receive(Message* out, Millis timeout, const StopFlag* stop);
  // Like Receive, but only takes what arrives within `wait` (0: what is
  // already on the line). Timeout when nothing came.
  Status Poll(Message* out, Millis wait) { return Receive(out, wait, nullptr); }
  // Waits until the peer has acknowledged everything sent.
  Status Flush(Millis timeout, const StopFlag* stop);
  // A new session: sequence numbers from 0, queues and errors cleared.
  void Reset();

  ByteStream& stream() { return stream_; }
  const LinkOptions& options() const { return options_; }
  void set_options(const LinkOptions& options) { options_ = options; }
  const LinkStats& stats() const { return stats_; }
  Status failure() const { return failed_; }
  // Send would wait: `window` frames are in flight unacknowledged.
  bool window_full() const { return unacked_.size() >= options_.window; }

  // Fault injection (the handset): asked before each frame is written;
  // true sends a damaged copy of it (a payload byte, or the header's
  // sequence when there is no payload), so the peer has to ask again.
  void set_damage_hook(std::function<bool()> hook) { damage_hook_ = std::move(hook); }
  // Receives every byte that was skipped as garbage. When it returns true
  // the peer has started over: the link resets itself at once (what came
  // before that byte is dropped, what follows it is the new session's) and
  // TakeRestart() reports it. Until then Receive and Send answer Timeout,
  // so that nothing of the old session goes out in the new one.
  void set_garbage_sink(std::function<bool(uint8_t)> sink) { garbage_sink_ = std::move(sink); }
  bool restart_seen() const { return restarted_; }
  bool TakeRestart() {
    const bool r = restarted_;
    restarted_ = false;
    return r;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Status Pump(Millis wait);
  Status Handle(std::vector<FrameDecoder::Output>& frames);
  // Sequence numbers, queues and errors cleared; unread input stays.
  void ResetSession();
  Status WriteBytes(const std::vector<uint8_t>& frame, const StopFlag* stop);
  Status WriteData(const std::vector<uint8_t>& frame, const StopFlag* stop);
  Clock::time_point ResendDue() const;
  Status SendControl(FrameKind kind, uint32_t seq);
  Status SendAck();
  Status AckIfPending();
  size_t AckEvery() const;
  Status ResendAll();
  void HandleAck(uint32_t seq);
  Status MaybeNak();
  Millis AckTimeout() const;
  Status Fail(Status s);

  ByteStream& stream_;
  LinkOptions options_;
  FrameDecoder decoder_;

  // Sending side.
  uint32_t base_ = 0;                         // oldest unacknowledged
  uint32_t next_ = 0;                         // next to assign
  std::deque<std::vector<uint8_t>> unacked_;  // encoded frames base_..next_-1
  size_t unacked_bytes_ = 0;
  Clock::time_point last_progress_{};
  Clock::time_point last_data_write_{};
  int retries_ = 0;
  bool resent_since_progress_ = false;  // the frames in flight went out again
  bool heard_bad_ = false;

  // Receiving side.
  uint32_t expected_ = 0;
  std::deque<Message> inbound_;
  Clock::time_point last_nak_{};
  bool nak_sent_ = false;
  uint32_t nak_for_ = 0;
  int bad_in_a_row_ = 0;
  bool ack_pending_ = false;   // frames arrived that the peer has not heard of
  size_t frames_unacked_ = 0;  // how many
  size_t bytes_unacked_ = 0;   // and their payload

  Status failed_ = Status::Ok;
  LinkStats stats_;
  std::function<bool()> damage_hook_;
  std::function<bool(uint8_t)> garbage_sink_;
  bool restart_pending_ = false;
  bool restarted_ = false;
};

}  // namespace wire
