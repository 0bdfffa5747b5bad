// What a download and a readback send when host and DA agree on erased
// and deflated chunks: the same bytes arrive as with plain Data, chunks of
// 0xFF are skipped only where the flash already holds 0xFF, a damaged
// packed frame is sent again, and a peer that knows none of it keeps
// plain Data.
#include <gtest/gtest.h>

#include <fstream>

#include "norvane/line_relay.h"
#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

constexpr size_t kChunk = 4096;
constexpr size_t kGroup = 64 * 1024;

void Append(std::vector<uint8_t>* v, size_t n, uint8_t byte) {
  v->insert(v->end(), n, byte);
}

void AppendText(std::vector<uint8_t>* v, size_t n) {
  const char text[] = "call ended; network registration failed; battery low; ";
  for (size_t i = 0; i < n; ++i)
    v->push_back(static_cast<uint8_t>(text[(i * 5) % (sizeof text - 1)]));
}

void AppendNoise(std::vector<uint8_t>* v, size_t n, uint32_t seed) {
  const std::vector<uint8_t> noise = Pattern(n, seed);
  v->insert(v->end(), noise.begin(), noise.end());
}

// An image with every shape: a group of 0xFF, text, noise with a chunk of
// 0xFF inside, and text up to a short last chunk.
std::vector<uint8_t> MixedImage() {
  std::vector<uint8_t> image;
  Append(&image, kGroup, 0xFF);
  AppendText(&image, 2 * kGroup);
  AppendNoise(&image, 5 * kChunk, 1);
  Append(&image, kChunk, 0xFF);
  AppendNoise(&image, kGroup - 6 * kChunk, 2);
  AppendText(&image, kGroup + 1000);
  return image;
}

class TransferTest : public PhoneTest {
 protected:
  // Serves `profile`; the host's line runs through a relay of `rate`
  // bytes a second (0: straight to the phone), as a real serial line when
  // `serial`.
  void ServeOver(const handset::Profile& profile, uint32_t rate, bool serial) {
    Serve(profile);
    const wire::LineOptions o = FastLine();
    if (rate == 0) {
      OpenLine(o);
    } else {
      relay_ = relay_test::LineRelay::Start(phone_->server().slave_path(), rate);
      ASSERT_NE(relay_, nullptr);
      ASSERT_TRUE(wire::Line::OpenDevice(relay_->host_device(), o, &line_).ok());
      boot_ = std::make_unique<wire::BootClient>(*line_, &stop_);
      da_ = std::make_unique<wire::DaClient>(*line_, &stop_);
    }
    ASSERT_NE(line_, nullptr);
    if (serial) line_->FitToSerialLine();
    const wire::Result r = Connect();
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
  }
  void TearDown() override {
    CloseLine();
    relay_.reset();
  }
  wire::Result Download(uint64_t address, const std::vector<uint8_t>& image, uint32_t flags,
                        uint32_t chunk = kChunk) {
    return da_->Write(address, image.size(), flags, chunk, ReadFrom(image), {});
  }
  std::vector<uint8_t> ReadBack(uint64_t address, uint64_t length) {
    std::vector<uint8_t> out;
    const wire::Result r = da_->Read(address, length, kChunk, WriteTo(&out), {});
    EXPECT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
    return out;
  }

  std::unique_ptr<relay_test::LineRelay> relay_;
};

TEST_F(TransferTest, ChunksOfEveryShapeCarryTheSameBytesBothWays) {
  // A line far slower than deflating: the host deflates every group it
  // can, and so does the phone once its first group is on the line.
  ServeOver(SmallProfile(), 2'000'000, true);
  ASSERT_TRUE(da_->Negotiate().ok());
  EXPECT_EQ(da_->capabilities(), wire::kCapAll);
  const std::vector<uint8_t> image = MixedImage();
  const wire::Result w = Download(0x10000, image, wire::kWriteEraseFirst);
  ASSERT_TRUE(w.ok()) << wire::StatusText(w.status) << " " << w.device;
  const wire::PipelineStats sent = da_->last_write();
  EXPECT_GT(sent.erased, 0u);
  EXPECT_GT(sent.deflated, 0u);
  EXPECT_GT(sent.plain, 0u) << "the noise";
  EXPECT_LT(sent.payload_bytes, image.size() / 2);
  const auto file = FlashFile(folder_);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 0x10000));

  EXPECT_EQ(ReadBack(0x10000, image.size()), image);
  const wire::PipelineStats came = da_->last_read();
  EXPECT_GT(came.erased, 0u);
  EXPECT_GT(came.deflated, 0u);
  EXPECT_GT(came.plain, 0u);
}

TEST_F(TransferTest, ErasedChunksAreSkippedOnlyWhereTheFlashHoldsErasedBytes) {
  // The flash holds old bytes everywhere; the image shares its first and
  // last 4 KiB block with bytes that belong to no image.
  handset::Profile p = SmallProfile();
  folder_ = FreshFolder("phone");
  std::vector<uint8_t> old = Pattern(p.flash_size, 77);
  std::ofstream(folder_ + "/flash.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
  ServeFolder(folder_, &p);
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  // Erased chunks only: with deflating agreed too, a worker that finishes
  // in time sends a group as one deflated message, and whether the skip
  // is taken would depend on the machine's speed.
  ASSERT_TRUE(da_->Negotiate(wire::kCapErasedChunks).ok());
  // Chunks of 2 KiB from 0x1800: 0xFF, data, 0xFF, data, 0xFF, 0xFF (short).
  constexpr uint64_t kAt = 0x1800;
  std::vector<uint8_t> image;
  Append(&image, 0x800, 0xFF);
  AppendNoise(&image, 0x800, 3);
  Append(&image, 0x800, 0xFF);
  AppendNoise(&image, 0x800, 4);
  Append(&image, 0x800, 0xFF);
  Append(&image, 0x400, 0xFF);
  ASSERT_TRUE(da_->PlanWrites({{kAt, image.size()}}).ok());
  const wire::Result w = Download(kAt, image, wire::kWriteEraseFirst, 0x800);
  ASSERT_TRUE(w.ok()) << wire::StatusText(w.status) << " " << w.device;
  EXPECT_GT(da_->last_write().erased, 0u);
  std::vector<uint8_t> expected(old.begin() + 0x1000, old.begin() + 0x5000);
  std::copy(image.begin(), image.end(), expected.begin() + (kAt - 0x1000));
  EXPECT_EQ(ReadBack(0x1000, 0x4000), expected) << "the image, and the old bytes around it";

  // Without erasing first, a chunk of 0xFF over old bytes cannot land:
  // programming 0xFF leaves them, and the DA says so.
  const std::vector<uint8_t> erased(0x800, 0xFF);
  const wire::Result over = Download(0x8000, erased, 0, 0x800);
  EXPECT_EQ(over.status, wire::Status::DeviceError);
  EXPECT_EQ(over.device, wire::kDeviceNorProgramFailed);
  EXPECT_EQ(ReadBack(0x8000, 0x800),
            std::vector<uint8_t>(old.begin() + 0x8000, old.begin() + 0x8800));
  // Where the flash is erased already, it lands.
  ASSERT_TRUE(da_->Erase(0x9000, 0x1000, 0, {}).ok());
  EXPECT_TRUE(Download(0x9000, erased, 0, 0x800).ok());
}

TEST_F(TransferTest, ADamagedDeflatedFrameIsSentAgainBothWays) {
  ServeOver(SmallProfile(), 2'000'000, true);
  ASSERT_TRUE(da_->Negotiate().ok());
  std::vector<uint8_t> image;
  AppendText(&image, 3 * kGroup);
  // Two frames of the stream go out damaged: the phone asks for them again.
  // A message's first frame is the one that counted it (acknowledgements
  // and resent copies count none).
  const uint64_t before = line_->link().stats().frames_sent;
  uint64_t messages = 0;
  line_->link().set_damage_hook([&] {
    const uint64_t sent = line_->link().stats().frames_sent - before;
    if (sent == messages) return false;
    messages = sent;
    // The request is the first; the stream's first and third chunk follow.
    return messages == 2 || messages == 4;
  });
  const wire::Result w = Download(0x20000, image, wire::kWriteEraseFirst);
  line_->link().set_damage_hook({});
  ASSERT_TRUE(w.ok()) << wire::StatusText(w.status) << " " << w.device;
  EXPECT_EQ(da_->last_write().plain, 0u) << "every chunk deflated";
  EXPECT_GT(line_->link().stats().frames_resent, 0u);
  const auto file = FlashFile(folder_);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 0x20000));

  // The phone's frames come damaged: the host asks for them again.
  const uint64_t bad_before = line_->link().stats().bad_frames;
  phone_->handset().faults().CorruptNextFrames(3);
  EXPECT_EQ(ReadBack(0x20000, image.size()), image);
  EXPECT_GT(line_->link().stats().bad_frames, bad_before);
  EXPECT_GT(da_->last_read().deflated, 0u);
}

TEST_F(TransferTest, ASerialLineAt921600BaudCarriesAWriteWithoutResends) {
  // 921,600 baud move 92,160 bytes a second: 64 KiB frames, a window of
  // them in flight, would take seconds to be acknowledged.
  handset::Profile p = SmallProfile();
  Serve(p);
  relay_ = relay_test::LineRelay::Start(phone_->server().slave_path(), 92'160);
  ASSERT_NE(relay_, nullptr);
  wire::LineOptions o = FastLine();
  o.baud = 921'600;
  ASSERT_TRUE(wire::Line::OpenDevice(relay_->host_device(), o, &line_).ok());
  line_->FitToSerialLine();
  EXPECT_TRUE(line_->real_serial_line());
  EXPECT_EQ(line_->link().options().max_payload, wire::Line::kSlowLinePayload);
  boot_ = std::make_unique<wire::BootClient>(*line_, &stop_);
  da_ = std::make_unique<wire::DaClient>(*line_, &stop_);
  ASSERT_TRUE(Connect().ok());
  ASSERT_TRUE(da_->Negotiate().ok());
  std::vector<uint8_t> image;
  AppendNoise(&image, 96 * 1024, 9);  // nothing to shrink: the line's full length
  const wire::Result w =
      da_->Write(0x30000, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {});
  ASSERT_TRUE(w.ok()) << wire::StatusText(w.status) << " " << w.device;
  EXPECT_EQ(line_->link().stats().frames_resent, 0u);
  const auto file = FlashFile(folder_);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 0x30000));
}

struct OldPeer {
  const char* name;
  std::vector<std::string> dropped;  // functions the phone's DA lacks
  bool negotiate;                    // the host asks what the DA takes
  uint32_t agreed;
};

class OldPeerTest : public TransferTest, public ::testing::WithParamInterface<OldPeer> {};

TEST_P(OldPeerTest, KeepsToTheShapesBothSidesKnow) {
  const OldPeer& c = GetParam();
  handset::Profile p = SmallProfile();
  for (const std::string& f : c.dropped) std::erase(p.functions, f);
  ServeOver(p, 0, false);
  if (c.negotiate) {
    ASSERT_TRUE(da_->Negotiate().ok());
  }
  EXPECT_EQ(da_->capabilities(), c.agreed);
  const std::vector<uint8_t> image = MixedImage();
  ASSERT_TRUE(Download(0x10000, image, wire::kWriteEraseFirst).ok());
  EXPECT_EQ(ReadBack(0x10000, image.size()), image);
  for (const wire::PipelineStats& s : {da_->last_write(), da_->last_read()}) {
    if ((c.agreed & wire::kCapErasedChunks) == 0) {
      EXPECT_EQ(s.erased, 0u);
    }
    if ((c.agreed & wire::kCapDeflatedChunks) == 0) {
      EXPECT_EQ(s.deflated, 0u);
    }
    if (c.agreed == 0) {
      EXPECT_EQ(s.payload_bytes, image.size()) << "plain Data only";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, OldPeerTest,
    ::testing::Values(
        // A DA from before Capabilities answers it as an unknown command.
        OldPeer{"old_da", {"erased_chunks", "deflated_chunks"}, true, 0},
        OldPeer{"da_without_deflate", {"deflated_chunks"}, true, wire::kCapErasedChunks},
        OldPeer{"da_without_erased", {"erased_chunks"}, true, wire::kCapDeflatedChunks},
        // A host from before Capabilities never asks: the DA sends plain Data.
        OldPeer{"old_host", {}, false, 0}),
    [](const ::testing::TestParamInfo<OldPeer>& info) { return info.param.name; });

}  // namespace
}  // namespace handset_test
