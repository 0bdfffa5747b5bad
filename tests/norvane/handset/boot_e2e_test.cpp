#include <gtest/gtest.h>

#include <chrono>

#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/protocol.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

class BootTest : public PhoneTest {};

TEST_F(BootTest, SyncsReportsTheChipAndRunsTheDa) {
  handset::Profile p = SmallProfile();
  p.chip_type = 19;
  p.chip_name = "QN483";
  p.ext_clock = 4;
  p.hw_version = 0xCB01;
  Serve(p);
  OpenLine();
  // A pseudo-terminal keeps the full frame size and unstretched time limits.
  EXPECT_FALSE(line_->real_serial_line());
  EXPECT_EQ(line_->link().options().max_payload, wire::kMaxPayload);
  ASSERT_TRUE(boot_->Sync(5).ok());
  wire::ChipInfo chip;
  ASSERT_TRUE(boot_->GetChipInfo(&chip).ok());
  EXPECT_EQ(chip.chip_type, 19u);
  EXPECT_EQ(chip.chip_name, "QN483");
  EXPECT_EQ(chip.ext_clock, 4u);
  EXPECT_EQ(chip.hw_version, 0xCB01);
  EXPECT_FALSE(chip.auth_required);
  // DA commands are refused until the DA runs.
  wire::DaReport report;
  EXPECT_EQ(da_->GetReport(&report).device, wire::kDeviceWrongMode);
  const auto body = TestDaBody();
  uint64_t last = 0;
  ASSERT_TRUE(boot_
                  ->SendDa(0x40000000, body.data(), body.size(),
                           [&](uint64_t done, uint64_t) { last = done; })
                  .ok());
  EXPECT_EQ(last, body.size());
  ASSERT_TRUE(boot_->JumpDa(0x40000000).ok());
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_EQ(report.storage, wire::StorageKind::Nor);
  EXPECT_EQ(report.flash_size, 1u << 20);
  EXPECT_EQ(report.flash_name, "TEST_NOR");
  EXPECT_EQ(report.nor.status, 0u);
  EXPECT_NE(report.nand.status, 0u);
  EXPECT_EQ(report.ext_ram.kind, wire::RamKind::Dram);
  EXPECT_EQ(report.da_version, "DA-T1");
}

TEST_F(BootTest, LineSpeedChangesOnBothSides) {
  Serve(SmallProfile());
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  ASSERT_TRUE(boot_->SetBaud(921600).ok());
  EXPECT_TRUE(boot_->Ping({1, 2, 3}).ok());
  EXPECT_EQ(boot_->SetBaud(12345).device, wire::kDeviceBadRequest);
  ASSERT_TRUE(Connect().ok());
}

TEST_F(BootTest, SyncGivesUpAfterItsAttemptsWhenThePhoneIsSilent) {
  Serve(SmallProfile());
  phone_->handset().faults().StallAfter(0);
  OpenLine();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(boot_->Sync(3).status, wire::Status::Timeout);
  // Three attempts of one unanswered byte each.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(BootTest, SyncSkipsGarbageAndWrongAnswers) {
  Serve(SmallProfile());
  OpenLine();
  // Stray bytes before the sequence (a phone powering up, line noise).
  const uint8_t noise[] = {0x00, 0x4E, 0x13, 0x52, 0xFF, 0x4B, 0x57};
  ASSERT_EQ(line_->stream().Write(noise, sizeof noise, wire::Millis(1000), nullptr),
            wire::Status::Ok);
  ASSERT_TRUE(boot_->Sync(5).ok());
  wire::ChipInfo chip;
  EXPECT_TRUE(boot_->GetChipInfo(&chip).ok());
}

// A stream whose first write goes out behind the given bytes, in one chunk.
class Prefixed : public wire::ByteStream {
 public:
  Prefixed(wire::ByteStream& inner, std::vector<uint8_t> prefix)
      : inner_(inner), prefix_(std::move(prefix)) {}
  wire::Status Write(const void* data, size_t len, wire::Millis timeout,
                     const wire::StopFlag* stop) override {
    if (prefix_.empty()) return inner_.Write(data, len, timeout, stop);
    const auto* p = static_cast<const uint8_t*>(data);
    prefix_.insert(prefix_.end(), p, p + len);
    const std::vector<uint8_t> chunk = std::move(prefix_);
    prefix_.clear();
    return inner_.Write(chunk.data(), chunk.size(), timeout, stop);
  }
  wire::Status ReadSome(void* data, size_t len, size_t* got, wire::Millis timeout) override {
    return inner_.ReadSome(data, len, got, timeout);
  }
  wire::Status SetBaud(uint32_t baud) override { return inner_.SetBaud(baud); }
  void DropInput() override { inner_.DropInput(); }

 private:
  wire::ByteStream& inner_;
  std::vector<uint8_t> prefix_;
};

TEST_F(BootTest, AHostThatStartsOverIsServedFromItsFirstFrame) {
  // A phone left in its DA by a connect that broke off, and one still in
  // its boot ROM waiting for the start sequence. The next host's first
  // frame follows the last byte of the sequence at once, in one chunk. No
  // resend may rescue a frame the phone drops: acknowledgements are waited
  // for far longer than the answer.
  for (const bool framed : {true, false}) {
    Serve(SmallProfile());
    if (framed) {
      OpenLine();
      ASSERT_TRUE(Connect().ok());
      CloseLine();
    }
    OpenLine();
    wire::ByteStream& s = line_->stream();
    for (size_t i = 0; i + 1 < sizeof wire::kStartSequence; ++i) {
      const uint8_t b = wire::kStartSequence[i];
      ASSERT_EQ(s.Write(&b, 1, wire::Millis(1000), nullptr), wire::Status::Ok);
      uint8_t answer = 0;
      size_t got = 0;
      ASSERT_EQ(s.ReadSome(&answer, 1, &got, wire::Millis(10000)), wire::Status::Ok);
      ASSERT_EQ(answer, static_cast<uint8_t>(~b)) << framed;
    }
    Prefixed prefixed(s, {wire::kStartSequence[3]});
    wire::LinkOptions o = FastLine().link;
    o.ack_timeout = wire::Millis(60000);
    wire::Link link(prefixed, o);
    auto call = [&](uint16_t command, const std::vector<uint8_t>& payload, uint16_t tag) {
      EXPECT_EQ(link.Send(command, payload, nullptr, tag), wire::Status::Ok);
      wire::Message m;
      do {
        if (link.Receive(&m, wire::Millis(5000), nullptr) != wire::Status::Ok) return m;
      } while (m.command != (command | wire::kReplyBit));
      return m;
    };
    const wire::Message chip = call(wire::kCmdGetChipInfo, {}, 1);
    EXPECT_EQ(chip.tag, 1) << framed;
    wire::PayloadReader r(chip.payload);
    EXPECT_EQ(r.U32(), wire::kDeviceOk) << framed;
    // The session goes on from there.
    const wire::Message echo = call(wire::kCmdPing, {1, 2, 3}, 2);
    EXPECT_EQ(echo.tag, 2) << framed;
    EXPECT_EQ(echo.payload, (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3})) << framed;
    EXPECT_EQ(link.stats().frames_resent, 0u) << framed;
    CloseLine();
  }
}

}  // namespace
}  // namespace handset_test
