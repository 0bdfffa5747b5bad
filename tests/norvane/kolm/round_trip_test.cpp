// Download, readback and format against a virtual phone on a pty, on each
// storage kind: what goes down comes back, a format leaves 0xFF.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "phone_fixture.h"

namespace {

class RoundTrip : public kolm_test::PhoneFixture,
                  public ::testing::WithParamInterface<wire::StorageKind> {};

TEST_P(RoundTrip, DownloadedImagesReadBackByteForByte) {
  Start(kolm_test::SmallPhone(GetParam()));
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(download_result_.m_images_written, 3u);
  EXPECT_EQ(connect_result_.m_bbchip_type, static_cast<BBCHIP_TYPE>(10));
  EXPECT_STREQ(connect_result_.m_chip_name, "QN418");
  EXPECT_EQ(connect_result_.m_dl_handle, load_.handle);

  RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
  ASSERT_EQ(DL_Rom_GetInfoAll(load_.handle, infos, KOLM_MAX_ROM_ENTRIES), 0);
  for (size_t i = 0; i < spec_.images.size(); ++i) {
    std::string back = dir_ / ("back" + std::to_string(i));
    ASSERT_EQ(Readback(back, infos[i].m_begin_addr, static_cast<uint32_t>(spec_.images[i].size)), 0)
        << i;
    EXPECT_EQ(FileBytes(back), FileBytes(spec_.folder + "/" + spec_.images[i].file)) << i;
  }
}

TEST_P(RoundTrip, FormatLeavesErasedFlash) {
  Start(kolm_test::SmallPhone(GetParam()));
  ASSERT_EQ(Download(), 0);
  ASSERT_EQ(Format(TOTAL_FORMAT), 0);
  std::string back = dir_ / "after_format";
  ASSERT_EQ(Readback(back, 0, 128 * 1024), 0);
  EXPECT_EQ(FileBytes(back), std::string(128 * 1024, '\xFF'));
}

TEST_P(RoundTrip, ManualFormatClearsOnlyItsRange) {
  Start(kolm_test::SmallPhone(GetParam()));
  ASSERT_EQ(Download(), 0);
  ASSERT_EQ(Format(NORMAL_MANUAL_FORMAT, 0x10000, 0x10000), 0);  // the second region
  std::string first = dir_ / "first";
  std::string second = dir_ / "second";
  ASSERT_EQ(Readback(first, 0, 4096), 0);
  ASSERT_EQ(Readback(second, 0x10000, 4096), 0);
  EXPECT_EQ(FileBytes(first), FileBytes(spec_.folder + "/" + spec_.images[0].file).substr(0, 4096));
  EXPECT_EQ(FileBytes(second), std::string(4096, '\xFF'));
}

INSTANTIATE_TEST_SUITE_P(Storage, RoundTrip,
                         ::testing::Values(wire::StorageKind::Nor, wire::StorageKind::Nand,
                                           wire::StorageKind::Emmc),
                         [](const ::testing::TestParamInfo<wire::StorageKind>& info) {
                           return std::string(kolm_test::StorageName(info.param));
                         });

class PhoneOps : public kolm_test::PhoneFixture {};

TEST_F(PhoneOps, ReadbackThatCannotBeSavedFails) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  std::string nowhere = dir_ / "no/such/folder/back.bin";
  EXPECT_EQ(Readback(nowhere, 0, 4096), S_KOLM_FILE_WRITE_FAIL);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(PhoneOps, AReadbackWhoseFileCannotGrowFailsAndKeepsTheOldFile) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  const std::string back = dir_ / "back.bin";
  dir_.Write("back.bin", "the old readback");
  // Files of this process cannot grow past 256 KiB while the readback runs:
  // the disk refuses the rest of the flash's 1 MiB, after the line brought
  // it all.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{256 * 1024, limit.rlim_max};
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = Readback(back, 0, 1u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, S_KOLM_FILE_WRITE_FAIL);
  EXPECT_EQ(FileBytes(back), "the old readback");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".back.bin.tmp"), std::string::npos)
        << entry.path() << " is left behind";
  }
}

// Reads the three images of the load back into back0..back2 in one call.
class ReadbackOfThree : public kolm_test::PhoneFixture {
 protected:
  int ReadAll(ReadbackResult* result) {
    RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
    EXPECT_EQ(DL_Rom_GetInfoAll(load_.handle, infos, KOLM_MAX_ROM_ENTRIES), 0);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(RB_Append(rb_, Back(i).c_str(), infos[i].m_begin_addr,
                          static_cast<uint32_t>(spec_.images[i].size)),
                0);
    }
    ReadbackArg arg{};
    arg.m_storage_type = storage_;
    arg.m_rb_handle = rb_;
    return FlashReadback(&com_, &connect_, &connect_result_, &arg, result, &stop_);
  }
  std::string Back(size_t i) const { return dir_ / ("back" + std::to_string(i)); }
  std::string Image(size_t i) const { return FileBytes(spec_.folder + "/" + spec_.images[i].file); }
};

TEST_F(ReadbackOfThree, EachFileIsSavedWholeAndCounted) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  ASSERT_EQ(Download(), 0);
  ReadbackResult result{};
  ASSERT_EQ(ReadAll(&result), 0);
  EXPECT_EQ(result.m_entries_read, 3u);
  uint64_t bytes = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(FileBytes(Back(i)), Image(i)) << i;
    bytes += spec_.images[i].size;
  }
  EXPECT_EQ(result.m_bytes_read, bytes);
}

TEST_F(ReadbackOfThree, AFileThatCannotBeWrittenStopsItAndTheOneBeforeIsStillSaved) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  ASSERT_EQ(Download(), 0);
  // The second file cannot be made while the first one still flushes.
  std::filesystem::create_directories(Back(1) + "/inside");
  ReadbackResult result{};
  EXPECT_EQ(ReadAll(&result), S_KOLM_FILE_WRITE_FAIL);
  EXPECT_EQ(result.m_entries_read, 1u);
  EXPECT_EQ(result.m_bytes_read, spec_.images[0].size);
  EXPECT_EQ(FileBytes(Back(0)), Image(0));
  EXPECT_TRUE(std::filesystem::is_directory(Back(1) + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(Back(2)));
}

struct OtherStorage {
  const char* what;
  wire::StorageKind phone;
  HW_StorageType_E asked;
  int status;
};

void PrintTo(const OtherStorage& c, std::ostream* os) {
  *os << c.what;
}

class OtherStorageTest : public kolm_test::PhoneFixture,
                         public ::testing::WithParamInterface<OtherStorage> {};

TEST_P(OtherStorageTest, IsRefusedBeforeTheFlashChanges) {
  const OtherStorage& c = GetParam();
  Start(kolm_test::SmallPhone(c.phone));
  ASSERT_EQ(Download(), 0);
  const std::string before = FileBytes(dir_ / "phone/flash.bin");
  storage_ = c.asked;
  EXPECT_EQ(Readback(dir_ / "x", 0, 512), c.status);
  EXPECT_EQ(Format(TOTAL_FORMAT), c.status);
  EXPECT_EQ(Format(NORMAL_MANUAL_FORMAT, 0, 0x10000), c.status);
  EXPECT_TRUE(FileBytes(dir_ / "phone/flash.bin") == before) << "the flash changed";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OtherStorageTest,
    ::testing::Values(OtherStorage{"NAND on a NOR phone", wire::StorageKind::Nor, HW_STORAGE_NAND,
                                   S_NAND_NOT_FOUND},
                      OtherStorage{"eMMC on a NOR phone", wire::StorageKind::Nor, HW_STORAGE_EMMC,
                                   S_NAND_NOT_FOUND},
                      OtherStorage{"NOR on an eMMC phone", wire::StorageKind::Emmc, HW_STORAGE_NOR,
                                   S_NOR_NOT_FOUND}),
    kolm_test::ParamName<OtherStorage>);

TEST_F(PhoneOps, MissingPortFailsToOpen) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  com_.m_com_port = 99;
  EXPECT_EQ(Download(), S_COM_PORT_OPEN_FAIL);
}

TEST_F(PhoneOps, DisabledImagesAreNotWritten) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  ASSERT_EQ(DL_Rom_SetEnableAttr(load_.handle, 1, 0), 0);
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(download_result_.m_images_written, 2u);
  std::string back = dir_ / "second";
  ASSERT_EQ(Readback(back, 0x10000, 4096), 0);
  EXPECT_EQ(FileBytes(back), std::string(4096, '\xFF'));
}

TEST_F(PhoneOps, ImageChangedOnDiskIsNotDownloaded) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  PutFile(spec_.folder + "/" + spec_.images[2].file, "changed");
  EXPECT_EQ(Download(), S_DL_FILE_CHANGED);
}

}  // namespace

namespace {

struct FormatSeen {
  int inits = 0;
  uint32_t begin = 0;
  uint32_t length = 0;
  int last_percent = -1;
  static int Init(uint32_t, uint32_t begin, uint32_t length, void* user) {
    auto* seen = static_cast<FormatSeen*>(user);
    ++seen->inits;
    seen->begin = begin;
    seen->length = length;
    return 0;
  }
  static int Progress(uint8_t percent, void* user) {
    static_cast<FormatSeen*>(user)->last_percent = percent;
    return 0;
  }
};

TEST_F(PhoneOps, FormatAfterDownloadClearsItsRangeAndShowsIt) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  FormatSeen seen;
  download_.m_format_after_download = 1;
  download_.m_format_begin_addr = 0x20000;  // the third region
  download_.m_format_length = 0x10000;
  download_.m_cb_format_init = FormatSeen::Init;
  download_.m_cb_format_init_arg = &seen;
  download_.m_cb_format = FormatSeen::Progress;
  download_.m_cb_format_arg = &seen;
  std::vector<uint8_t> sec_ro(8192, 0x3C);
  download_.m_sec_ro_enable = 1;
  download_.m_sec_ro_len = static_cast<uint32_t>(sec_ro.size());
  download_.m_sec_ro_buf = sec_ro.data();
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(seen.inits, 1);
  EXPECT_EQ(seen.begin, 0x20000u);
  EXPECT_EQ(seen.length, 0x10000u);
  EXPECT_EQ(seen.last_percent, 100);
  std::string first = dir_ / "first";
  std::string third = dir_ / "third";
  ASSERT_EQ(Readback(first, 0, 4096), 0);
  ASSERT_EQ(Readback(third, 0x20000, 4096), 0);
  EXPECT_EQ(FileBytes(first), FileBytes(spec_.folder + "/" + spec_.images[0].file).substr(0, 4096));
  EXPECT_EQ(FileBytes(third), std::string(4096, '\xFF'));

  ParameterArg read{};
  std::vector<uint8_t> back(8192);
  read.m_sec_ro_enable = 1;
  read.m_sec_ro_len = static_cast<uint32_t>(back.size());
  read.m_sec_ro_buf = back.data();
  ParameterResult result{};
  ASSERT_EQ(FlashParameter(&com_, &connect_, &connect_result_, &read, &result, &stop_), 0);
  EXPECT_EQ(back, sec_ro);
}

}  // namespace
