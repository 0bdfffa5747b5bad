// The readback list: entries keep what was set on them.
#include <gtest/gtest.h>

#include "kolm_test_support.h"

namespace {

class ReadbackList : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RB_Create(&rb_), 0); }
  void TearDown() override { RB_Destroy(&rb_); }
  RB_HANDLE rb_ = nullptr;
};

TEST_F(ReadbackList, EntriesKeepTheirSettings) {
  ASSERT_EQ(RB_Append(rb_, "ROM_0", 0, 2048), 0);
  ASSERT_EQ(RB_Append(rb_, "ROM_1", 0x1000, 4096), 0);
  ASSERT_EQ(RB_SetEnableAttr(rb_, 1, 0), 0);
  ASSERT_EQ(RB_SetReadbackFlag(rb_, 1, NAND_READ_PAGE_SPARE_WITH_ECC), 0);
  ASSERT_EQ(RB_SetReadbackAddr(rb_, 1, 0x2000), 0);
  ASSERT_EQ(RB_SetReadbackLength(rb_, 1, 0x800), 0);
  ASSERT_EQ(RB_SetFilepath(rb_, 1, "/tmp/other.bin"), 0);
  uint16_t count = 0;
  ASSERT_EQ(RB_GetCount(rb_, &count), 0);
  ASSERT_EQ(count, 2);
  ReadbackEntry all[2] = {};
  ASSERT_EQ(RB_GetInfoAll(rb_, all, 2), 0);
  EXPECT_STREQ(all[0].m_filename, "ROM_0");
  EXPECT_EQ(all[0].m_enable, 1u);
  EXPECT_EQ(all[0].m_readback_len, 2048u);
  EXPECT_STREQ(all[1].m_filename, "/tmp/other.bin");
  EXPECT_EQ(all[1].m_enable, 0u);
  EXPECT_EQ(all[1].m_read_flag, NAND_READ_PAGE_SPARE_WITH_ECC);
  EXPECT_EQ(all[1].m_readback_addr, 0x2000u);
  EXPECT_EQ(all[1].m_readback_len, 0x800u);

  ASSERT_EQ(RB_Delete(rb_, 0), 0);
  ReadbackEntry first{};
  ASSERT_EQ(RB_GetInfo(rb_, 0, &first), 0);
  EXPECT_STREQ(first.m_filename, "/tmp/other.bin");
  EXPECT_EQ(RB_GetInfo(rb_, 1, &first), S_KOLM_INVALID_ARGUMENTS);
  EXPECT_EQ(RB_Delete(rb_, 1), S_KOLM_INVALID_ARGUMENTS);
}

TEST_F(ReadbackList, FileNamesMustFitTheEntry) {
  EXPECT_EQ(RB_Append(rb_, "", 0, 16), S_FILE_NAME_INVALID);
  EXPECT_EQ(RB_Append(rb_, nullptr, 0, 16), S_FILE_NAME_INVALID);
  EXPECT_EQ(RB_Append(rb_, std::string(256, 'f').c_str(), 0, 16), S_FILE_NAME_TOO_LONG);
  ASSERT_EQ(RB_Append(rb_, std::string(255, 'f').c_str(), 0, 16), 0);
  EXPECT_EQ(RB_SetFilepath(rb_, 0, std::string(300, 'g').c_str()), S_FILE_NAME_TOO_LONG);
  ReadbackEntry e{};
  ASSERT_EQ(RB_GetInfo(rb_, 0, &e), 0);
  EXPECT_EQ(std::string(e.m_filename), std::string(255, 'f'));
}

}  // namespace
