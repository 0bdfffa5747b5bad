// DA files: a signed DA loads and tells its version; every damaged one is
// refused with its status and leaves the handle as it was.
#include <gtest/gtest.h>

#include <functional>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

class DaFile : public ::testing::Test {
 protected:
  void SetUp() override {
    kolm_test::WriteSampleLoad(dir_.path());
    good_ = FileBytes(dir_ / "NRV_AllInOne_DA.bin");
    ASSERT_GT(good_.size(), 128u);
    ASSERT_EQ(DA_Create(&da_), 0);
  }
  void TearDown() override { DA_Destroy(&da_); }

  TempFolder dir_;
  std::string good_;
  DA_HANDLE da_ = nullptr;
};

TEST_F(DaFile, SignedDaLoadsWithItsInfo) {
  std::string path = dir_ / "NRV_AllInOne_DA.bin";
  ASSERT_EQ(DA_Load(da_, path.c_str(), 1), 0);
  DaInfo info{};
  ASSERT_EQ(DA_IsReady(da_, &info, 1), 0);
  EXPECT_EQ(std::string(info.m_filepath), path);
  EXPECT_STREQ(info.m_version, "1.2.0");
  EXPECT_STREQ(info.m_build_date, "2026-12-01");
  EXPECT_EQ(info.m_start_addr, 0x40000800u);
  ASSERT_EQ(DA_SetStartAddr(da_, 0x40001000), 0);
  ASSERT_EQ(DA_GetInfo(da_, &info), 0);
  EXPECT_EQ(info.m_start_addr, 0x40001000u);
}

TEST_F(DaFile, ChangedFileMustBeLoadedAgain) {
  std::string path = dir_ / "NRV_AllInOne_DA.bin";
  ASSERT_EQ(DA_Load(da_, path.c_str(), 1), 0);
  PutFile(path, good_ + "more");
  DaInfo info{};
  EXPECT_EQ(DA_IsReady(da_, &info, 1), S_DL_FILE_CHANGED);
  EXPECT_EQ(std::string(info.m_filepath), path) << "names the file to load again";
  EXPECT_EQ(DA_IsReady(da_, &info, 0), 0) << "without the file check";
  ASSERT_EQ(DA_Unload(da_), 0);
  EXPECT_EQ(DA_IsReady(da_, &info, 1), S_DL_FILE_NOT_LOADED);
}

struct Damage {
  const char* what;
  std::function<std::string(std::string)> apply;
  int status;
};

void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.what;
}

class DamagedDa : public DaFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDa, IsRefusedAndKeepsTheOldDa) {
  std::string good_path = dir_ / "NRV_AllInOne_DA.bin";
  ASSERT_EQ(DA_Load(da_, good_path.c_str(), 1), 0);
  std::string bad = dir_ / "bad_da.bin";
  PutFile(bad, GetParam().apply(good_));
  EXPECT_EQ(DA_Load(da_, bad.c_str(), 1), GetParam().status) << GetParam().what;
  DaInfo info{};
  ASSERT_EQ(DA_GetInfo(da_, &info), 0);
  EXPECT_EQ(std::string(info.m_filepath), good_path);
}

std::string Flip(std::string s, size_t at) {
  s[at] = static_cast<char>(s[at] ^ 0x40);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDa,
    ::testing::Values(
        Damage{"not a DA", [](std::string) { return std::string(4096, 'x'); }, S_DA_INVALID_FORMAT},
        Damage{"empty", [](std::string) { return std::string(); }, S_DA_INVALID_FORMAT},
        Damage{"cut in its header", [](std::string s) { return s.substr(0, 100); },
               S_DA_INVALID_FORMAT},
        Damage{"cut in its code", [](std::string s) { return s.substr(0, s.size() - 10); },
               S_DA_INVALID_FORMAT},
        Damage{"header byte changed", [](std::string s) { return Flip(s, 20); },
               S_DA_INVALID_FORMAT},
        Damage{"code byte changed", [](std::string s) { return Flip(s, 500); },
               S_DA_INVALID_FORMAT}),
    kolm_test::ParamName<Damage>);

TEST_F(DaFile, MissingFileFailsToOpen) {
  EXPECT_EQ(DA_Load(da_, (dir_ / "missing.bin").c_str(), 1), S_KOLM_FILE_OPEN_FAIL);
  EXPECT_EQ(DA_Load(da_, "", 1), S_KOLM_FILE_OPEN_FAIL);
  EXPECT_EQ(DA_Load(da_, nullptr, 1), S_KOLM_FILE_OPEN_FAIL);
}

TEST_F(DaFile, OnlyTheRawCodeModeTakesAFileWithoutHeader) {
  std::string raw = dir_ / "raw_da.bin";
  PutFile(raw, std::string(1000, 'r'));
  // The window's and the console's loads: a file that is no DA of ours is
  // refused, whichever of the two checked forms loads it.
  EXPECT_EQ(DA_Load(da_, raw.c_str(), DA_LOAD_SIGNED), S_DA_INVALID_FORMAT);
  EXPECT_EQ(DA_Load(da_, raw.c_str(), DA_LOAD_TEST_MODE), S_DA_INVALID_FORMAT);
  EXPECT_EQ(DA_IsReady(da_, nullptr, 0), S_DL_FILE_NOT_LOADED);
  EXPECT_EQ(DA_Load(da_, raw.c_str(), 2), S_KOLM_INVALID_ARGUMENTS) << "no mode by accident";
  // Headerless code only when asked for by its own mode.
  ASSERT_EQ(DA_Load(da_, raw.c_str(), DA_LOAD_RAW_CODE), 0);
  DaInfo info{};
  ASSERT_EQ(DA_GetInfo(da_, &info), 0);
  EXPECT_EQ(info.m_code_length, 1000u);
  EXPECT_STREQ(info.m_version, "");
}

}  // namespace
