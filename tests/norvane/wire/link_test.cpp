#include "norvane/wire/link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "norvane/wire/memory_pipe.h"

namespace wire {
namespace {

using Clock = std::chrono::steady_clock;
constexpr uint16_t kQuit = 0x7FFF;

LinkOptions FastOptions() {
  LinkOptions o;
  o.ack_timeout = Millis(60);
  o.max_retries = 5;
  return o;
}

std::vector<uint8_t> Payload(size_t n, uint8_t seed) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(seed + i * 13);
  return p;
}

// A peer on end 1 that sends every message back until it gets kQuit.
class EchoPeer {
 public:
  explicit EchoPeer(MemoryPipe& pipe, LinkOptions o = FastOptions())
      : link_(pipe.end(1), o), thread_([this] { Run(); }) {}
  ~EchoPeer() { thread_.join(); }
  Status result() const { return result_.load(); }
  bool done() const { return done_.load(); }
  // The other side has everything; the peer may stop answering.
  void Release() { released_ = true; }

 private:
  void Run() {
    RunLoop();
    done_ = true;
  }
  void RunLoop() {
    for (;;) {
      Message m;
      Status s = link_.Receive(&m, Millis(10000), nullptr);
      if (s != Status::Ok) {
        result_ = s;
        return;
      }
      if (m.command == kQuit) {
        result_ = link_.Flush(Millis(10000), nullptr);
        // Keep acknowledging until the other side has its answers too.
        while (!released_.load()) link_.Poll(&m, Millis(5));
        return;
      }
      s = link_.Send(m.command, m.payload, nullptr);
      if (s != Status::Ok) {
        result_ = s;
        return;
      }
    }
  }
  Link link_;
  std::atomic<Status> result_{Status::Ok};
  std::atomic<bool> done_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
};

// Sends `count` messages, reading echoes as they come, and checks every
// echo arrives intact and in order.
void ExchangeAndCheck(Link& link, EchoPeer& peer, int count, size_t size) {
  int received = 0;
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(link.Send(static_cast<uint16_t>(i), Payload(size, static_cast<uint8_t>(i)), nullptr),
              Status::Ok);
    Message m;
    while (link.Poll(&m, Millis(0)) == Status::Ok) {
      ASSERT_EQ(m.command, received);
      ASSERT_EQ(m.payload, Payload(size, static_cast<uint8_t>(received)));
      ++received;
    }
  }
  while (received < count) {
    Message m;
    ASSERT_EQ(link.Receive(&m, Millis(10000), nullptr), Status::Ok);
    ASSERT_EQ(m.command, received);
    ASSERT_EQ(m.payload, Payload(size, static_cast<uint8_t>(received)));
    ++received;
  }
  ASSERT_EQ(link.Send(kQuit, nullptr, 0, nullptr), Status::Ok);
  const Status flushed = link.Flush(Millis(10000), nullptr);
  peer.Release();
  ASSERT_EQ(flushed, Status::Ok);
  // Keep answering until the peer has its last acknowledgements too.
  Message m;
  while (!peer.done()) {
    const Status s = link.Poll(&m, Millis(5));
    ASSERT_TRUE(s == Status::Ok || s == Status::Timeout);
  }
}

TEST(LinkTest, DeliversMessagesInOrderBothWays) {
  MemoryPipe pipe;
  Link link(pipe.end(0), FastOptions());
  {
    EchoPeer peer(pipe);
    ExchangeAndCheck(link, peer, 200, 1500);
  }
  EXPECT_EQ(link.stats().frames_resent, 0u);
  EXPECT_EQ(link.stats().bad_frames, 0u);
}

TEST(LinkTest, KeepsAWindowOfFramesInFlightBeforeWaiting) {
  MemoryPipe pipe;
  LinkOptions o = FastOptions();
  o.window = 4;
  o.ack_timeout = Millis(60000);
  Link link(pipe.end(0), o);
  StopFlag stop{KOLM_STOP_REQUEST};
  // Nobody acknowledges: the first four go out at once, the fifth has to
  // wait for room and so notices the stop flag.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(link.Send(1, Payload(kMaxPayload, 1), &stop), Status::Ok) << i;
  }
  EXPECT_EQ(link.Send(1, Payload(10, 1), &stop), Status::Stopped);
  EXPECT_EQ(link.stats().frames_sent, 4u);
}

TEST(LinkTest, RecoversFromDamagedLostAndGarbledFrames) {
  struct Case {
    const char* what;
    MemoryPipe::Tap tap;
  };
  // Faults strike at pseudo-random frames (a fixed seed per case), as line
  // noise does; a strictly periodic pattern could hit the same resent frame
  // every round.
  auto every = [](int one_in, uint32_t seed, auto damage) {
    return [one_in, state = seed, damage](int, std::vector<uint8_t>& b) mutable {
      state = state * 1103515245u + 12345u;
      if ((state >> 16) % one_in == 0) damage(b);
    };
  };
  const Case cases[] = {
      {"frames damaged", every(7, 1, [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x5A; })},
      {"frames lost", every(9, 2, [](std::vector<uint8_t>& b) { b.clear(); })},
      {"garbage between frames", every(5, 3,
                                       [](std::vector<uint8_t>& b) {
                                         b.insert(b.begin(), {0x4B, 0x00, 0x4B, 0x57, 0x02, 0x33});
                                       })},
      {"frames cut short", every(11, 4, [](std::vector<uint8_t>& b) { b.resize(b.size() / 3); })},
  };
  // Faults this frequent need more patience than the default retry count.
  LinkOptions o = FastOptions();
  o.max_retries = 14;
  for (const auto& c : cases) {
    MemoryPipe pipe;
    pipe.set_tap(c.tap);
    Link link(pipe.end(0), o);
    {
      EchoPeer peer(pipe, o);
      ExchangeAndCheck(link, peer, 120, 700);
      EXPECT_EQ(peer.result(), Status::Ok) << c.what;
    }
    EXPECT_GT(link.stats().frames_resent + link.stats().garbage_bytes, 0u) << c.what;
  }
}

// Everything end 1 has been sent so far, decoded.
std::vector<FrameDecoder::Output> FramesOnTheLine(ByteStream& end) {
  std::vector<uint8_t> buf(256 * 1024);
  FrameDecoder decoder;
  std::vector<FrameDecoder::Output> frames;
  size_t got = 0;
  while (end.ReadSome(buf.data(), buf.size(), &got, Millis(0)) == Status::Ok && got > 0) {
    decoder.Feed(buf.data(), got, &frames);
  }
  return frames;
}

std::vector<uint8_t> DataFrame(uint32_t seq, uint16_t command) {
  FrameHeader h;
  h.kind = FrameKind::Data;
  h.command = command;
  h.seq = seq;
  const auto p = Payload(30, static_cast<uint8_t>(command));
  std::vector<uint8_t> out;
  EncodeFrame(h, p.data(), p.size(), &out);
  return out;
}

TEST(LinkTest, APeerThatStartsOverGetsANewSessionWithItsFirstFrame) {
  MemoryPipe pipe;
  LinkOptions o = FastOptions();
  o.ack_timeout = Millis(60000);
  Link link(pipe.end(0), o);
  constexpr uint8_t kStart = 0x21;
  link.set_garbage_sink([](uint8_t b) { return b == kStart; });
  // The old session: two messages in, one still unacknowledged out.
  ByteStream& peer = pipe.end(1);
  for (uint32_t seq = 0; seq < 2; ++seq) {
    const auto f = DataFrame(seq, static_cast<uint16_t>(10 + seq));
    ASSERT_EQ(peer.Write(f.data(), f.size(), Millis(1000), nullptr), Status::Ok);
  }
  Message m;
  ASSERT_EQ(link.Receive(&m, Millis(5000), nullptr), Status::Ok);
  ASSERT_EQ(link.Receive(&m, Millis(5000), nullptr), Status::Ok);
  ASSERT_EQ(link.Send(1, Payload(40, 1), nullptr), Status::Ok);
  FramesOnTheLine(peer);
  // The peer starts over and sends its first frame right behind the start,
  // in the same chunk.
  std::vector<uint8_t> chunk = {0x4E, kStart};
  const auto first = DataFrame(0, 77);
  chunk.insert(chunk.end(), first.begin(), first.end());
  ASSERT_EQ(peer.Write(chunk.data(), chunk.size(), Millis(1000), nullptr), Status::Ok);
  EXPECT_EQ(link.Receive(&m, Millis(5000), nullptr), Status::Timeout);
  EXPECT_TRUE(link.restart_seen());
  // Until the restart is taken, the old session's answers stay home.
  EXPECT_EQ(link.Send(2, Payload(40, 2), nullptr), Status::Timeout);
  EXPECT_TRUE(link.TakeRestart());
  ASSERT_EQ(link.Receive(&m, Millis(5000), nullptr), Status::Ok);
  EXPECT_EQ(m.command, 77);
  EXPECT_EQ(m.payload, Payload(30, 77));
  EXPECT_EQ(link.Flush(Millis(0), nullptr), Status::Ok) << "the old frame is not waited for";
  // On the line: only the acknowledgement of the new session's frame 0.
  const auto out = FramesOnTheLine(peer);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].event, FrameDecoder::Event::Frame);
  EXPECT_EQ(out[0].header.kind, FrameKind::Ack);
  EXPECT_EQ(out[0].header.seq, 1u);
}

TEST(LinkTest, AnswersOfASlowPeerAreNotResentOrGivenUpOn) {
  // An acknowledgement that waits on the line while this thread is kept
  // from running past the time-out counts; nothing is sent again.
  MemoryPipe pipe;
  LinkOptions o = FastOptions();
  o.ack_timeout = Millis(20);
  o.max_retries = 1;
  Link link(pipe.end(0), o);
  Link peer(pipe.end(1), o);
  ASSERT_EQ(link.Send(1, Payload(100, 1), nullptr), Status::Ok);
  Message m;
  ASSERT_EQ(peer.Receive(&m, Millis(5000), nullptr), Status::Ok);
  std::this_thread::sleep_for(Millis(100));  // this thread not running, not a wait for the peer
  EXPECT_EQ(link.Flush(Millis(5000), nullptr), Status::Ok);
  EXPECT_EQ(link.stats().frames_resent, 0u);
  // Naks the peer sends for the frame it wants, however many and however
  // late, send the frames in flight once; their acknowledgement ends it.
  o.ack_timeout = Millis(60000);
  link.set_options(o);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(link.Send(2, Payload(100, 2), nullptr), Status::Ok);
  }
  std::vector<uint8_t> naks;
  for (int i = 0; i < 5; ++i) {
    FrameHeader h;
    h.kind = FrameKind::Nak;
    h.seq = 1;
    EncodeFrame(h, nullptr, 0, &naks);
  }
  ASSERT_EQ(pipe.end(1).Write(naks.data(), naks.size(), Millis(1000), nullptr), Status::Ok);
  EXPECT_EQ(link.Poll(&m, Millis(0)), Status::Timeout);
  EXPECT_EQ(link.stats().frames_resent, 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(peer.Receive(&m, Millis(5000), nullptr), Status::Ok) << i;
  }
  EXPECT_EQ(link.Flush(Millis(5000), nullptr), Status::Ok);
  EXPECT_EQ(link.stats().frames_resent, 3u);
}

TEST(LinkTest, EndsWithAClearStatusWhenTheLineFails) {
  struct Case {
    const char* what;
    MemoryPipe::Tap tap;
    bool close;
    Status expected;
  };
  const Case cases[] = {
      {"peer never answers", [](int, std::vector<uint8_t>& b) { b.clear(); }, false,
       Status::Timeout},
      {"every frame damaged",
       [](int, std::vector<uint8_t>& b) {
         if (b.size() > 24)
           b[22] ^= 1;
         else if (!b.empty())
           b[b.size() - 1] ^= 1;
       },
       false, Status::Corrupted},
      {"line closed", nullptr, true, Status::Vanished},
  };
  for (const auto& c : cases) {
    MemoryPipe pipe;
    if (c.tap) pipe.set_tap(c.tap);
    if (c.close) pipe.Close();
    Link link(pipe.end(0), FastOptions());
    std::unique_ptr<EchoPeer> peer;
    if (!c.close) peer = std::make_unique<EchoPeer>(pipe);
    const auto start = Clock::now();
    Status s = link.Send(1, Payload(100, 1), nullptr);
    Message m;
    if (s == Status::Ok) s = link.Receive(&m, Millis(20000), nullptr);
    EXPECT_EQ(s, c.expected) << c.what;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << c.what;
    // The failure stays: the next call reports it too.
    EXPECT_EQ(link.Send(2, nullptr, 0, nullptr), c.expected) << c.what;
    pipe.Close();
  }
}

TEST(LinkTest, ReceiveTimesOutWhenNothingComes) {
  MemoryPipe pipe;
  Link link(pipe.end(0), FastOptions());
  Message m;
  const auto start = Clock::now();
  EXPECT_EQ(link.Receive(&m, Millis(100), nullptr), Status::Timeout);
  EXPECT_GE(Clock::now() - start, Millis(100));
  EXPECT_EQ(link.Poll(&m, Millis(0)), Status::Timeout);
  EXPECT_EQ(link.failure(), Status::Ok);
}

TEST(LinkTest, StopFlagEndsAWaitPromptly) {
  MemoryPipe pipe;
  Link link(pipe.end(0), FastOptions());
  StopFlag stop{0};
  std::atomic<bool> waiting{false};
  Status result = Status::Ok;
  std::thread t([&] {
    Message m;
    waiting = true;
    waiting.notify_all();
    result = link.Receive(&m, Millis(60000), &stop);
  });
  waiting.wait(false);
  const auto start = Clock::now();
  stop = KOLM_STOP_REQUEST;
  t.join();
  EXPECT_EQ(result, Status::Stopped);
  EXPECT_LT(Clock::now() - start, Millis(1000));
}

TEST(LinkTest, StopFlagWinsOverMessagesThatWait) {
  MemoryPipe pipe;
  Link link(pipe.end(0), FastOptions());
  Link peer(pipe.end(1), FastOptions());
  for (uint16_t i = 0; i < 3; ++i) ASSERT_EQ(peer.Send(i, Payload(50, 1), nullptr), Status::Ok);
  // One read takes all three off the line; two stay queued.
  Message m;
  ASSERT_EQ(link.Receive(&m, Millis(10000), nullptr), Status::Ok);
  EXPECT_EQ(m.command, 0);
  StopFlag stop{KOLM_STOP_REQUEST};
  EXPECT_EQ(link.Receive(&m, Millis(10000), &stop), Status::Stopped);
  // They stay for a caller that does not stop.
  for (uint16_t i = 1; i < 3; ++i) {
    ASSERT_EQ(link.Receive(&m, Millis(10000), nullptr), Status::Ok);
    EXPECT_EQ(m.command, i);
  }
}

}  // namespace
}  // namespace wire
