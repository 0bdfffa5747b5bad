#include "norvane/handset/chunk_writer.h"

#include "norvane/wire/chunk_opener.h"
#include "norvane/wire/device_status.h"

namespace handset {

ChunkWriter::ChunkWriter(FlashModel& flash, SpanSet fresh, SpanSet deferred, uint64_t address,
                         uint32_t capabilities, uint32_t verify_error)
    : flash_(flash),
      fresh_(std::move(fresh)),
      deferred_(std::move(deferred)),
      capabilities_(capabilities),
      verify_error_(verify_error),
      at_(address) {
  thread_ = std::thread([this] { Run(); });
}

ChunkWriter::~ChunkWriter() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool ChunkWriter::Add(wire::Message chunk) {
  std::unique_lock<std::mutex> lock(mu_);
  changed_.wait(lock, [&] { return failure_ != 0 || queued_bytes_ < kQueueBytes; });
  if (failure_ != 0) return false;
  queued_bytes_ += chunk.payload.size();
  queue_.push_back(std::move(chunk));
  changed_.notify_all();
  return true;
}

uint32_t ChunkWriter::Finish() {
  std::unique_lock<std::mutex> lock(mu_);
  changed_.wait(lock, [&] { return queue_.empty() && !busy_; });
  uint32_t failure = failure_;
  lock.unlock();
  // The writer thread waits for more: at_ is this thread's now. What the
  // stream did not reach of the erase left to it is erased now.
  const uint64_t end = deferred_.empty() ? at_ : deferred_.spans().back().end;
  for (const Span& span : deferred_.Within(at_, std::max(at_, end))) {
    if (!flash_.FillErased(span.begin, span.end - span.begin) && failure == 0) {
      failure = wire::kDeviceStorageIo;
    }
  }
  return failure;
}

void ChunkWriter::Fail(uint32_t status) {
  std::lock_guard<std::mutex> lock(mu_);
  if (failure_ == 0) failure_ = status;
  // What still waits is not written.
  queue_.clear();
  queued_bytes_ = 0;
}

void ChunkWriter::Run() {
  // The next chunks are inflated on workers while this one is written.
  wire::ChunkOpener opener(capabilities_);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      if (opener.empty()) {
        busy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [&] { return ending_ || !queue_.empty(); });
        if (queue_.empty()) return;  // ending, and everything is written
      }
      bool took = false;
      while (!queue_.empty() && !opener.full()) {
        queued_bytes_ -= queue_.front().payload.size();
        opener.Add(std::move(queue_.front()));
        queue_.pop_front();
        took = true;
      }
      busy_ = true;
      if (took) changed_.notify_all();
    }
    // A failure drops the rest of the stream, what the workers hold too.
    auto fail = [&](uint32_t status) {
      Fail(status);
      while (!opener.empty()) opener.Pop();
    };
    wire::ChunkView view;
    if (!opener.Front(&view)) {
      fail(wire::kDeviceBadRequest);
      continue;
    }
    const bool known_erased = fresh_.Outside(at_, at_ + view.length).empty();
    bool differs = false;
    bool ok = true;
    if (view.shape == wire::ChunkView::Shape::Erased && known_erased) {
      // Erased flash reads 0xFF: where the erase was left to the stream,
      // the chunk's 0xFF bytes are that erase.
      for (const Span& span : deferred_.Within(at_, at_ + view.length)) {
        ok = ok && flash_.FillErased(span.begin, span.end - span.begin);
      }
    } else if (view.shape == wire::ChunkView::Shape::Erased) {
      // Programming 0xFF changes nothing: the flash must hold 0xFF there.
      uint64_t bad_at = ~uint64_t{0};
      if (!flash_.IsErased(at_, view.length, &bad_at)) {
        ok = bad_at != ~uint64_t{0};
        differs = ok;
      }
    } else if (known_erased) {
      ok = flash_.ProgramErased(at_, view.bytes, view.length);
    } else {
      ok = flash_.Program(at_, view.bytes, view.length, &differs);
    }
    if (!ok) {
      fail(wire::kDeviceStorageIo);
      continue;
    }
    if (differs) {
      fail(verify_error_);
      continue;
    }
    at_ += view.length;
    opener.Pop();
  }
}

}  // namespace handset
