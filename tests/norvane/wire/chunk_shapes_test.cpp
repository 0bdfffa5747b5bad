// The shapes a stream chunk travels in: what the packing sends opens to
// the same bytes, every shape only where the session agreed on it, and a
// chunk that does not open as it claims is refused.

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/wire/chunk_codec.h"
#include "norvane/wire/chunk_opener.h"
#include "norvane/wire/chunk_pipeline.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/protocol.h"

namespace wire {
namespace {

constexpr size_t kChunk = 4096;
constexpr size_t kGroup = 16 * kChunk;

// A stream of six groups: erased, text that shrinks, noise that does not,
// noise with one erased chunk inside (given up as noise from its start, so
// it goes chunk by chunk), and text again, the last group short.
std::vector<uint8_t> MixedStream() {
  std::vector<uint8_t> s;
  auto append = [&](size_t n, auto byte) {
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<uint8_t>(byte(i)));
  };
  uint32_t x = 12345;
  auto noise = [&](size_t) { return (x = x * 1103515245u + 12345u) >> 16; };
  const char text[] = "network registration failed; please wait ";
  append(kGroup, [](size_t) { return 0xFF; });
  append(kGroup, [&](size_t i) { return text[i % (sizeof text - 1)]; });
  append(kGroup, noise);
  append(3 * kChunk, noise);
  append(kChunk, [](size_t) { return 0xFF; });
  append(kGroup - 4 * kChunk, noise);
  append(kGroup + 1000, [&](size_t i) { return text[(i * 7) % (sizeof text - 1)]; });
  return s;
}

struct Sent {
  std::vector<Message> messages;
  PipelineStats stats;
};

// Sends `stream` through a pipeline as a sender does.
Sent Pack(const std::vector<uint8_t>& stream, uint32_t capabilities, bool patient) {
  ChunkPipeline pipe(capabilities, kChunk, kGroup, patient);
  Sent sent;
  size_t read = 0, done = 0;
  pipe.Feed(stream.size(), [&](uint8_t* into, size_t n) {
    EXPECT_LE(n, pipe.group_size());
    EXPECT_LE(read + n, stream.size());
    std::memcpy(into, stream.data() + read, n);
    read += n;
    return true;
  });
  while (done < stream.size()) {
    const ChunkPipeline::Next next = pipe.Wait(std::chrono::seconds(10));
    EXPECT_EQ(next, ChunkPipeline::Next::Ready);
    if (next != ChunkPipeline::Next::Ready) break;
    const PackedChunk c = pipe.Front();
    Message m;
    m.command = c.command;
    m.payload.assign(c.payload, c.payload + c.size);
    sent.messages.push_back(std::move(m));
    pipe.Pop();
    done += c.length;
  }
  sent.stats = pipe.stats();
  return sent;
}

std::vector<uint8_t> Open(const std::vector<Message>& messages, uint32_t capabilities) {
  ChunkReader reader;
  std::vector<uint8_t> out;
  for (const Message& m : messages) {
    ChunkView view;
    EXPECT_TRUE(reader.Open(m, capabilities, &view)) << "command " << m.command;
    out.insert(out.end(), view.bytes, view.bytes + view.length);
  }
  return out;
}

struct ShapeCase {
  const char* name;
  uint32_t capabilities;
  bool patient;
  int erased;  // messages of each shape; -1: as the workers kept up
  int deflated;
};

class PipelineShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PipelineShapes, WhatIsSentOpensToTheSameBytesInOnlyTheAgreedShapes) {
  const ShapeCase& c = GetParam();
  const std::vector<uint8_t> stream = MixedStream();
  const Sent sent = Pack(stream, c.capabilities, c.patient);
  EXPECT_EQ(Open(sent.messages, c.capabilities), stream);
  for (const Message& m : sent.messages) {
    ASSERT_LE(m.payload.size(), kMaxPayload);
    if (m.command == kCmdData) {
      // A packet, or where the session packs, a whole group that did not shrink.
      if (c.capabilities == 0 || m.payload.size() <= kChunk) {
        EXPECT_LE(m.payload.size(), kChunk) << "a plain chunk is a packet";
      } else {
        EXPECT_EQ(m.payload.size(), kGroup) << "or a whole group";
      }
    } else if (m.command == kCmdDataErased) {
      EXPECT_NE(c.capabilities & kCapErasedChunks, 0u);
    } else {
      EXPECT_NE(c.capabilities & kCapDeflatedChunks, 0u);
    }
  }
  uint64_t payload = 0;
  for (const Message& m : sent.messages) payload += m.payload.size();
  EXPECT_EQ(sent.stats.payload_bytes, payload);
  EXPECT_EQ(sent.stats.plain + sent.stats.erased + sent.stats.deflated, sent.messages.size());
  if (c.erased >= 0) {
    EXPECT_EQ(sent.stats.erased, static_cast<uint64_t>(c.erased));
  }
  if (c.deflated >= 0) {
    EXPECT_EQ(sent.stats.deflated, static_cast<uint64_t>(c.deflated));
  }
  if (c.capabilities == 0) {
    EXPECT_EQ(sent.stats.plain, stream.size() / kChunk + 1) << "one message a chunk";
  }
  if (c.capabilities & kCapErasedChunks) {
    EXPECT_GE(sent.stats.erased, 1u) << "the erased group";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Capabilities, PipelineShapes,
    ::testing::Values(
        // Chunk by chunk: every chunk of the stream a message.
        ShapeCase{"none", 0, false, 0, 0},
        // The erased group as one message, the erased chunk among the noise too.
        ShapeCase{"erased", kCapErasedChunks, false, 2, 0},
        // Every group but the noise shrinks, the erased one too.
        ShapeCase{"deflated", kCapDeflatedChunks, true, 0, 4},
        ShapeCase{"all_waiting_for_workers", kCapAll, true, 2, 3},
        ShapeCase{"all_never_waiting", kCapAll, false, -1, -1}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// A fill that fails at its `fail_at`th call (from 1; 0: never).
struct CountingFill {
  std::atomic<int> calls{0};
  int fail_at = 0;
  bool operator()(uint8_t* into, size_t n) {
    const int call = ++calls;
    std::memset(into, 'a' + call % 26, n);
    return call != fail_at;
  }
};

TEST(ChunkFeed, WhatWasReadBeforeAFailedReadIsSentThenTheFailureComes) {
  CountingFill fill;
  fill.fail_at = 3;
  ChunkPipeline pipe(kCapAll, kChunk, kGroup);
  pipe.Feed(10 * kGroup, [&fill](uint8_t* into, size_t n) { return fill(into, n); });
  uint64_t sent = 0;
  ChunkPipeline::Next next;
  while ((next = pipe.Wait(std::chrono::seconds(10))) == ChunkPipeline::Next::Ready) {
    sent += pipe.Front().length;
    pipe.Pop();
  }
  EXPECT_EQ(next, ChunkPipeline::Next::Failed);
  EXPECT_EQ(sent, 2 * kGroup) << "the two groups read before the failure";
  EXPECT_EQ(fill.calls, 3) << "nothing is read after the failure";
}

TEST(ChunkFeed, ReadingKeepsAFewGroupsAheadAndStopsWithThePipeline) {
  CountingFill fill;
  {
    ChunkPipeline pipe(kCapAll, kChunk, kGroup);
    pipe.Feed(1000 * kGroup, [&fill](uint8_t* into, size_t n) { return fill(into, n); });
    ASSERT_EQ(pipe.Wait(std::chrono::seconds(10)), ChunkPipeline::Next::Ready);
    // Nothing is sent: the feeding thread fills what room there is, then
    // waits for more, until the pipeline goes.
  }
  EXPECT_GE(fill.calls, 1);
  EXPECT_LE(fill.calls, static_cast<int>(ChunkPipeline::kDepth));
}

TEST(ChunkFeed, NothingComesWithinATimeoutWhileTheReadWaits) {
  std::mutex mu;
  std::condition_variable cv;
  bool go = false;
  ChunkPipeline pipe(kCapAll, kChunk, kGroup);
  pipe.Feed(kGroup, [&](uint8_t* into, size_t n) {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return go; });
    std::memset(into, 0xFF, n);
    return true;
  });
  EXPECT_EQ(pipe.Wait(std::chrono::milliseconds(1)), ChunkPipeline::Next::Waiting);
  {
    std::lock_guard<std::mutex> lock(mu);
    go = true;
  }
  cv.notify_all();
  ASSERT_EQ(pipe.Wait(std::chrono::seconds(10)), ChunkPipeline::Next::Ready);
  const PackedChunk c = pipe.Front();
  EXPECT_EQ(c.command, kCmdDataErased);
  EXPECT_EQ(c.length, kGroup);
  pipe.Pop();
}

TEST(ChunkShapes, AnIncompressibleStreamGoesPlainAGroupAMessage) {
  std::vector<uint8_t> noise(5 * kGroup + 17);
  uint32_t x = 99;
  for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  const Sent sent = Pack(noise, kCapAll, true);
  EXPECT_EQ(sent.stats.deflated, 0u);
  EXPECT_EQ(sent.stats.erased, 0u);
  EXPECT_EQ(sent.stats.plain, (noise.size() + kGroup - 1) / kGroup) << "full frames";
  EXPECT_EQ(Open(sent.messages, kCapAll), noise);
}

Message Deflated(const std::vector<uint8_t>& bytes) {
  ChunkDeflater deflater;
  std::vector<uint8_t> out(ChunkDeflater::Bound(bytes.size()));
  size_t size = 0;
  EXPECT_TRUE(deflater.Pack(bytes.data(), bytes.size(), out.data(), &size));
  out.resize(size);
  return Message{kCmdDataDeflated, 0, out};
}

struct Refusal {
  const char* name;
  Message message;
  uint32_t capabilities;
};

std::vector<Refusal> Refusals() {
  const std::vector<uint8_t> text(8000, 'k');
  std::vector<uint8_t> varied(8000);
  for (size_t i = 0; i < varied.size(); ++i) varied[i] = static_cast<uint8_t>('a' + (i * i) % 23);
  Message damaged = Deflated(varied);
  damaged.payload[damaged.payload.size() / 2] ^= 0x5A;
  Message check_damaged = Deflated(text);  // its own check of the bytes fails
  check_damaged.payload.back() ^= 0x01;
  Message longer = Deflated(text);  // claims one byte more than it holds
  longer.payload[0] = static_cast<uint8_t>((text.size() + 1) & 0xFF);
  longer.payload[1] = static_cast<uint8_t>((text.size() + 1) >> 8);
  Message shorter = Deflated(text);
  shorter.payload[0] = static_cast<uint8_t>((text.size() - 1) & 0xFF);
  shorter.payload[1] = static_cast<uint8_t>((text.size() - 1) >> 8);
  return {
      {"erased_not_agreed",
       {kCmdDataErased, 0, PayloadWriter().U32(4096).Take()},
       kCapDeflatedChunks},
      {"deflated_not_agreed", Deflated(text), kCapErasedChunks},
      {"erased_of_nothing", {kCmdDataErased, 0, PayloadWriter().U32(0).Take()}, kCapAll},
      {"erased_beyond_a_frame",
       {kCmdDataErased, 0, PayloadWriter().U32(kMaxPayload + 1).Take()},
       kCapAll},
      {"erased_with_more_payload",
       {kCmdDataErased, 0, PayloadWriter().U32(16).U32(0).Take()},
       kCapAll},
      {"deflated_damaged", damaged, kCapAll},
      {"deflated_check_damaged", check_damaged, kCapAll},
      {"deflated_longer_than_it_holds", longer, kCapAll},
      {"deflated_shorter_than_it_holds", shorter, kCapAll},
      {"deflated_without_a_stream",
       {kCmdDataDeflated, 0, PayloadWriter().U32(100).Take()},
       kCapAll},
      {"plain_beyond_a_frame", {kCmdData, 0, std::vector<uint8_t>(kMaxPayload + 1)}, kCapAll},
      {"not_a_chunk", {kCmdProgress, 0, std::vector<uint8_t>(20)}, kCapAll},
  };
}

TEST(ChunkShapes, AChunkThatDoesNotOpenAsItClaimsIsRefused) {
  for (const Refusal& r : Refusals()) {
    ChunkReader reader;
    ChunkView view;
    EXPECT_FALSE(reader.Open(r.message, r.capabilities, &view)) << r.name;
  }
}

TEST(ChunkShapes, ADeflatedChunkOpensOnlyToItsOwnLength) {
  std::vector<uint8_t> text(kMaxPayload);
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint8_t>("abcabd"[i % 6]);
  const Message m = Deflated(text);
  EXPECT_EQ(ChunkLength(m, kCapAll), text.size());
  EXPECT_EQ(ChunkLength(m, kCapErasedChunks), 0u);
  ChunkReader reader;
  ChunkView view;
  ASSERT_TRUE(reader.Open(m, kCapAll, &view));
  EXPECT_EQ(view.shape, ChunkView::Shape::Deflated);
  EXPECT_EQ(std::vector<uint8_t>(view.bytes, view.bytes + view.length), text);
  // A chunk that would not shrink is not deflated at all.
  std::vector<uint8_t> noise(4096);
  uint32_t x = 7;
  for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  ChunkDeflater deflater;
  std::vector<uint8_t> out(ChunkDeflater::Bound(noise.size()));
  size_t size = 0;
  EXPECT_FALSE(deflater.Pack(noise.data(), noise.size(), out.data(), &size));
}

// A DataDeflated chunk made by zlib itself, at its best level, the way
// another sender may make it.
Message DeflatedByZlib(const std::vector<uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> stream(size);
  EXPECT_EQ(compress2(stream.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9),
            Z_OK);
  stream.resize(size);
  std::vector<uint8_t> payload = PayloadWriter().U32(static_cast<uint32_t>(bytes.size())).Take();
  payload.insert(payload.end(), stream.begin(), stream.end());
  return {kCmdDataDeflated, 0, payload};
}

TEST(ChunkShapes, AZlibStreamOfAnyLevelOpens) {
  std::vector<uint8_t> text(kMaxPayload);
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint8_t>("ROM code "[i % 9]);
  ChunkReader reader;
  ChunkView view;
  ASSERT_TRUE(reader.Open(DeflatedByZlib(text), kCapAll, &view));
  EXPECT_EQ(std::vector<uint8_t>(view.bytes, view.bytes + view.length), text);
  // And through the workers of a receiving stream.
  ChunkOpener opener(kCapAll);
  opener.Add(DeflatedByZlib(text));
  ASSERT_TRUE(opener.Front(&view));
  EXPECT_EQ(std::vector<uint8_t>(view.bytes, view.bytes + view.length), text);
}

// Opens `messages` through a ChunkOpener as a receiver does; stops at the
// first that does not open (its index into `*bad`, else -1).
std::vector<uint8_t> OpenInOrder(std::vector<Message> messages, uint32_t capabilities, int* bad) {
  ChunkOpener opener(capabilities);
  std::vector<uint8_t> out;
  int taken = 0;
  *bad = -1;
  auto take = [&] {
    ChunkView view;
    if (!opener.Front(&view)) {
      *bad = taken;
      return false;
    }
    out.insert(out.end(), view.bytes, view.bytes + view.length);
    opener.Pop();
    ++taken;
    return true;
  };
  for (Message& m : messages) {
    if (opener.full() && !take()) return out;
    opener.Add(std::move(m));
  }
  while (!opener.empty()) {
    if (!take()) return out;
  }
  return out;
}

TEST(ChunkOpenerTest, ChunksInflatedOnWorkersComeOutInTheirOrder) {
  // Deflated chunks of different sizes (the workers finish them out of
  // order) between plain and erased ones, more than the opener holds.
  const std::vector<uint8_t> stream = MixedStream();
  std::vector<Message> messages;
  std::vector<uint8_t> expected;
  for (int round = 0; round < 6; ++round) {
    const Sent sent = Pack(stream, kCapAll, true);
    messages.insert(messages.end(), sent.messages.begin(), sent.messages.end());
    expected.insert(expected.end(), stream.begin(), stream.end());
  }
  ASSERT_GT(messages.size(), ChunkOpener::kDepth);
  int bad = 0;
  EXPECT_EQ(OpenInOrder(messages, kCapAll, &bad), expected);
  EXPECT_EQ(bad, -1);
}

TEST(ChunkOpenerTest, AChunkThatDoesNotOpenIsRefusedInItsPlace) {
  const std::vector<uint8_t> text(3000, 't');
  for (const Refusal& r : Refusals()) {
    if (r.message.command == kCmdProgress) continue;  // no chunk: the receiver skips it
    // Chunks the session agreed on around it, inflated on workers where it may.
    const Message good =
        (r.capabilities & kCapDeflatedChunks) != 0 ? Deflated(text) : Message{kCmdData, 0, text};
    std::vector<Message> messages = {good, {kCmdData, 0, text}, r.message, good};
    int bad = 0;
    EXPECT_EQ(OpenInOrder(messages, r.capabilities, &bad).size(), 2 * text.size()) << r.name;
    EXPECT_EQ(bad, 2) << r.name;
  }
}

}  // namespace
}  // namespace wire
