#include <gtest/gtest.h>

#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

class MemoryTest : public PhoneTest {
 protected:
  void Start(const handset::Profile& p) {
    Serve(p);
    OpenLine();
    const wire::Result r = Connect();
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
  }
};

TEST_F(MemoryTest, RamTestReportsTheAddressOfABadCellThroughTheLine) {
  handset::Profile p = SmallProfile();
  p.ext_ram_size = 4u << 20;
  p.bad_cells = {{0x123450, 0x00010000}};
  Start(p);
  wire::MemoryTestRequest req;
  req.device = wire::MemoryDevice::Dram;
  req.kind = wire::MemoryTestKind::Pattern;
  req.size = static_cast<uint32_t>(p.ext_ram_size);
  req.access_width = 2;
  std::vector<uint32_t> seen;
  wire::MemoryTestOutcome o;
  // 0xA5A5A5A5 has bit 16 set: it fails there; 0xA5A500A5... does not.
  req.pattern = 0xA5A5A5A5;
  wire::Result r = da_->MemoryTest(
      req, [&](uint32_t v) { seen.push_back(v); }, &o);
  EXPECT_EQ(r.status, wire::Status::DeviceError);
  EXPECT_EQ(r.device, wire::kDevicePatternError);
  EXPECT_EQ(o.bad_address, 0x123450u);
  EXPECT_EQ(o.expected, 0xA5A5A5A5u);
  EXPECT_EQ(o.actual, 0xA5A4A5A5u);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0xA5A5A5A5u);
  req.pattern = 0xA5A0A5A5;
  EXPECT_TRUE(da_->MemoryTest(req, {}, &o).ok());
  EXPECT_EQ(o.status, 0u);
  // The data bus walks 32 bits and passes: the bad cell is not at word 0.
  req.kind = wire::MemoryTestKind::DataBus;
  seen.clear();
  EXPECT_TRUE(da_->MemoryTest(
                     req, [&](uint32_t v) { seen.push_back(v); }, &o)
                  .ok());
  EXPECT_EQ(seen.size(), 32u);
}

// A failed address bus test reports a value written and one read that
// differ, whichever bits of the word are stuck.
TEST_F(MemoryTest, AddressBusFailureShowsTheStuckBitsInWhatItReports) {
  for (uint32_t stuck : {0x00000001u, 0x00000002u, 0x80000000u, 0x00000003u}) {
    handset::Profile p = SmallProfile();
    p.ext_ram_size = 1u << 20;
    p.bad_cells = {{0x4, stuck}};
    Start(p);
    wire::MemoryTestRequest req;
    req.device = wire::MemoryDevice::Dram;
    req.kind = wire::MemoryTestKind::AddressBus;
    wire::MemoryTestOutcome o;
    EXPECT_EQ(da_->MemoryTest(req, {}, &o).device, wire::kDeviceBusError) << stuck;
    EXPECT_EQ(o.bad_address, 0x4u) << stuck;
    EXPECT_NE(o.expected, o.actual) << stuck;
    EXPECT_EQ(o.actual, o.expected & ~stuck) << stuck;
    CloseLine();
  }
}

TEST_F(MemoryTest, RamMissedAtConnectIsFoundByDetectionWithEmiWhenItNeedsThem) {
  handset::Profile p = SmallProfile();
  p.ext_ram_found_at_connect = false;
  p.ext_ram_needs_emi = true;
  p.ext_ram_kind = wire::RamKind::Sram;
  p.ext_ram_size = 0x10000;
  Start(p);
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_EQ(report.ext_ram.status, wire::kDeviceNoExtRam);
  wire::MemoryTestRequest req;
  req.device = wire::MemoryDevice::Sram;
  req.kind = wire::MemoryTestKind::DataBus;
  wire::MemoryTestOutcome o;
  EXPECT_EQ(da_->MemoryTest(req, {}, &o).device, wire::kDeviceNoExtRam);
  wire::RamInfo ram;
  EXPECT_EQ(da_->DetectRam(nullptr, &ram).device, wire::kDeviceNoExtRam);
  const std::vector<uint32_t> emi(47, 0x11);
  ASSERT_TRUE(da_->DetectRam(&emi, &ram).ok());
  EXPECT_EQ(ram.kind, wire::RamKind::Sram);
  EXPECT_EQ(ram.size, 0x10000u);
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_EQ(report.ext_ram.status, 0u);
  EXPECT_TRUE(da_->MemoryTest(req, {}, &o).ok());
}

TEST_F(MemoryTest, NandPatternTestReportsBadBlocks) {
  handset::Profile p = SmallProfile(wire::StorageKind::Nand);
  p.bad_blocks = {5, 6};
  Start(p);
  wire::MemoryTestRequest req;
  req.device = wire::MemoryDevice::NandFlash;
  req.kind = wire::MemoryTestKind::Pattern;
  req.pattern = 0x5A;
  req.access_width = 0;
  req.size = static_cast<uint32_t>(p.flash_size);
  wire::MemoryTestOutcome o;
  ASSERT_TRUE(da_->MemoryTest(req, {}, &o).ok());
  EXPECT_EQ(o.bad_block_count, 2u);
}

}  // namespace
}  // namespace handset_test
