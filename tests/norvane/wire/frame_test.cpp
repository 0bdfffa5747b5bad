#include "norvane/wire/frame.h"

#include <gtest/gtest.h>

#include "norvane/wire/crc.h"

namespace wire {
namespace {

std::vector<uint8_t> Payload(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
  return p;
}

std::vector<uint8_t> Encode(uint16_t command, uint32_t seq, const std::vector<uint8_t>& p) {
  FrameHeader h;
  h.kind = FrameKind::Data;
  h.command = command;
  h.seq = seq;
  std::vector<uint8_t> out;
  EncodeFrame(h, p.data(), p.size(), &out);
  return out;
}

TEST(FrameTest, RoundTripsPayloadsOfEverySize) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{19}, size_t{4096}, size_t{kMaxPayload}}) {
    const auto p = Payload(n);
    const auto bytes = Encode(0x1234, 77, p);
    ASSERT_EQ(bytes.size(), kHeaderSize + n + kTrailerSize);
    FrameDecoder d;
    std::vector<FrameDecoder::Output> out;
    d.Feed(bytes.data(), bytes.size(), &out);
    ASSERT_EQ(out.size(), 1u) << n;
    EXPECT_EQ(out[0].event, FrameDecoder::Event::Frame);
    EXPECT_EQ(out[0].header.command, 0x1234);
    EXPECT_EQ(out[0].header.seq, 77u);
    EXPECT_EQ(out[0].payload, p);
    EXPECT_EQ(d.garbage_bytes(), 0u);
  }
}

TEST(FrameTest, DecodesFramesFedOneByteAtATime) {
  auto bytes = Encode(1, 0, Payload(300));
  const auto second = Encode(2, 1, Payload(5));
  bytes.insert(bytes.end(), second.begin(), second.end());
  FrameDecoder d;
  std::vector<FrameDecoder::Output> out;
  for (uint8_t b : bytes) d.Feed(&b, 1, &out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].header.command, 1);
  EXPECT_EQ(out[1].header.command, 2);
  EXPECT_EQ(out[1].payload, Payload(5));
}

TEST(FrameTest, DamageIsRejectedByTheCrcOfItsPart) {
  struct Case {
    const char* what;
    size_t offset;         // byte flipped
    bool reported_as_bad;  // sound header, bad payload: a BadFrame
  };
  const Case cases[] = {
      {"magic", 0, false},
      {"kind", 2, false},
      {"sequence", 9, false},
      {"length", 13, false},
      {"header crc", 17, false},
      {"payload", kHeaderSize + 10, true},
      {"trailer", kHeaderSize + 64 + 1, true},
  };
  for (const auto& c : cases) {
    auto bytes = Encode(9, 3, Payload(64));
    bytes[c.offset] ^= 0x40;
    const auto good = Encode(9, 4, Payload(8));
    bytes.insert(bytes.end(), good.begin(), good.end());
    FrameDecoder d;
    std::vector<FrameDecoder::Output> out;
    d.Feed(bytes.data(), bytes.size(), &out);
    ASSERT_FALSE(out.empty()) << c.what;
    if (c.reported_as_bad) {
      ASSERT_EQ(out.size(), 2u) << c.what;
      EXPECT_EQ(out[0].event, FrameDecoder::Event::BadFrame) << c.what;
      EXPECT_TRUE(out[0].header_sound) << c.what;
      EXPECT_EQ(out[0].header.seq, 3u) << c.what;
    } else {
      // The damaged frame is skipped as garbage; the next one still decodes.
      ASSERT_EQ(out.size(), 1u) << c.what;
      EXPECT_GT(d.garbage_bytes(), 0u) << c.what;
    }
    EXPECT_EQ(out.back().event, FrameDecoder::Event::Frame) << c.what;
    EXPECT_EQ(out.back().header.seq, 4u) << c.what;
    EXPECT_EQ(out.back().payload, Payload(8)) << c.what;
  }
}

TEST(FrameTest, ResynchronisesAfterGarbageThatLooksLikeAFrameStart) {
  std::vector<uint8_t> bytes = {0x00, kMagic0, 0x13, kMagic0, kMagic1, 0x01, 0xFF, 0xEE};
  const size_t garbage = bytes.size();
  const auto good = Encode(5, 0, Payload(40));
  bytes.insert(bytes.end(), good.begin(), good.end());
  FrameDecoder d;
  std::vector<uint8_t> skipped;
  d.set_garbage_sink(
      [](void* u, uint8_t b) {
        static_cast<std::vector<uint8_t>*>(u)->push_back(b);
        return false;
      },
      &skipped);
  std::vector<FrameDecoder::Output> out;
  d.Feed(bytes.data(), bytes.size(), &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].payload, Payload(40));
  EXPECT_EQ(d.garbage_bytes(), garbage);
  EXPECT_EQ(skipped, std::vector<uint8_t>(bytes.begin(), bytes.begin() + garbage));
}

TEST(FrameTest, ASinkThatStopsLeavesWhatFollowsForTheNextFeed) {
  // Two frames around a byte the sink stops at: the first comes out of this
  // Feed, the second only from the next one, even with no new bytes.
  std::vector<uint8_t> bytes = Encode(0, 1, Payload(10));
  bytes.push_back(0x21);
  const auto second = Encode(0, 2, Payload(20));
  bytes.insert(bytes.end(), second.begin(), second.end());
  FrameDecoder d;
  int stops = 0;
  d.set_garbage_sink(
      [](void* u, uint8_t b) {
        if (b != 0x21) return false;
        ++*static_cast<int*>(u);
        return true;
      },
      &stops);
  std::vector<FrameDecoder::Output> out;
  d.Feed(bytes.data(), bytes.size(), &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].header.seq, 1u);
  EXPECT_EQ(stops, 1);
  out.clear();
  d.Feed(nullptr, 0, &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].header.seq, 2u);
  EXPECT_EQ(out[0].payload, Payload(20));
  EXPECT_EQ(d.garbage_bytes(), 1u);
}

TEST(FrameTest, HeaderClaimingAnOversizedPayloadIsGarbage) {
  // A header whose CRC is right but whose length is beyond the limit is not
  // waited for: the decoder moves on at once.
  FrameHeader h;
  std::vector<uint8_t> bytes;
  EncodeFrame(h, nullptr, 0, &bytes);
  const uint32_t huge = kMaxPayload + 1;
  for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<uint8_t>(huge >> (8 * i));
  const uint32_t crc = Crc32(bytes.data(), 16);
  for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<uint8_t>(crc >> (8 * i));
  FrameDecoder d;
  std::vector<FrameDecoder::Output> out;
  d.Feed(bytes.data(), bytes.size(), &out);
  EXPECT_TRUE(out.empty());
  const auto good = Encode(6, 0, Payload(3));
  d.Feed(good.data(), good.size(), &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].header.command, 6);
}

}  // namespace
}  // namespace wire
