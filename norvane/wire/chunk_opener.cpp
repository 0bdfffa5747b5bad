#include "norvane/wire/chunk_opener.h"

#include "norvane/wire/protocol.h"

namespace wire {

struct ChunkOpener::Entry {
  enum class State { Direct, Waiting, Inflating, Inflated, Bad };
  explicit Entry(size_t max_chunk) : out(new uint8_t[max_chunk]) {}
  Message message;
  std::unique_ptr<uint8_t[]> out;  // not zeroed: only the pages in use count
  size_t length = 0;
  State state = State::Direct;
};

ChunkOpener::ChunkOpener(uint32_t capabilities, size_t max_chunk)
    : capabilities_(capabilities), max_chunk_(max_chunk), reader_(max_chunk) {
  const bool deflating = (capabilities_ & kCapDeflatedChunks) != 0;
  // Buffers for inflating only where a chunk may be deflated.
  for (size_t i = 0; i < kDepth; ++i) {
    entries_.push_back(std::make_unique<Entry>(deflating ? max_chunk_ : 0));
    free_.push_back(entries_.back().get());
  }
  if (!deflating) return;
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
}

ChunkOpener::~ChunkOpener() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ChunkOpener::Add(Message m) {
  Entry* e = free_.back();
  free_.pop_back();
  e->length = ChunkLength(m, capabilities_, max_chunk_);
  const bool deflated = m.command == kCmdDataDeflated && e->length > 0 && !workers_.empty();
  e->message = std::move(m);
  std::lock_guard<std::mutex> lock(mu_);
  e->state = deflated ? Entry::State::Waiting : Entry::State::Direct;
  queue_.push_back(e);
  if (deflated) work_.notify_one();
}

bool ChunkOpener::FrontReady() {
  if (queue_.empty()) return false;
  std::lock_guard<std::mutex> lock(mu_);
  const Entry::State s = queue_.front()->state;
  return s != Entry::State::Waiting && s != Entry::State::Inflating;
}

bool ChunkOpener::Front(ChunkView* out) {
  Entry* e = queue_.front();
  {
    std::unique_lock<std::mutex> lock(mu_);
    inflated_.wait(lock, [&] {
      return e->state != Entry::State::Waiting && e->state != Entry::State::Inflating;
    });
  }
  switch (e->state) {
    case Entry::State::Inflated:
      *out = {ChunkView::Shape::Deflated, e->out.get(), e->length};
      return true;
    case Entry::State::Bad:
      return false;
    default:
      return reader_.Open(e->message, capabilities_, out);
  }
}

void ChunkOpener::Pop() {
  if (queue_.empty()) return;
  Entry* e;
  {
    std::unique_lock<std::mutex> lock(mu_);
    e = queue_.front();
    // A worker may still read it (Pop without Front).
    inflated_.wait(lock, [&] { return e->state != Entry::State::Inflating; });
    queue_.pop_front();
  }
  e->message.payload.clear();
  free_.push_back(e);
}

ChunkOpener::Entry* ChunkOpener::NextToInflate() {
  // The oldest first: the caller takes them in order.
  for (Entry* e : queue_) {
    if (e->state == Entry::State::Waiting) return e;
  }
  return nullptr;
}

void ChunkOpener::Work() {
  ChunkInflater inflater;
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    Entry* e = nullptr;
    work_.wait(lock, [&] { return ending_ || (e = NextToInflate()) != nullptr; });
    if (ending_) return;
    e->state = Entry::State::Inflating;
    lock.unlock();
    const bool ok = InflateChunk(inflater, e->message, e->length, e->out.get());
    lock.lock();
    e->state = ok ? Entry::State::Inflated : Entry::State::Bad;
    inflated_.notify_all();
  }
}

}  // namespace wire
