// Sessions: memory detection and tests with bad cells, the exception log;
// and the parameter areas of a single call.
#include <gtest/gtest.h>

#include <filesystem>

#include "phone_fixture.h"

namespace {

class Session : public kolm_test::PhoneFixture {
 protected:
  int Connect(handset::Profile profile) {
    Start(profile);
    SessionConnectArg arg{};
    arg.m_read_timeout_ms = 2000;
    arg.m_write_timeout_ms = 2000;
    arg.m_boot_arg = connect_.m_boot_arg;
    arg.m_connect_word_b = 8;
    result_ = SessionConnectResult{};
    return Session_Connect(static_cast<uint8_t>(phone_->com()), &arg, &result_, &stop_, &session_);
  }
  void TearDown() override {
    if (session_ != nullptr) Session_Disconnect(&session_, 0, 0);
    PhoneFixture::TearDown();
  }
  int Test(MEMORY_DEVICE_E device, MEMORY_TEST_KIND_E kind, uint32_t size, uint32_t pattern,
           MemoryTestResult* out) {
    MemoryTestArg arg{};
    arg.m_memory_device = device;
    arg.m_test_kind = kind;
    arg.m_size = size;
    arg.m_access_width = MEMORY_ACCESS_32BIT;
    arg.m_pattern = pattern;
    arg.m_cb_progress = [](uint32_t, void* user) {
      ++*static_cast<int*>(user);
      return 0;
    };
    arg.m_cb_progress_arg = &progress_calls_;
    *out = MemoryTestResult{};
    return Session_MemoryTest(session_, &arg, out);
  }
  SessionConnectResult result_{};
  SESSION_HANDLE session_ = nullptr;
  int progress_calls_ = 0;
};

TEST_F(Session, ReportsTheMemoriesItFound) {
  handset::Profile p = kolm_test::SmallPhone(wire::StorageKind::Nor);
  p.ext_ram_size = 8u << 20;
  ASSERT_EQ(Connect(p), 0);
  EXPECT_NE(session_, nullptr);
  EXPECT_EQ(result_.m_nor_status, 0);
  EXPECT_EQ(result_.m_nor_size, 1u << 20);
  EXPECT_NE(result_.m_nand_status, 0);
  EXPECT_EQ(result_.m_int_sram_status, 0);
  EXPECT_EQ(result_.m_ext_ram.m_status, 0);
  EXPECT_EQ(result_.m_ext_ram.m_type, RAM_TYPE_DRAM);
  EXPECT_EQ(result_.m_ext_ram.m_size, 8u << 20);
  ASSERT_EQ(Session_Disconnect(&session_, 0, 0), 0);
  EXPECT_EQ(session_, nullptr);
  RamDetectResult ram{};
  SESSION_HANDLE gone = nullptr;
  EXPECT_EQ(Session_DetectRam(gone, &ram), S_KOLM_INVALID_HANDLE);
}

TEST_F(Session, RamThatNeedsEmiValuesIsFoundWithThem) {
  handset::Profile p = kolm_test::SmallPhone(wire::StorageKind::Nor);
  p.ext_ram_found_at_connect = false;
  p.ext_ram_needs_emi = true;
  ASSERT_EQ(Connect(p), 0);
  EXPECT_NE(result_.m_ext_ram.m_status, 0);
  RamDetectResult ram{};
  EXPECT_NE(Session_DetectRam(session_, &ram), 0);
  EmiSetting emi{};
  ASSERT_EQ(DL_GetEmiSetting(load_.handle, &emi), 0);
  ASSERT_EQ(Session_DetectRamWithEmi(session_, emi, &ram), 0);
  EXPECT_EQ(ram.m_status, 0);
  EXPECT_EQ(ram.m_size, static_cast<uint32_t>(p.ext_ram_size));
}

TEST_F(Session, BadCellFailsThePatternTestButNotTheOthers) {
  handset::Profile p = kolm_test::SmallPhone(wire::StorageKind::Nor);
  p.ext_ram_size = 1u << 20;
  p.bad_cells.push_back({0x1000, 0x00000004});
  ASSERT_EQ(Connect(p), 0);
  MemoryTestResult r{};
  EXPECT_EQ(Test(MEMORY_DEVICE_DRAM, MEMORY_TEST_PATTERN, 1u << 20, 0x44332211, &r), 0)
      << "bit 2 of that word is 0 in this pattern";
  EXPECT_EQ(Test(MEMORY_DEVICE_DRAM, MEMORY_TEST_PATTERN, 1u << 20, 0xFFFFFFFF, &r),
            S_MEMTEST_PATTERN_FAIL);
  EXPECT_EQ(r.m_fail_addr, 0x1000u);
  EXPECT_EQ(r.m_expected, 0xFFFFFFFFu);
  EXPECT_EQ(r.m_actual, 0xFFFFFFFBu);
  progress_calls_ = 0;
  EXPECT_EQ(Test(MEMORY_DEVICE_DRAM, MEMORY_TEST_DATA_BUS, 0, 0, &r), 0);
  EXPECT_GT(progress_calls_, 0) << "the data bus test reports each bit";
}

TEST_F(Session, ExceptionLogIsSavedToTheGivenFile) {
  ASSERT_EQ(Connect(kolm_test::SmallPhone(wire::StorageKind::Nor)), 0);
  std::string saved = dir_ / "exception.log";
  ASSERT_EQ(Session_GetExceptionLog(session_, "QN03_000", saved.c_str()), 0);
  EXPECT_EQ(FileBytes(saved), FileBytes(dir_ / "phone/exception/QN03_000"));
  std::string none = dir_ / "none.log";
  EXPECT_EQ(Session_GetExceptionLog(session_, "NO_SUCH_LOG", none.c_str()), S_FILE_NAME_INVALID);
  EXPECT_FALSE(std::filesystem::exists(none));
}

class Parameters : public kolm_test::PhoneFixture {
 protected:
  int Run(ParameterArg* arg) {
    ParameterResult result{};
    connect_result_ = ConnectResult{};
    return FlashParameter(&com_, &connect_, &connect_result_, arg, &result, &stop_);
  }
};

TEST_F(Parameters, WrittenAreasReadBack) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  std::vector<uint8_t> cust(4096);
  for (size_t i = 0; i < cust.size(); ++i) cust[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> otp = {1, 2, 3, 4, 5, 6, 7, 8};
  ParameterArg write{};
  write.m_dl_handle = load_.handle;
  write.m_cust_para_enable = 1;
  write.m_cust_para_write = 1;
  write.m_cust_para_len = static_cast<uint32_t>(cust.size());
  write.m_cust_para_buf = cust.data();
  write.m_otp_enable = 1;
  write.m_otp_operation = OTP_WRITE;
  write.m_otp_addr = 16;
  write.m_otp_len = static_cast<uint32_t>(otp.size());
  write.m_otp_buf = otp.data();
  ASSERT_EQ(Run(&write), 0);

  std::vector<uint8_t> cust_back(8192, 0);
  std::vector<uint8_t> otp_back(8, 0);
  ParameterArg read{};
  read.m_cust_para_enable = 1;
  read.m_cust_para_write = 0;
  read.m_cust_para_len = static_cast<uint32_t>(cust_back.size());
  read.m_cust_para_buf = cust_back.data();
  read.m_otp_enable = 1;
  read.m_otp_operation = OTP_READ;
  read.m_otp_addr = 16;
  read.m_otp_len = 8;
  read.m_otp_buf = otp_back.data();
  ASSERT_EQ(Run(&read), 0);
  ASSERT_EQ(read.m_cust_para_len, cust.size()) << "the length read comes back in the record";
  EXPECT_TRUE(std::equal(cust.begin(), cust.end(), cust_back.begin()));
  EXPECT_EQ(otp_back, otp);

  ParameterArg misaligned{};
  misaligned.m_otp_enable = 1;
  misaligned.m_otp_operation = OTP_WRITE;
  misaligned.m_otp_addr = 3;
  misaligned.m_otp_len = 4;
  misaligned.m_otp_buf = otp.data();
  EXPECT_EQ(Run(&misaligned), S_OTP_ADDR_NOT_WORD_ALIGNED);
}

}  // namespace
