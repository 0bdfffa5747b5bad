#include "norvane/wire/link.h"

#include <algorithm>

namespace wire {
namespace {
constexpr Millis kSlice{20};
}

Link::Link(ByteStream& stream, LinkOptions options)
    : stream_(stream), options_(options), read_buf_(256 * 1024) {
  decoder_.set_garbage_sink(
      [](void* self, uint8_t b) {
        auto* link = static_cast<Link*>(self);
        ++link->stats_.garbage_bytes;
        if (link->garbage_sink_ && link->garbage_sink_(b)) link->restart_pending_ = true;
      },
      this);
}

void Link::Reset() {
  decoder_.Reset();
  base_ = next_ = expected_ = 0;
  unacked_.clear();
  unacked_bytes_ = 0;
  inbound_.clear();
  retries_ = 0;
  nak_resends_ = 0;
  heard_bad_ = false;
  nak_sent_ = false;
  bad_in_a_row_ = 0;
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
  if (outgoing_hook_) {
    std::vector<uint8_t> copy = frame;
    outgoing_hook_(copy);
    s = stream_.Write(copy.data(), copy.size(), options_.write_timeout, stop);
  } else {
    s = stream_.Write(frame.data(), frame.size(), options_.write_timeout, stop);
  }
  return s == Status::Ok ? s : Fail(s);
}

Status Link::SendControl(FrameKind kind, uint32_t seq) {
  std::vector<uint8_t> frame;
  FrameHeader h;
  h.kind = kind;
  h.seq = seq;
  EncodeFrame(h, nullptr, 0, &frame);
  return WriteBytes(frame, nullptr);
}

Status Link::ResendAll() {
  last_resend_ = last_progress_ = Clock::now();
  resent_from_ = base_;
  for (auto& frame : unacked_) {
    ++stats_.frames_resent;
    const Status s = WriteBytes(frame, nullptr);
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
  nak_resends_ = 0;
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
  const auto now = Clock::now();
  if (!unacked_.empty()) {
    const auto due = last_progress_ + AckTimeout();
    if (now >= due) {
      if (++retries_ > options_.max_retries) {
        return Fail(heard_bad_ ? Status::Corrupted : Status::Timeout);
      }
      const Status s = ResendAll();
      if (s != Status::Ok) return s;
    } else {
      wait = std::min(wait, std::chrono::duration_cast<Millis>(due - now) + Millis(1));
    }
  }
  size_t got = 0;
  const Status rs = stream_.ReadSome(read_buf_.data(), read_buf_.size(), &got, wait);
  if (rs == Status::Timeout) return Status::Ok;
  if (rs != Status::Ok) return Fail(rs);

  std::vector<FrameDecoder::Output> frames;
  decoder_.Feed(read_buf_.data(), got, &frames);
  if (restart_pending_) {
    Reset();
    restarted_ = true;
    return Status::Ok;
  }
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
        Status s = Status::Ok;
        if (f.header.seq == expected_) {
          inbound_.push_back(Message{f.header.command, f.header.tag, std::move(f.payload)});
          ++expected_;
          nak_sent_ = false;
          s = SendControl(FrameKind::Ack, expected_);
        } else if (static_cast<int32_t>(f.header.seq - expected_) < 0) {
          s = SendControl(FrameKind::Ack, expected_);  // a copy we already have
        } else {
          s = MaybeNak();  // a frame went missing before this one
        }
        if (s != Status::Ok) return s;
        break;
      }
      case FrameKind::Ack:
        HandleAck(f.header.seq);
        break;
      case FrameKind::Nak: {
        HandleAck(f.header.seq);
        // A second Nak for the frame just resent is the answer to the
        // frames that were already on their way: ignore it for a while.
        const bool echo =
            resent_from_ == base_ && Clock::now() - last_resend_ < options_.ack_timeout / 2;
        if (!unacked_.empty() && f.header.seq == base_ && !echo) {
          // Naks come quicker than time-outs; allow more of them before
          // calling the line hopeless.
          if (++nak_resends_ > 3 * options_.max_retries) return Fail(Status::Corrupted);
          const Status s = ResendAll();
          if (s != Status::Ok) return s;
        }
        break;
      }
    }
  }
  return Status::Ok;
}

Status Link::Send(uint16_t command, const uint8_t* data, size_t len, const StopFlag* stop,
                  uint16_t tag) {
  if (len > options_.max_payload) return Status::BadArgument;
  while (unacked_.size() >= options_.window) {
    if (failed_ != Status::Ok) return failed_;
    if (StopRequested(stop)) return Status::Stopped;
    const Status s = Pump(kSlice);
    if (s != Status::Ok) return s;
  }
  if (failed_ != Status::Ok) return failed_;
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
  return WriteBytes(unacked_.back(), stop);
}

Status Link::Receive(Message* out, Millis timeout, const StopFlag* stop) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (restarted_) return Status::Timeout;  // the caller looks at TakeRestart()
    if (!inbound_.empty()) {
      *out = std::move(inbound_.front());
      inbound_.pop_front();
      return Status::Ok;
    }
    if (failed_ != Status::Ok) return failed_;
    if (StopRequested(stop)) return Status::Stopped;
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
  while (!unacked_.empty()) {
    if (failed_ != Status::Ok) return failed_;
    if (StopRequested(stop)) return Status::Stopped;
    if (Clock::now() >= deadline) return Status::Timeout;
    const Status s = Pump(kSlice);
    if (s != Status::Ok) return s;
  }
  return Status::Ok;
}

}  // namespace wire
