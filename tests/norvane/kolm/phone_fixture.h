#pragma once
// A virtual phone on a pty pair and the records an operation on it takes:
// the sample DA, a load sized for the phone, a readback list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolm_test_support.h"
#include "norvane/handset/test_phone.h"

namespace kolm_test {

inline const char* StorageName(wire::StorageKind kind) {
  switch (kind) {
    case wire::StorageKind::Nand:
      return "NAND";
    case wire::StorageKind::Emmc:
      return "EMMC";
    default:
      return "NOR";
  }
}

// A phone with 1 MiB of flash in 4 KiB blocks.
inline handset::Profile SmallPhone(wire::StorageKind kind) {
  handset::Profile p;
  p.functions = handset::AllFunctions();
  p.storage = kind;
  p.flash_size = 1u << 20;
  p.block_size = 4096;
  p.page_size = 512;
  p.flash_name = "NRV_NOR_64M_B";
  return p;
}

class PhoneFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    if (da_ != nullptr) DA_Destroy(&da_);
    if (rb_ != nullptr) RB_Destroy(&rb_);
    phone_.reset();
  }

  // Serves a phone, writes a load of `images` images for its storage and
  // loads DA and load into handles.
  void Start(const handset::Profile& profile, int images = 3, uint64_t total = 96 * 1024) {
    std::string error;
    handset::TestPhone::Options options;
    options.profile = &profile;
    phone_ = handset::TestPhone::Start(dir_ / "phone", options, &error);
    ASSERT_NE(phone_, nullptr) << error;
    spec_.folder = dir_ / "load";
    spec_.storage = StorageName(profile.storage);
    spec_.certificates = true;
    spec_.images = mkload::PlainImages(images, total);
    ASSERT_TRUE(mkload::WriteLoad(spec_, &error)) << error;
    LoadInto(&load_, dir_ / ("load/" + spec_.setting_file));
    ASSERT_EQ(load_.status, 0);
    ASSERT_EQ(DA_Create(&da_), 0);
    ASSERT_EQ(DA_Load(da_, (spec_.folder + "/" + spec_.da_file).c_str(), 1), 0);
    ASSERT_EQ(RB_Create(&rb_), 0);
    storage_ = static_cast<HW_StorageType_E>(profile.storage);
    ResetRecords();
  }

  void ResetRecords() {
    com_ = ComPortSetting{};
    com_.m_com_port = static_cast<uint8_t>(phone_->com());
    com_.m_baudrate = UART_BAUD_921600;
    com_.m_read_timeout_ms = 2000;
    com_.m_write_timeout_ms = 2000;
    connect_ = ConnectArg{};
    BootArg& boot = connect_.m_boot_arg;
    boot.m_bbchip_type = AUTO_DETECT_BBCHIP;
    boot.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
    boot.m_ms_boot_timeout = 10000;  // room for a phone that still ends its last session
    boot.m_max_start_cmd_retry_count = 1;
    boot.m_speedup_kolm_baudrate = 1;
    boot.m_da_handle = da_;
    boot.m_cb_challenge = Vaxa_Challenge;
    boot.m_cb_challenge_end = Vaxa_ChallengeEnd;
    connect_.m_connect_word_b = 8;
    connect_result_ = ConnectResult{};
    download_ = DownloadArg{};
    download_.m_dl_handle = load_.handle;
    download_result_ = DownloadResult{};
  }

  int Download() {
    connect_result_ = ConnectResult{};
    download_result_ = DownloadResult{};
    return FlashDownload(&com_, &connect_, &connect_result_, &download_, &download_result_, &stop_);
  }

  // Reads [addr, addr + length) of the flash into `file`.
  int Readback(const std::string& file, uint32_t addr, uint32_t length) {
    uint16_t count = 0;
    RB_GetCount(rb_, &count);
    while (count > 0) RB_Delete(rb_, --count);
    EXPECT_EQ(RB_Append(rb_, file.c_str(), addr, length), 0);
    ReadbackArg arg{};
    arg.m_storage_type = storage_;
    arg.m_rb_handle = rb_;
    ReadbackResult result{};
    connect_result_ = ConnectResult{};
    return FlashReadback(&com_, &connect_, &connect_result_, &arg, &result, &stop_);
  }

  int Format(FORMAT_ACTION_TYPE_E action, uint32_t begin = 0, uint32_t length = 0) {
    FormatArg arg{};
    arg.m_storage_type = storage_;
    arg.m_format_action = action;
    arg.m_format_begin_addr = begin;
    arg.m_format_length = length;
    arg.m_nand_begin_addr = begin;
    arg.m_nand_length = length;
    arg.m_emmc_ua_begin = begin / 512;
    arg.m_emmc_ua_length = length / 512;
    FormatResult result{};
    connect_result_ = ConnectResult{};
    return FlashFormat(&com_, &connect_, &connect_result_, &arg, &result, &stop_);
  }

  TempFolder dir_;
  std::unique_ptr<handset::TestPhone> phone_;
  mkload::LoadSpec spec_;
  LoadedHandle load_;
  DA_HANDLE da_ = nullptr;
  RB_HANDLE rb_ = nullptr;
  HW_StorageType_E storage_ = HW_STORAGE_NOR;
  ComPortSetting com_{};
  ConnectArg connect_{};
  ConnectResult connect_result_{};
  DownloadArg download_{};
  DownloadResult download_result_{};
  KolmStopFlag stop_{0};
};

}  // namespace kolm_test
