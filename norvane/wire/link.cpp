#include "norvane/wire/link.h"

#include <algorithm>

namespace wire {
namespace {
constexpr Millis kSlice{20};
// The most one read of the line takes.
constexpr size_t kReadAtOnce = 256 * 1024;
// Full frames are acknowledged at least this often, whatever the window:
// a peer with a smaller window than ours would otherwise wait for them.
constexpr size_t kAckBytes = 2 * kMaxPayload;
}  // namespace

Link::Link(ByteStream& stream, LinkOptions options) : stream_(stream), options_(options) {
  decoder_.set_garbage_sink(
      [](void* self, uint8_t b) {
        auto* link = static_cast<Link*>(self);
        ++link->stats_.garbage_bytes;
        if (link->garbage_sink_ && link->garbage_sink_(b)) link->restart_pending_ = true;
        return link->restart_pending_;
      },
      this);
}

void Link::Reset() {
  decoder_.Reset();
  ResetSession();
}

void Link::ResetSession() {
  base_ = next_ = expected_ = 0;
  unacked_.clear();
  unacked_bytes_ = 0;
  inbound_.clear();
  retries_ = 0;
  resent_since_progress_ = false;
  heard_bad_ = false;
  nak_sent_ = false;
  bad_in_a_row_ = 0;
  ack_pending_ = false;
  frames_unacked_ = 0;
  bytes_unacked_ = 0;
  failed_ = Status::Ok;
  restart_pending_ = false;
}

Status Link::Fail(Status s) {
  if (s == Status::Vanished || s == Status::Timeout || s == Status::Corrupted ||
      s == Status::IoError) {
    failed_ = s;
  }
  return s;
}

Millis Link::AckTimeout() const {
  Millis t = options_.ack_timeout;
  if (options_.line_bytes_per_second > 0) {
    t += Millis(unacked_bytes_ * 1000 / options_.line_bytes_per_second);
  }
  return t;
}

Status Link::WriteBytes(const std::vector<uint8_t>& frame, const StopFlag* stop) {
  Status s;
  if (damage_hook_ && damage_hook_()) {
    std::vector<uint8_t> copy = frame;
    copy[copy.size() > kHeaderSize + kTrailerSize ? kHeaderSize : 9] ^= 0x20;
    s = stream_.Write(copy.data(), copy.size(), options_.write_timeout, stop);
  } else {
    s = stream_.Write(frame.data(), frame.size(), options_.write_timeout, stop);
  }
  return s == Status::Ok ? s : Fail(s);
}

Status Link::WriteData(const std::vector<uint8_t>& frame, const StopFlag* stop) {
  const Status s = WriteBytes(frame, stop);
  // A write can wait long for a peer that reads slowly; the wait for the
  // acknowledgement starts once the frame is out.
  last_data_write_ = Clock::now();
  return s;
}

Link::Clock::time_point Link::ResendDue() const {
  return std::max(last_progress_, last_data_write_) + AckTimeout();
}

Status Link::SendControl(FrameKind kind, uint32_t seq) {
  std::vector<uint8_t> frame;
  FrameHeader h;
  h.kind = kind;
  h.seq = seq;
  EncodeFrame(h, nullptr, 0, &frame);
  return WriteBytes(frame, nullptr);
}

Status Link::SendAck() {
  ack_pending_ = false;
  frames_unacked_ = 0;
  bytes_unacked_ = 0;
  return SendControl(FrameKind::Ack, expected_);
}

Status Link::AckIfPending() {
  return ack_pending_ ? SendAck() : Status::Ok;
}

size_t Link::AckEvery() const {
  // The peer keeps as many frames in flight as this side does, as a rule:
  // a quarter of them leaves it room to go on sending.
  return std::max<size_t>(options_.window / 4, 1);
}

Status Link::ResendAll() {
  resent_since_progress_ = true;
  for (auto& frame : unacked_) {
    ++stats_.frames_resent;
    const Status s = WriteData(frame, nullptr);
    if (s != Status::Ok) return s;
  }
  return Status::Ok;
}

void Link::HandleAck(uint32_t seq) {
  const uint32_t in_flight = next_ - base_;
  const uint32_t acked = seq - base_;
  if (acked == 0 || acked > in_flight) return;
  for (uint32_t i = 0; i < acked; ++i) {
    unacked_bytes_ -= unacked_.front().size();
    unacked_.pop_front();
  }
  base_ = seq;
  retries_ = 0;
  resent_since_progress_ = false;
  last_progress_ = Clock::now();
}

Status Link::MaybeNak() {
  const auto now = Clock::now();
  if (nak_sent_ && nak_for_ == expected_ && now - last_nak_ < options_.ack_timeout / 2) {
    return Status::Ok;  // already asked for this one a moment ago
  }
  nak_sent_ = true;
  nak_for_ = expected_;
  last_nak_ = now;
  ++stats_.naks_sent;
  return SendControl(FrameKind::Nak, expected_);
}

Status Link::Pump(Millis wait) {
  if (failed_ != Status::Ok) return failed_;
  if (!unacked_.empty()) {
    const auto now = Clock::now();
    const auto due = ResendDue();
    wait = now >= due ? Millis(0)
                      : std::min(wait, std::chrono::duration_cast<Millis>(due - now) + Millis(1));
  }
  size_t got = 0;
  Status rs;
  // Read straight into the decoder's buffer.
  uint8_t* const into = decoder_.Space(kReadAtOnce);
  if (ack_pending_) {
    // Frames that come back to back share one acknowledgement; once the
    // line has nothing more, the peer hears at once what arrived.
    rs = stream_.ReadSome(into, kReadAtOnce, &got, Millis(0));
    if (rs == Status::Timeout) {
      const Status s = SendAck();
      if (s != Status::Ok) return s;
      if (wait.count() > 0) rs = stream_.ReadSome(into, kReadAtOnce, &got, wait);
    }
  } else {
    rs = stream_.ReadSome(into, kReadAtOnce, &got, wait);
  }
  if (rs != Status::Ok && rs != Status::Timeout) return Fail(rs);
  if (rs == Status::Ok) {
    std::vector<FrameDecoder::Output> frames;
    decoder_.Commit(got, &frames);
    while (restart_pending_) {
      // The peer started over: what came before the start is dropped, what
      // came after it (its first frames) belongs to the new session.
      ResetSession();
      restarted_ = true;
      frames.clear();
      decoder_.Feed(nullptr, 0, &frames);
    }
    const Status s = Handle(frames);
    if (s != Status::Ok) return s;
  }
  // Judged after reading, so that an acknowledgement that came while this
  // thread was not running is never taken for silence.
  if (!unacked_.empty() && Clock::now() >= ResendDue()) {
    if (++retries_ > options_.max_retries) {
      return Fail(heard_bad_ ? Status::Corrupted : Status::Timeout);
    }
    return ResendAll();
  }
  return Status::Ok;
}

Status Link::Handle(std::vector<FrameDecoder::Output>& frames) {
  // An acknowledgement names the next frame expected, and so acknowledges
  // every frame before it: one does for several.
  bool ack_now = false;
  for (auto& f : frames) {
    if (f.event == FrameDecoder::Event::BadFrame) {
      ++stats_.bad_frames;
      heard_bad_ = true;
      if (++bad_in_a_row_ > options_.max_retries) return Fail(Status::Corrupted);
      if (f.header.kind == FrameKind::Data) {
        const Status s = MaybeNak();
        if (s != Status::Ok) return s;
      }
      continue;
    }
    bad_in_a_row_ = 0;
    ++stats_.frames_received;
    switch (f.header.kind) {
      case FrameKind::Data: {
        if (f.header.seq == expected_) {
          bytes_unacked_ += f.payload.size();
          inbound_.push_back(Message{f.header.command, f.header.tag, std::move(f.payload)});
          ++expected_;
          nak_sent_ = false;
          ack_pending_ = true;
          ++frames_unacked_;
        } else if (static_cast<int32_t>(f.header.seq - expected_) < 0) {
          ack_now = true;  // a copy we already have: the peer is resending
        } else {
          const Status s = MaybeNak();  // a frame went missing before this one
          if (s != Status::Ok) return s;
        }
        break;
      }
      case FrameKind::Ack:
        HandleAck(f.header.seq);
        break;
      case FrameKind::Nak: {
        HandleAck(f.header.seq);
        // Go back once per frame: the peer names the same frame again for
        // every frame that was already on its way behind it, however late
        // those answers come. Should the copy be damaged again, the
        // acknowledgement time-out sends it once more.
        if (!unacked_.empty() && f.header.seq == base_ && !resent_since_progress_) {
          const Status s = ResendAll();
          if (s != Status::Ok) return s;
        }
        break;
      }
    }
  }
  if (ack_now || frames_unacked_ >= AckEvery() || bytes_unacked_ >= kAckBytes) return SendAck();
  return Status::Ok;
}

Status Link::Send(uint16_t command, const uint8_t* data, size_t len, const StopFlag* stop,
                  uint16_t tag) {
  if (len > options_.max_payload) return Status::BadArgument;
  while (unacked_.size() >= options_.window && !restarted_) {
    if (failed_ != Status::Ok) return failed_;
    if (StopAsked(stop)) return Status::Stopped;
    const Status s = Pump(kSlice);
    if (s != Status::Ok) return s;
  }
  if (failed_ != Status::Ok) return failed_;
  // Nothing of the session the peer left may go out in its new one.
  if (restarted_) return Status::Timeout;
  if (const Status s = AckIfPending(); s != Status::Ok) return s;
  FrameHeader h;
  h.kind = FrameKind::Data;
  h.command = command;
  h.tag = tag;
  h.seq = next_++;
  std::vector<uint8_t> frame;
  frame.reserve(kHeaderSize + len + kTrailerSize);
  EncodeFrame(h, data, len, &frame);
  if (unacked_.empty()) last_progress_ = Clock::now();
  unacked_bytes_ += frame.size();
  unacked_.push_back(std::move(frame));
  ++stats_.frames_sent;
  return WriteData(unacked_.back(), stop);
}

Status Link::Receive(Message* out, Millis timeout, const StopFlag* stop) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (restarted_) return Status::Timeout;  // the caller looks at TakeRestart()
    // A stop wins over messages that wait: a peer that streams quicker than
    // they are taken would otherwise keep it from being seen.
    if (StopAsked(stop)) return Status::Stopped;
    if (inbound_.size() == 1 && ack_pending_ && failed_ == Status::Ok) {
      // The last message that waits: whatever else came meanwhile joins the
      // queue, or the peer hears now that everything arrived. A failure
      // of the line shows once the messages that wait are taken.
      Pump(Millis(0));
      if (restarted_) return Status::Timeout;
    }
    if (!inbound_.empty()) {
      *out = std::move(inbound_.front());
      inbound_.pop_front();
      return Status::Ok;
    }
    if (failed_ != Status::Ok) return failed_;
    const auto now = Clock::now();
    if (now >= deadline && timeout.count() > 0) return Status::Timeout;
    const Millis left = std::chrono::duration_cast<Millis>(deadline - now);
    const Status s = Pump(std::max(Millis(0), std::min(left, kSlice)));
    if (s != Status::Ok) return s;
    if (timeout.count() == 0 && inbound_.empty()) return Status::Timeout;
  }
}

Status Link::Flush(Millis timeout, const StopFlag* stop) {
  const auto deadline = Clock::now() + timeout;
  if (failed_ == Status::Ok) {
    if (const Status s = AckIfPending(); s != Status::Ok) return s;
  }
  while (!unacked_.empty()) {
    if (failed_ != Status::Ok) return failed_;
    if (StopAsked(stop)) return Status::Stopped;
    if (Clock::now() >= deadline) return Status::Timeout;
    const Status s = Pump(kSlice);
    if (s != Status::Ok) return s;
  }
  return Status::Ok;
}

}  // namespace wire
