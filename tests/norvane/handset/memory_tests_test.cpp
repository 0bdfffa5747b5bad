#include "norvane/handset/memory_tests.h"

#include <gtest/gtest.h>

#include "norvane/wire/device_status.h"

namespace handset_test {
namespace {

using wire::MemoryTestKind;

handset::Profile RamWith(std::vector<handset::BadCell> cells) {
  handset::Profile p;
  p.ext_ram_kind = wire::RamKind::Dram;
  p.ext_ram_size = 1u << 20;
  p.bad_cells = std::move(cells);
  return p;
}

wire::RamInfo Found(const handset::Profile& p) {
  return {0, p.ext_ram_kind, p.ext_ram_size};
}

wire::MemoryTestRequest Request(MemoryTestKind kind, uint32_t pattern = 0, uint32_t width = 2) {
  wire::MemoryTestRequest r;
  r.device = wire::MemoryDevice::Dram;
  r.kind = kind;
  r.pattern = pattern;
  r.access_width = width;
  return r;
}

TEST(MemoryTestsTest, BadCellsAreFoundWhereTheyAre) {
  struct Case {
    const char* what;
    std::vector<handset::BadCell> cells;
    wire::MemoryTestRequest request;
    uint32_t status;
    uint64_t address;
  };
  const Case cases[] = {
      {"clean RAM, pattern", {}, Request(MemoryTestKind::Pattern, 0xA5A5A5A5), 0, 0},
      {"data line stuck at word 0",
       {{0, 0x100}},
       Request(MemoryTestKind::DataBus),
       wire::kDevicePinAlwaysLow,
       0},
      {"cell at a power of two",
       {{0x4000, 0x1}},
       Request(MemoryTestKind::AddressBus),
       wire::kDeviceBusError,
       0x4000},
      {"cell off the address lines passes the bus test",
       {{0x4004, 0x1}},
       Request(MemoryTestKind::AddressBus),
       0,
       0},
      {"pattern hits the stuck bit",
       {{0x8010, 0x20}},
       Request(MemoryTestKind::Pattern, 0xFFFFFFFF),
       wire::kDevicePatternError,
       0x8010},
      {"pattern without that bit passes",
       {{0x8010, 0x20}},
       Request(MemoryTestKind::Pattern, 0xA5A5A500),
       0,
       0},
      {"lowest of two cells is reported",
       {{0x9000, 0x1}, {0x3002, 0x10000}},
       Request(MemoryTestKind::Pattern, 0xFFFF0000),
       wire::kDevicePatternError,
       0x3000},
      {"byte pattern spreads over the word",
       {{0x10, 0x01000000}},
       Request(MemoryTestKind::Pattern, 0x5A, 0),
       0,
       0},
      {"byte pattern meets the stuck bit",
       {{0x10, 0x02000000}},
       Request(MemoryTestKind::Pattern, 0x5A, 0),
       wire::kDevicePatternError,
       0x10},
      {"increment or decrement finds any stuck bit",
       {{0x100, 0x40}},
       Request(MemoryTestKind::IncDec),
       wire::kDeviceIncrementError,
       0x100},
      {"decrement finds a bit the increment sets to 0",
       {{0x100, 0x1}},
       Request(MemoryTestKind::IncDec),
       wire::kDeviceDecrementError,
       0x100},
  };
  for (const auto& c : cases) {
    const handset::Profile p = RamWith(c.cells);
    const auto o = handset::RunMemoryTest(p, Found(p), c.request, [](uint32_t) { return true; });
    EXPECT_EQ(o.status, c.status) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(o.bad_address, c.address) << c.what;
    }
  }
}

TEST(MemoryTestsTest, RefusesMisalignedRangesAndMissingRam) {
  const handset::Profile p = RamWith({});
  auto r = Request(MemoryTestKind::Pattern, 0x1234, 2);
  r.start = 2;
  EXPECT_EQ(handset::RunMemoryTest(p, Found(p), r, [](uint32_t) { return true; }).status,
            wire::kDeviceAddressNotAligned4);
  r = Request(MemoryTestKind::Pattern, 0x1234, 1);
  r.size = 3;
  EXPECT_EQ(handset::RunMemoryTest(p, Found(p), r, [](uint32_t) { return true; }).status,
            wire::kDeviceSizeNotAligned2);
  const wire::RamInfo missing{wire::kDeviceNoExtRam, wire::RamKind::None, 0};
  EXPECT_EQ(handset::RunMemoryTest(p, missing, Request(MemoryTestKind::DataBus),
                                   [](uint32_t) { return true; })
                .status,
            wire::kDeviceNoExtRam);
}

TEST(MemoryTestsTest, ReportsEachStepAndStopsWhenTold) {
  const handset::Profile p = RamWith({});
  std::vector<uint32_t> bits;
  handset::RunMemoryTest(p, Found(p), Request(MemoryTestKind::DataBus), [&](uint32_t v) {
    bits.push_back(v);
    return true;
  });
  ASSERT_EQ(bits.size(), 32u);
  EXPECT_EQ(bits.front(), 0u);
  EXPECT_EQ(bits.back(), 31u);
  int steps = 0;
  const auto o = handset::RunMemoryTest(p, Found(p), Request(MemoryTestKind::AddressBus),
                                        [&](uint32_t) { return ++steps < 3; });
  EXPECT_EQ(o.status, wire::kDeviceAborted);
  EXPECT_EQ(steps, 3);
}

TEST(MemoryTestsTest, NandPatternTestCountsBadBlocks) {
  handset::Profile p;
  p.storage = wire::StorageKind::Nand;
  p.bad_blocks = {3, 9, 12};
  wire::MemoryTestRequest r;
  r.device = wire::MemoryDevice::NandFlash;
  r.kind = MemoryTestKind::Pattern;
  r.pattern = 0x5A;
  r.access_width = 0;
  auto o = handset::RunMemoryTest(p, {}, r, [](uint32_t) { return true; });
  EXPECT_EQ(o.status, 0u);
  EXPECT_EQ(o.bad_block_count, 3u);
  p.bad_blocks.push_back(0);
  o = handset::RunMemoryTest(p, {}, r, [](uint32_t) { return true; });
  EXPECT_EQ(o.status, wire::kDeviceNandBlock0Bad);
  r.device = wire::MemoryDevice::NorFlash;
  EXPECT_EQ(handset::RunMemoryTest(p, {}, r, [](uint32_t) { return true; }).status,
            wire::kDeviceNoNorFlash);
}

}  // namespace
}  // namespace handset_test
