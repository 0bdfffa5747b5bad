#include <gtest/gtest.h>

#include <chrono>

#include "norvane/wire/device_status.h"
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
  ASSERT_TRUE(boot_->Sync(5, nullptr).ok());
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
                  ->SendDa(
                      0x40000000, body.data(), body.size(),
                      [&](uint64_t done, uint64_t) { last = done; }, nullptr)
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
  ASSERT_TRUE(boot_->Sync(5, nullptr).ok());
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
  EXPECT_EQ(boot_->Sync(3, nullptr).status, wire::Status::Timeout);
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
  ASSERT_TRUE(boot_->Sync(5, nullptr).ok());
  wire::ChipInfo chip;
  EXPECT_TRUE(boot_->GetChipInfo(&chip).ok());
}

}  // namespace
}  // namespace handset_test
