#include <gtest/gtest.h>

#include <chrono>

#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

class FlashTest : public PhoneTest {
 protected:
  void ServeAndConnect(const handset::Profile& p) {
    Serve(p);
    OpenLine();
    const wire::Result r = Connect();
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
  }
  std::vector<uint8_t> ReadBack(uint64_t address, uint64_t length) {
    std::vector<uint8_t> out;
    const wire::Result r = da_->Read(address, length, 0, WriteTo(&out), {});
    EXPECT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
    return out;
  }
};

TEST_F(FlashTest, DownloadThenReadbackGivesTheSameBytesOnEveryStorageKind) {
  for (auto kind : {wire::StorageKind::Nor, wire::StorageKind::Nand, wire::StorageKind::Emmc}) {
    ServeAndConnect(SmallProfile(kind));
    wire::DaReport report;
    ASSERT_TRUE(da_->GetReport(&report).ok());
    EXPECT_EQ(report.storage, kind);
    // Large enough for several frames in flight, at a block boundary.
    const auto image = Pattern(300 * 1024, static_cast<uint32_t>(kind) + 1);
    uint64_t progressed = 0;
    const wire::Result w =
        da_->Write(0x20000, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image),
                   [&](uint64_t done, uint64_t) { progressed = done; });
    ASSERT_TRUE(w.ok()) << wire::StatusText(w.status) << " " << w.device;
    EXPECT_EQ(progressed, image.size());
    EXPECT_EQ(ReadBack(0x20000, image.size()), image);
    const auto file = FlashFile(folder_);
    ASSERT_EQ(file.size(), 1u << 20);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 0x20000));
    EXPECT_EQ(file[0x1FFFF], 0xFF);
    CloseLine();
    phone_.reset();
  }
}

TEST_F(FlashTest, AWriteSucceedsWhenThePhoneAnswersBeforeTheLastProgressReturns) {
  ServeAndConnect(SmallProfile());
  // Single and several chunks: the last progress call holds the host until
  // the phone has written everything and replied. Connect made three
  // requests (chip info, DA upload, jump); each round adds a write and a read.
  uint64_t handled = 3;
  for (const size_t size : {size_t{32 * 1024}, size_t{200 * 1024}}) {
    const auto image = Pattern(size, static_cast<uint32_t>(size));
    ASSERT_TRUE(phone_->handset().WaitForRequestsHandled(handled, std::chrono::seconds(30)));
    ASSERT_EQ(phone_->handset().requests_handled(), handled);
    bool phone_done = false;
    const wire::Result w = da_->Write(0x40000, image.size(), wire::kWriteEraseFirst, 0,
                                      ReadFrom(image), [&](uint64_t done, uint64_t total) {
                                        if (done == total) {
                                          phone_done = phone_->handset().WaitForRequestsHandled(
                                              handled + 1, std::chrono::seconds(30));
                                        }
                                      });
    EXPECT_TRUE(phone_done) << size;
    ASSERT_TRUE(w.ok()) << size << ": " << wire::StatusText(w.status) << " " << w.device;
    EXPECT_EQ(ReadBack(0x40000, image.size()), image) << size;
    handled += 2;
  }
}

TEST_F(FlashTest, FormatLeavesErasedFlashAndReportsProgress) {
  handset::Profile p = SmallProfile();
  p.flash_size = 4u << 20;
  ServeAndConnect(p);
  const auto image = Pattern(64 * 1024, 3);
  for (uint64_t at : {0x0ull, 0x100000ull, 0x3F0000ull}) {
    ASSERT_TRUE(da_->Write(at, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).ok());
  }
  // A range: only its blocks are erased.
  ASSERT_TRUE(da_->Format(0x100000, 0x10000, wire::kFormatValidate, {}).ok());
  EXPECT_EQ(ReadBack(0x100000, 0x10000), std::vector<uint8_t>(0x10000, 0xFF));
  EXPECT_EQ(ReadBack(0, image.size()), image);
  // The whole flash, with progress up to its size.
  uint64_t last = 0, total = 0;
  int reports = 0;
  ASSERT_TRUE(da_->Format(0, 0, wire::kFormatWhole | wire::kFormatValidate,
                          [&](uint64_t done, uint64_t all) {
                            EXPECT_GE(done, last);
                            last = done;
                            total = all;
                            ++reports;
                          })
                  .ok());
  EXPECT_EQ(total, p.flash_size);
  EXPECT_EQ(last, p.flash_size);
  EXPECT_GT(reports, 1);
  const auto file = FlashFile(folder_);
  EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(FlashTest, WritingOverDataOnlyClearsBitsAndIsReportedAsAVerifyError) {
  for (auto kind : {wire::StorageKind::Nor, wire::StorageKind::Nand}) {
    ServeAndConnect(SmallProfile(kind));
    const std::vector<uint8_t> first(4096, 0xF0), second(4096, 0x3C);
    ASSERT_TRUE(
        da_->Write(0x4000, first.size(), wire::kWriteEraseFirst, 0, ReadFrom(first), {}).ok());
    // Same bytes again without erasing: nothing changes, no error.
    ASSERT_TRUE(da_->Write(0x4000, first.size(), 0, 0, ReadFrom(first), {}).ok());
    const wire::Result r = da_->Write(0x4000, second.size(), 0, 0, ReadFrom(second), {});
    EXPECT_EQ(r.status, wire::Status::DeviceError);
    EXPECT_EQ(r.device, kind == wire::StorageKind::Nor ? wire::kDeviceNorProgramFailed
                                                       : wire::kDeviceNandProgramFailed);
    EXPECT_EQ(ReadBack(0x4000, 4096), std::vector<uint8_t>(4096, 0x30));
    // Erasing first makes the same write land.
    ASSERT_TRUE(
        da_->Write(0x4000, second.size(), wire::kWriteEraseFirst, 0, ReadFrom(second), {}).ok());
    EXPECT_EQ(ReadBack(0x4000, 4096), second);
    CloseLine();
    phone_.reset();
  }
}

TEST_F(FlashTest, AFailedWriteMidStreamIsAnsweredAtOnceAndTheLineStaysUsable) {
  ServeAndConnect(SmallProfile());
  const std::vector<uint8_t> zeros(64 * 1024, 0x00), image = Pattern(512 * 1024, 9);
  ASSERT_TRUE(
      da_->Write(0x40000, zeros.size(), wire::kWriteEraseFirst, 0, ReadFrom(zeros), {}).ok());
  // The second chunk of this stream lands on the zeros and fails.
  const wire::Result r = da_->Write(0x30000, image.size(), 0, 0, ReadFrom(image), {});
  EXPECT_EQ(r.device, wire::kDeviceNorProgramFailed);
  wire::DaReport report;
  EXPECT_TRUE(da_->GetReport(&report).ok());
}

TEST_F(FlashTest, AnEraseFirstWriteCutShortLeavesTheRestOfItsRangeErased) {
  // The erase of a write's own range goes with its stream: what the
  // stream never reached must read 0xFF all the same, never the old bytes,
  // and the bytes of its blocks outside the range stay.
  ServeAndConnect(SmallProfile());
  const std::vector<uint8_t> old_bytes = Pattern(0x40000, 5), image = Pattern(0x30000 - 0x100, 6);
  const uint64_t at = 0x18080;  // inside a block, and ending inside one
  ASSERT_TRUE(
      da_->Write(0x10000, old_bytes.size(), wire::kWriteEraseFirst, 0, ReadFrom(old_bytes), {})
          .ok());
  size_t given = 0;
  const wire::Result r =
      da_->Write(at, image.size(), wire::kWriteEraseFirst, 0,
                 [&](uint8_t* buf, size_t want) {
                   if (given >= image.size() / 2) return false;  // the image file fails halfway
                   std::copy(image.begin() + static_cast<std::ptrdiff_t>(given),
                             image.begin() + static_cast<std::ptrdiff_t>(given + want), buf);
                   given += want;
                   return true;
                 },
                 {});
  EXPECT_FALSE(r.ok());
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok()) << "the phone is done with the write";
  const auto file = FlashFile(folder_);
  size_t cut = 0;
  while (cut < image.size() && file[at + cut] == image[cut]) ++cut;
  EXPECT_LT(cut, image.size());
  for (size_t i = cut; i < image.size(); ++i) {
    ASSERT_EQ(file[at + i], 0xFF) << "offset " << i << " of " << image.size();
  }
  EXPECT_TRUE(
      std::equal(old_bytes.begin(), old_bytes.begin() + (at - 0x10000), file.begin() + 0x10000));
  const uint64_t end = at + image.size();
  EXPECT_TRUE(std::equal(old_bytes.begin() + static_cast<std::ptrdiff_t>(end - 0x10000),
                         old_bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(end)));
}

TEST_F(FlashTest, RangesOutsideTheFlashAreRefused) {
  handset::Profile p = SmallProfile(wire::StorageKind::Nand);
  ServeAndConnect(p);
  const std::vector<uint8_t> one(512, 1);
  std::vector<uint8_t> sink;
  struct Case {
    const char* what;
    wire::Result result;
    uint32_t device;
  };
  const Case cases[] = {
      {"write past the end", da_->Write(p.flash_size - 256, one.size(), 0, 0, ReadFrom(one), {}),
       wire::kDeviceBadProgramAddress},
      {"read past the end", da_->Read(p.flash_size, 512, 0, WriteTo(&sink), {}),
       wire::kDeviceBadReadAddress},
      {"read not page aligned", da_->Read(100, 512, 0, WriteTo(&sink), {}),
       wire::kDeviceReadNotPageAligned},
      {"read length not page aligned", da_->Read(0, 100, 0, WriteTo(&sink), {}),
       wire::kDeviceReadLengthNotPageAligned},
      {"erase past the end", da_->Erase(p.flash_size, 4096, 0, {}), wire::kDeviceBadEraseAddress},
      {"format range past the end", da_->Format(0, p.flash_size + 1, 0, {}),
       wire::kDeviceFormatRange},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.result.status, wire::Status::DeviceError) << c.what;
    EXPECT_EQ(c.result.device, c.device) << c.what;
  }
  EXPECT_TRUE(sink.empty());
}

TEST_F(FlashTest, WhatADownloadWroteIsThereWhenTheFolderIsServedAgain) {
  const handset::Profile p = SmallProfile(wire::StorageKind::Emmc);
  const std::string folder = FreshFolder("persist");
  const auto image = Pattern(100000, 77);
  ServeFolder(folder, &p);
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  ASSERT_TRUE(
      da_->Write(0x8000, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).ok());
  ASSERT_TRUE(da_->Disconnect(true).ok());
  CloseLine();
  phone_.reset();

  ServeFolder(folder, nullptr);  // the profile written the first time
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_EQ(report.storage, wire::StorageKind::Emmc);
  EXPECT_EQ(ReadBack(0x8000, image.size()), image);
}

TEST_F(FlashTest, TheHostCanStartOverOnTheSameLine) {
  ServeAndConnect(SmallProfile());
  // A new start sequence while the DA runs brings the boot ROM back.
  ASSERT_TRUE(boot_->Sync(5).ok());
  wire::ChipInfo chip;
  EXPECT_TRUE(boot_->GetChipInfo(&chip).ok());
  ASSERT_TRUE(Connect().ok());
  // And a new line after the old one was closed.
  CloseLine();
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  wire::DaReport report;
  EXPECT_TRUE(da_->GetReport(&report).ok());
}

}  // namespace
}  // namespace handset_test
