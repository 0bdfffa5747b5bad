#include "norvane/wire/chunk_pipeline.h"

#include <algorithm>

#include "norvane/wire/chunk_codec.h"
#include "norvane/wire/protocol.h"

namespace wire {
namespace {

size_t GroupSize(uint32_t capabilities, size_t chunk, size_t group) {
  if (capabilities == 0 || group <= chunk) return chunk;
  return group / chunk * chunk;
}

}  // namespace

void PipelineStats::Count(uint16_t command, size_t size) {
  if (command == kCmdDataDeflated) {
    ++deflated;
  } else if (command == kCmdDataErased) {
    ++erased;
  } else {
    ++plain;
  }
  payload_bytes += size;
}

struct ChunkPipeline::Group {
  enum class State {
    Free,       // in free_ or being filled
    Waiting,    // pushed, for a worker to deflate
    Deflating,  // a worker reads it
    Deflated,   // `packed` holds its DataDeflated payload
    Plain,      // goes chunk by chunk
    Erased,     // all 0xFF: `packed` holds its DataErased payload
  };
  Group(size_t size, size_t bound) : raw(new uint8_t[size]), packed(new uint8_t[bound]) {}
  std::unique_ptr<uint8_t[]> raw;  // not zeroed: only the pages in use count
  std::unique_ptr<uint8_t[]> packed;
  size_t length = 0;
  size_t packed_size = 0;
  size_t sent = 0;            // bytes of it sent chunk by chunk
  bool erased_chunk = false;  // a chunk of it is all 0xFF
  State state = State::Free;
  bool taken = false;   // the sender has begun it: no worker starts it
  bool popped = false;  // sent while a worker still read it: the worker frees it
};

ChunkPipeline::ChunkPipeline(uint32_t capabilities, size_t chunk_size, size_t group_size,
                             bool patient)
    : capabilities_(capabilities),
      chunk_size_(std::max<size_t>(chunk_size, 1)),
      group_size_(GroupSize(capabilities, chunk_size_, group_size)),
      depth_((capabilities & kCapDeflatedChunks) != 0 ? kDepth : 1),
      patient_(patient) {
  const int workers = (capabilities_ & kCapDeflatedChunks) != 0 ? kWorkers : 0;
  // A popped group may still be in a worker's hands: one more each.
  const size_t count = depth_ + static_cast<size_t>(workers);
  const size_t bound = std::max<size_t>(ChunkDeflater::Bound(group_size_), 4);
  for (size_t i = 0; i < count; ++i) {
    groups_.push_back(std::make_unique<Group>(group_size_, bound));
    free_.push_back(groups_.back().get());
  }
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ChunkPipeline::~ChunkPipeline() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ending_ = true;
  }
  room_.notify_all();
  work_.notify_all();
  if (feeder_.joinable()) feeder_.join();
  for (std::thread& t : workers_) t.join();
}

bool ChunkPipeline::empty() const {
  std::lock_guard<std::mutex> lock(mu_);
  return queue_.empty();
}

void ChunkPipeline::Feed(uint64_t length, FillFn fill) {
  if (feeder_.joinable()) return;
  feeder_ = std::thread([this, length, fill = std::move(fill)] { FeedAll(length, fill); });
}

void ChunkPipeline::FeedAll(uint64_t length, const FillFn& fill) {
  for (uint64_t read = 0; read < length;) {
    Group* g = nullptr;
    {
      std::unique_lock<std::mutex> lock(mu_);
      room_.wait(lock, [&] { return ending_ || (queue_.size() < depth_ && !free_.empty()); });
      if (ending_) return;
      g = free_.back();
      free_.pop_back();
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(group_size_, length - read));
    if (!fill(g->raw.get(), n)) {
      std::lock_guard<std::mutex> lock(mu_);
      Release(g);
      feed_failed_ = true;
      pushed_.notify_all();
      return;
    }
    Push(g, n);
    read += n;
  }
}

ChunkPipeline::Next ChunkPipeline::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  if (!pushed_.wait_for(lock, timeout, [&] { return !queue_.empty() || feed_failed_; })) {
    return Next::Waiting;
  }
  return queue_.empty() ? Next::Failed : Next::Ready;
}

void ChunkPipeline::Push(Group* g, size_t n) {
  g->length = std::min(n, group_size_);
  g->sent = 0;
  g->taken = false;
  g->popped = false;
  Group::State state = Group::State::Plain;
  g->erased_chunk = false;
  if ((capabilities_ & kCapErasedChunks) != 0) {
    for (size_t at = 0; at < g->length && !g->erased_chunk; at += chunk_size_) {
      g->erased_chunk = AllErased(g->raw.get() + at, std::min(chunk_size_, g->length - at));
    }
    if (g->erased_chunk && AllErased(g->raw.get(), g->length)) {
      PutErasedPayload(g->packed.get(), g->length);
      g->packed_size = kLengthField;
      state = Group::State::Erased;
    }
  }
  bool wake = false;
  std::lock_guard<std::mutex> lock(mu_);
  if (state != Group::State::Erased && !workers_.empty() &&
      ChunkDeflater::LooksCompressible(g->raw.get(), g->length)) {
    state = Group::State::Waiting;
    wake = true;
  }
  g->state = state;
  queue_.push_back(g);
  pushed_.notify_one();
  if (wake) work_.notify_one();
}

PackedChunk ChunkPipeline::Front() {
  std::unique_lock<std::mutex> lock(mu_);
  Group* g = queue_.front();
  if (patient_ && g->sent == 0) {
    deflated_.wait(lock, [&] {
      return g->state != Group::State::Waiting && g->state != Group::State::Deflating;
    });
  }
  g->taken = true;
  front_taken_ = true;
  PackedChunk p;
  if (g->sent == 0 && g->state == Group::State::Deflated) {
    p = {kCmdDataDeflated, g->packed.get(), g->packed_size, g->length};
  } else if (g->sent == 0 && g->state == Group::State::Erased) {
    p = {kCmdDataErased, g->packed.get(), g->packed_size, g->length};
  } else if (g->sent == 0 && g->state == Group::State::Plain && !g->erased_chunk &&
             group_size_ > chunk_size_) {
    // It did not shrink (or was left alone): one message as it is, so
    // that incompressible data goes in full frames.
    p = {kCmdData, g->raw.get(), g->length, g->length};
  } else {
    // Not deflated (yet): the line does not wait for a worker.
    const uint8_t* chunk = g->raw.get() + g->sent;
    const size_t n = std::min(chunk_size_, g->length - g->sent);
    if ((capabilities_ & kCapErasedChunks) != 0 && AllErased(chunk, n)) {
      PutErasedPayload(erased_payload_, n);
      p = {kCmdDataErased, erased_payload_, sizeof erased_payload_, n};
    } else {
      p = {kCmdData, chunk, n, n};
    }
  }
  front_ = p;
  return p;
}

void ChunkPipeline::Pop() {
  if (empty()) return;
  if (!front_taken_) Front();  // counted as what it would have gone as
  front_taken_ = false;
  stats_.Count(front_.command, front_.size);
  std::lock_guard<std::mutex> lock(mu_);
  Group* g = queue_.front();
  g->sent += front_.length;
  if (g->sent < g->length) return;
  queue_.pop_front();
  if (g->state == Group::State::Deflating) {
    g->popped = true;  // the worker lets it go when it is done
  } else {
    Release(g);
  }
}

void ChunkPipeline::Release(Group* g) {
  g->state = Group::State::Free;
  free_.push_back(g);
  room_.notify_one();
}

ChunkPipeline::Group* ChunkPipeline::NextToDeflate() {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    if ((*it)->state == Group::State::Waiting && !(*it)->taken) return *it;
  }
  return nullptr;
}

void ChunkPipeline::Work() {
  ChunkDeflater deflater;
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    Group* g = nullptr;
    work_.wait(lock, [&] { return ending_ || (g = NextToDeflate()) != nullptr; });
    if (ending_) return;
    g->state = Group::State::Deflating;
    lock.unlock();
    size_t size = 0;
    const bool shrank = deflater.Pack(g->raw.get(), g->length, g->packed.get(), &size);
    lock.lock();
    if (g->popped) {
      Release(g);
    } else {
      g->packed_size = size;
      g->state = shrank ? Group::State::Deflated : Group::State::Plain;
    }
    deflated_.notify_all();
  }
}

}  // namespace wire
