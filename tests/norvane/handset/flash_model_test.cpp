#include "norvane/handset/flash_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "phone_fixture.h"

namespace handset_test {
namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FlashModelTest, NewFlashReadsErasedAndGrowsWithErasedBytes) {
  const std::string path = FreshFolder("f") + "/flash.bin";
  { std::ofstream(path, std::ios::binary) << std::string(100, '\x11'); }
  handset::FlashModel flash;
  std::string error;
  ASSERT_TRUE(flash.Open(path, 8192, 4096, &error)) << error;
  const auto bytes = FileBytes(path);
  ASSERT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(bytes[99], 0x11);  // what was there stays
  EXPECT_TRUE(std::all_of(bytes.begin() + 100, bytes.end(), [](uint8_t b) { return b == 0xFF; }));
}

TEST(FlashModelTest, ALargerFlashFileIsRefusedRatherThanCut) {
  const std::string path = FreshFolder("f") + "/flash.bin";
  { std::ofstream(path, std::ios::binary) << std::string(8193, '\x22'); }
  handset::FlashModel flash;
  std::string error;
  EXPECT_FALSE(flash.Open(path, 8192, 4096, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(FileBytes(path).size(), 8193u);
}

TEST(FlashModelTest, ProgrammingClearsBitsOnlyAndErasingSetsThemAgain) {
  const std::string path = FreshFolder("f") + "/flash.bin";
  handset::FlashModel flash;
  std::string error;
  ASSERT_TRUE(flash.Open(path, 16384, 4096, &error)) << error;
  struct Step {
    uint8_t write;
    uint8_t expect;
    bool differs;
  };
  // On an erased byte (0xFF): 0xF0 lands as is; 0x3C over it gives 0x30;
  // 0x30 again is no change.
  const Step steps[] = {{0xF0, 0xF0, false}, {0x3C, 0x30, true}, {0x30, 0x30, false}};
  for (const auto& s : steps) {
    bool differs = true;
    ASSERT_TRUE(flash.Program(5000, &s.write, 1, &differs));
    uint8_t got = 0;
    ASSERT_TRUE(flash.Read(5000, &got, 1));
    EXPECT_EQ(got, s.expect);
    EXPECT_EQ(differs, s.differs);
  }
  ASSERT_TRUE(flash.EraseAligned(4096, 4096));
  uint8_t got = 0;
  ASSERT_TRUE(flash.Read(5000, &got, 1));
  EXPECT_EQ(got, 0xFF);
  uint64_t bad = 0;
  EXPECT_TRUE(flash.IsErased(0, 16384, &bad));
}

TEST(FlashModelTest, RefusesRangesOutsideTheFlash) {
  handset::FlashModel flash;
  std::string error;
  ASSERT_TRUE(flash.Open(FreshFolder("f") + "/flash.bin", 8192, 4096, &error));
  uint8_t b = 0;
  bool differs = false;
  EXPECT_FALSE(flash.Program(8192, &b, 1, &differs));
  EXPECT_FALSE(flash.Read(8191, &b, 2));
  EXPECT_FALSE(flash.EraseAligned(4096, 8192));
  EXPECT_FALSE(flash.Contains(~0ull - 1, 4));  // no wrap-around
  uint64_t begin = 0, end = 0;
  flash.BlockSpan(4095, 2, &begin, &end);
  EXPECT_EQ(begin, 0u);
  EXPECT_EQ(end, 8192u);
}

}  // namespace
}  // namespace handset_test
