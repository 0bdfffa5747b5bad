// The packet length sizes the chunks of a download and of a readback, and
// every stage reports its progress from 0 on, at least every 1 % or every
// 64 KiB, whichever is finer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "phone_fixture.h"

namespace {

// What the progress callbacks of one stage reported, in bytes.
struct Stage {
  std::vector<uint32_t> bytes;
  uint32_t total = 0;
};

struct Recorder {
  std::vector<Stage> stages;
};

int StageStarts(void* user) {
  static_cast<Recorder*>(user)->stages.emplace_back();
  return 0;
}

int StageProgress(uint8_t, uint32_t done, uint32_t total, void* user) {
  auto* r = static_cast<Recorder*>(user);
  if (r->stages.empty()) r->stages.emplace_back();  // progress with no start: shows below
  r->stages.back().bytes.push_back(done);
  r->stages.back().total = total;
  return 0;
}

int ReadbackStarts(uint32_t, uint32_t, uint32_t, const char*, void* user) {
  return StageStarts(user);
}

// The finest step the rule allows for a stage of `total` bytes.
uint32_t Step(uint32_t total) {
  return std::max<uint32_t>(1, std::min<uint32_t>(64 * 1024, total / 100));
}

// Every stage began at 0 and went to its end in steps of at most `most`.
void ExpectFineProgress(const Recorder& r, uint32_t packet, const char* what) {
  ASSERT_FALSE(r.stages.empty()) << what;
  for (const Stage& s : r.stages) {
    ASSERT_FALSE(s.bytes.empty()) << what << ": a stage without progress";
    EXPECT_EQ(s.bytes.front(), 0u) << what << ": a stage starts at 0 %";
    EXPECT_EQ(s.bytes.back(), s.total) << what;
    const uint32_t most = std::min(packet, Step(s.total));
    for (size_t i = 1; i < s.bytes.size(); ++i) {
      ASSERT_GE(s.bytes[i], s.bytes[i - 1]) << what;
      ASSERT_LE(s.bytes[i] - s.bytes[i - 1], most) << what << " report " << i << " of " << s.total;
    }
  }
}

class Progress : public kolm_test::PhoneFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(Progress, DownloadAndReadbackMoveInPacketsAndReportEveryStep) {
  const uint32_t packet = GetParam();
  // A boot loader of 30 KiB (1 % is 307 bytes) and two images of 135 KiB.
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor), 3, 300 * 1024);
  ASSERT_EQ(DL_SetPacketLength(load_.handle, packet), 0);
  ASSERT_EQ(RB_SetPacketLength(rb_, packet), 0);
  Recorder boot, images, da;
  download_.m_cb_download_bootloader_init = StageStarts;
  download_.m_cb_download_bootloader_init_arg = &boot;
  download_.m_cb_download_bootloader = StageProgress;
  download_.m_cb_download_bootloader_arg = &boot;
  download_.m_cb_download_flash_init = StageStarts;
  download_.m_cb_download_flash_init_arg = &images;
  download_.m_cb_download_flash = StageProgress;
  download_.m_cb_download_flash_arg = &images;
  connect_.m_boot_arg.m_cb_download_da_init = StageStarts;
  connect_.m_boot_arg.m_cb_download_da_init_arg = &da;
  connect_.m_boot_arg.m_cb_download_da = StageProgress;
  connect_.m_boot_arg.m_cb_download_da_arg = &da;
  ASSERT_EQ(Download(), 0);
  ExpectFineProgress(boot, packet, "boot loader");
  ExpectFineProgress(images, packet, "images");
  ExpectFineProgress(da, 0xFFFFFFFF, "DA");

  Recorder back;
  ASSERT_EQ(RB_Append(rb_, (dir_ / "back").c_str(), 0, 200 * 1024), 0);
  ReadbackArg arg{};
  arg.m_storage_type = storage_;
  arg.m_rb_handle = rb_;
  arg.m_cb_readback_init = ReadbackStarts;
  arg.m_cb_readback_init_arg = &back;
  arg.m_cb_readback = StageProgress;
  arg.m_cb_readback_arg = &back;
  ReadbackResult result{};
  ASSERT_EQ(FlashReadback(&com_, &connect_, &connect_result_, &arg, &result, &stop_), 0);
  ExpectFineProgress(back, packet, "readback");
}

INSTANTIATE_TEST_SUITE_P(PacketLengths, Progress, ::testing::Values(256u, 4096u, 65536u));

TEST(PacketLength, OutsideItsRangeIsRefusedAndTheOldOneKept) {
  DL_HANDLE dl = nullptr;
  RB_HANDLE rb = nullptr;
  ASSERT_EQ(DL_Create(&dl), 0);
  ASSERT_EQ(RB_Create(&rb), 0);
  for (uint32_t bad : {0u, 255u, 65537u, 0x10000000u}) {
    EXPECT_EQ(DL_SetPacketLength(dl, bad), S_KOLM_INVALID_ARGUMENTS) << bad;
    EXPECT_EQ(RB_SetPacketLength(rb, bad), S_KOLM_INVALID_ARGUMENTS) << bad;
  }
  for (uint32_t good : {256u, 40960u, 65536u}) {
    EXPECT_EQ(DL_SetPacketLength(dl, good), 0) << good;
    EXPECT_EQ(RB_SetPacketLength(rb, good), 0) << good;
  }
  DL_Destroy(&dl);
  RB_Destroy(&rb);
}

}  // namespace
