// The phone's flash changes only where an operation asks: a download keeps
// every byte that belongs to no image, also in the blocks it shares with an
// image, and erases each block once; a format of part of a block keeps the
// rest of it; a load too large for the flash changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "file_contents.h"
#include "flash_bytes.h"
#include "phone_fixture.h"

namespace {

struct Region {
  const char* name;
  uint32_t address;
  uint32_t size;
  char fill;
};

class FlashExtent : public kolm_test::PhoneFixture {
 protected:
  // Serves a phone of 1 MiB whose flash holds OldFlash, in blocks of
  // `block_size`.
  void StartWithOldFlash(uint32_t block_size) {
    handset::Profile profile = kolm_test::SmallPhone(wire::StorageKind::Nor);
    profile.block_size = block_size;
    std::filesystem::create_directories(dir_ / "phone");
    PutFile(dir_ / "phone/flash.bin", OldFlash(profile.flash_size));
    Start(profile);
  }

  // A load of `regions` beside the sample load's DA; bound into `custom_`
  // and chosen for the next download.
  void UseLoad(const std::vector<Region>& regions) {
    std::string scatter = "NORVANE-SCATTER 1\nproject = EXTENT\nstorage = NOR\n";
    for (const Region& r : regions) {
      scatter += std::string("\n[") + r.name + "]\n";
      scatter += "region = " + std::to_string(r.address) + "\n";
      scatter += "max_length = " + std::to_string(r.size) + "\n";
      scatter += std::string("file = ") + r.name + ".bin\n";
      PutFile(dir_ / (std::string("load/") + r.name + ".bin"), std::string(r.size, r.fill));
    }
    PutFile(dir_ / "load/EXTENT.txt", scatter);
    kolm_test::LoadInto(&custom_, dir_ / "load/EXTENT.txt");
    ASSERT_EQ(custom_.status, 0);
    download_.m_dl_handle = custom_.handle;
  }

  std::string Flash() { return FileBytes(dir_ / "phone/flash.bin"); }

  kolm_test::LoadedHandle custom_;
};

TEST_F(FlashExtent, ImagesSharingABlockAllSurviveAndTheBytesBetweenThemStay) {
  StartWithOldFlash(4096);
  const std::vector<Region> regions = {
      {"A", 0x0, 0x200, 'a'},       // the start of block 0
      {"B", 0x800, 0x300, 'b'},     // in block 0 too: its erase must not wipe A
      {"C", 0x10000, 0x1000, 'c'},  // a whole block
      {"D", 0x20F00, 0x200, 'd'},   // across the boundary of two blocks
  };
  UseLoad(regions);
  phone_->handset().flash().ClearEraseCounts();
  ASSERT_EQ(Download(), 0);

  std::string expected = OldFlash(1u << 20);
  for (const Region& r : regions) expected.replace(r.address, r.size, r.size, r.fill);
  EXPECT_EQ(FirstDifference(Flash(), expected), -1);
  const std::map<uint64_t, uint32_t> erased = phone_->handset().flash().EraseCounts();
  const std::map<uint64_t, uint32_t> once = {{0x0, 1}, {0x10000, 1}, {0x20000, 1}, {0x21000, 1}};
  EXPECT_EQ(erased, once) << "each block the images touch, erased once";
}

struct PartialFormat {
  const char* what;
  uint32_t begin;
  uint32_t length;
};

void PrintTo(const PartialFormat& c, std::ostream* os) {
  *os << c.what;
}

class PartialFormatTest : public FlashExtent,
                          public ::testing::WithParamInterface<PartialFormat> {};

int RecordReport(const FormatReport* report, void* user) {
  *static_cast<FormatReport*>(user) = *report;
  return 0;
}

TEST_P(PartialFormatTest, ErasesItsRangeOnlyAndReportsIt) {
  const PartialFormat& c = GetParam();
  StartWithOldFlash(0x10000);  // the blocks of the phones the window talks to
  FormatArg arg{};
  arg.m_storage_type = HW_STORAGE_NOR;
  arg.m_format_action = NORMAL_MANUAL_FORMAT;
  arg.m_format_begin_addr = c.begin;
  arg.m_format_length = c.length;
  FormatReport report{};
  arg.m_cb_format_report = RecordReport;
  arg.m_cb_format_report_arg = &report;
  FormatResult result{};
  ASSERT_EQ(FlashFormat(&com_, &connect_, &connect_result_, &arg, &result, &stop_), 0);

  std::string expected = OldFlash(1u << 20);
  expected.replace(c.begin, c.length, c.length, '\xFF');
  EXPECT_EQ(FirstDifference(Flash(), expected), -1);
  EXPECT_EQ(report.m_begin_addr, c.begin);
  EXPECT_EQ(report.m_length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PartialFormatTest,
                         ::testing::Values(PartialFormat{"inside one block", 0x10100, 0x100},
                                           PartialFormat{"at an odd address", 0x10001, 0x100},
                                           PartialFormat{"across two blocks", 0x1FF00, 0x200},
                                           PartialFormat{"whole blocks", 0x20000, 0x20000}),
                         kolm_test::ParamName<PartialFormat>);

TEST_F(FlashExtent, ALoadBeyondTheFlashIsRefusedBeforeTheFirstWrite) {
  StartWithOldFlash(4096);
  UseLoad({{"FIRST", 0x0, 0x1000, '1'},
           {"SECOND", 0x10000, 0x1000, '2'},
           {"THIRD", 0x20000, 0x1000, '3'},
           {"LAST", 0xFF000, 0x2000, '4'}});  // runs 4 KiB past the 1 MiB flash
  EXPECT_EQ(Download(), S_NOR_PROGRAM_ADDR_INVALID);
  EXPECT_EQ(download_result_.m_images_written, 0u);
  EXPECT_EQ(FirstDifference(Flash(), OldFlash(1u << 20)), -1);
}

}  // namespace
