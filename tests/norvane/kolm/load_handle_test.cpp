// A load's images: binding files to entries, entries in error, readiness,
// enable flags and bin headers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

class Load : public ::testing::Test {
 protected:
  void SetUp() override {
    spec_ = kolm_test::WriteSampleLoad(dir_.path(), 3, 96 * 1024);
    kolm_test::LoadInto(&load_, dir_ / spec_.setting_file);
    ASSERT_EQ(load_.status, 0);
  }
  RomInfo Info(uint16_t i) {
    RomInfo info{};
    EXPECT_EQ(DL_Rom_GetInfo(load_.handle, i, &info), 0);
    return info;
  }
  TempFolder dir_;
  mkload::LoadSpec spec_;
  kolm_test::LoadedHandle load_;
};

TEST_F(Load, AutoLoadBindsEveryImageBesideTheScatter) {
  uint16_t count = 0;
  ASSERT_EQ(DL_GetCount(load_.handle, &count), 0);
  ASSERT_EQ(count, 3);
  for (uint16_t i = 0; i < count; ++i) {
    RomInfo info = Info(i);
    EXPECT_EQ(info.m_index, i);
    EXPECT_EQ(info.m_enable, 1u);
    EXPECT_EQ(info.m_loaded, 1u);
    EXPECT_EQ(std::string(info.m_filepath), dir_ / spec_.images[i].file);
    EXPECT_EQ(info.m_end_addr, info.m_begin_addr + spec_.images[i].size - 1);
  }
  EXPECT_EQ(Info(0).m_rom_kind, ROM_KIND_BOOTLOADER);
  EXPECT_STREQ(Info(1).m_name, "ROM");
  RomInfo info{};
  EXPECT_EQ(DL_IsReady(load_.handle, &info, 1), 0);
}

TEST_F(Load, MissingImageBecomesAnEntryInError) {
  std::filesystem::remove(dir_ / spec_.images[1].file);
  ASSERT_EQ(DL_AutoLoadRomImages(load_.handle), 0);
  RomInfo info = Info(1);
  EXPECT_EQ(info.m_rom_kind, ROM_KIND_ERROR_FIRST + ROM_ERROR_FILE_MISSING);
  EXPECT_EQ(info.m_enable, 0u);
  EXPECT_NE(std::string(info.m_error_text).find(spec_.images[1].file), std::string::npos);
  // A good file clears the error.
  PutFile(dir_ / "other.bin", std::string(100, 'a'));
  ASSERT_EQ(DL_Rom_Load(load_.handle, 1, (dir_ / "other.bin").c_str()), 0);
  EXPECT_EQ(Info(1).m_rom_kind, ROM_KIND_NORMAL);
}

TEST_F(Load, ImageLargerThanItsRegionIsRefused) {
  PutFile(dir_ / "big.bin", std::string(64 * 1024 + 1, 'b'));
  std::string before = Info(1).m_filepath;
  EXPECT_EQ(DL_Rom_Load(load_.handle, 1, (dir_ / "big.bin").c_str()), S_SCAT_REGIONS_OVERLAP);
  EXPECT_EQ(std::string(Info(1).m_filepath), before);
  EXPECT_EQ(DL_Rom_Load(load_.handle, 1, (dir_ / "nothing.bin").c_str()), S_KOLM_FILE_OPEN_FAIL);
  EXPECT_EQ(DL_Rom_Load(load_.handle, 9, (dir_ / "big.bin").c_str()), S_KOLM_INVALID_ARGUMENTS);
}

TEST_F(Load, ReadinessNamesTheImageToLoadAgain) {
  PutFile(dir_ / spec_.images[2].file, std::string(10, 'n'));  // changed on disk
  RomInfo info{};
  ASSERT_EQ(DL_IsReady(load_.handle, &info, 1), S_DL_FILE_CHANGED);
  EXPECT_EQ(info.m_index, 2);
  ASSERT_EQ(DL_Rom_Load(load_.handle, info.m_index, info.m_filepath), 0);
  EXPECT_EQ(DL_IsReady(load_.handle, &info, 1), 0) << "the loop ends once it was reloaded";

  ASSERT_EQ(DL_Rom_UnloadAll(load_.handle), 0);
  EXPECT_EQ(DL_IsReady(load_.handle, &info, 1), S_DL_FILE_NOT_LOADED);
  for (uint16_t i = 0; i < 3; ++i) ASSERT_EQ(DL_Rom_SetEnableAttr(load_.handle, i, 0), 0);
  EXPECT_EQ(DL_IsReady(load_.handle, &info, 1), 0) << "nothing enabled needs a file";
}

TEST_F(Load, InfoArraysStopAtTheirCapacity) {
  RomInfo two[3];
  std::memset(two, 0x5A, sizeof two);
  ASSERT_EQ(DL_Rom_GetInfoAll(load_.handle, two, 2), 0);
  EXPECT_EQ(two[1].m_index, 1);
  EXPECT_EQ(two[2].m_index, 0x5A5A) << "the third record was not touched";
}

TEST_F(Load, AutoLoadByFileTakesImagesFromThatFolder) {
  TempFolder other;
  for (const auto& image : spec_.images) PutFile(other / image.file, "img");
  // Only entries without a file: none here, so nothing moves.
  ASSERT_EQ(DL_AutoLoadRomImagesByFile(load_.handle, (other / "ROM.bin").c_str(), 1, 0), 0);
  EXPECT_EQ(std::string(Info(0).m_filepath), dir_ / spec_.images[0].file);
  // Also entries that have one; the reference image is one of them.
  ASSERT_EQ(DL_Rom_Load(load_.handle, 1, (other / "ROM.bin").c_str()), 0);
  ASSERT_EQ(DL_AutoLoadRomImagesByFile(load_.handle, (other / "ROM.bin").c_str(), 3, 0), 0);
  EXPECT_EQ(std::string(Info(0).m_filepath), other / spec_.images[0].file);
  EXPECT_EQ(std::string(Info(2).m_filepath), other / spec_.images[2].file);
}

TEST(BinHeaders, ImagesOfTheHeaderKindsReportTheirHeaders) {
  TempFolder dir;
  auto header_file = [&](const std::string& name, int count) {
    std::string bytes = "NVIMGHDR";
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(1);
    u32(static_cast<uint32_t>(count));
    for (int h = 0; h < count; ++h) {
      std::string n = "HDR" + std::to_string(h);
      n.resize(36, '\0');
      std::string sub = "SUB";
      sub.resize(72, '\0');
      bytes += n + sub;
      u32(0x11);
      u32(0x22);
      u32(0x1000 * h);
      u32(0x200);
      u32(0xCAFEF00D);
    }
    bytes += "payload";
    PutFile(dir / name, bytes);
  };
  header_file("one.bin", 1);
  header_file("three.bin", 3);
  PutFile(dir / "plain.bin", "no header here");
  PutFile(dir / "scatter.txt",
          "NORVANE-SCATTER 1\nproject = H\n"
          "[ONE]\nkind = HEADER\nregion = 0x0\nfile = one.bin\n"
          "[LIST]\nkind = HEADER_LIST\nregion = 0x10000\nfile = three.bin\n"
          "[BAD]\nkind = HEADER\nregion = 0x20000\nfile = plain.bin\n");
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / "scatter.txt");
  ASSERT_EQ(load.status, 0);

  BinHeaderInfo one{};
  ASSERT_EQ(DL_Rom_GetBinHeaderInfo(load.handle, 0, &one), 0);
  EXPECT_STREQ(one.m_header_name, "HDR0");
  EXPECT_STREQ(one.m_header_sub_name, "SUB");
  EXPECT_EQ(one.m_magic, 0xCAFEF00Du);
  BinHeaderInfoList list{};
  ASSERT_EQ(DL_GetBinHeaderInfoAll(load.handle, &list), 0);
  ASSERT_EQ(list.m_count, 3);
  EXPECT_EQ(list.m_headers[2].m_begin_addr, 0x2000u);
  RomInfo bad{};
  ASSERT_EQ(DL_Rom_GetInfo(load.handle, 2, &bad), 0);
  EXPECT_EQ(bad.m_rom_kind, ROM_KIND_ERROR_FIRST + ROM_ERROR_BAD_HEADER);
  EXPECT_EQ(DL_Rom_Load(load.handle, 2, (dir / "plain.bin").c_str()), S_OMBRA_HEADER_NOT_FOUND);
  EXPECT_EQ(DL_Rom_Load(load.handle, 0, (dir / "three.bin").c_str()), S_OMBRA_HEADER_NOT_FOUND)
      << "a single-header image with three headers";
}

}  // namespace
