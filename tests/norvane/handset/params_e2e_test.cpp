#include <gtest/gtest.h>

#include <filesystem>

#include "norvane/handset/state_files.h"
#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

class ParamsTest : public PhoneTest {
 protected:
  void Start(const handset::Profile& p, const std::string& folder) {
    ServeFolder(folder, &p);
    OpenLine();
    const wire::Result r = Connect();
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
  }
  void Restart(const std::string& folder) {
    CloseLine();
    phone_.reset();
    ServeFolder(folder, nullptr);
    OpenLine();
    ASSERT_TRUE(Connect().ok());
  }
};

TEST_F(ParamsTest, OtpWritesReadsAndStaysLockedAcrossServings) {
  const std::string folder = FreshFolder("otp");
  Start(SmallProfile(), folder);
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(da_->WriteOtp(wire::OtpOperation::Write, 16, data).ok());
  std::vector<uint8_t> got;
  ASSERT_TRUE(da_->ReadOtp(16, 8, &got).ok());
  EXPECT_EQ(got, data);
  struct Case {
    const char* what;
    uint32_t address;
    size_t length;
    uint32_t status;
  };
  const Case refused[] = {{"address not word aligned", 2, 4, wire::kDeviceOtpAddressNotAligned},
                          {"length not word aligned", 0, 3, wire::kDeviceOtpLengthNotAligned},
                          {"past the end", 1020, 8, wire::kDeviceOtpOutOfRange}};
  for (const auto& c : refused) {
    EXPECT_EQ(
        da_->WriteOtp(wire::OtpOperation::Write, c.address, std::vector<uint8_t>(c.length, 0xAA))
            .device,
        c.status)
        << c.what;
  }
  ASSERT_TRUE(da_->WriteOtp(wire::OtpOperation::WriteAndLock, 0, {9, 9, 9, 9}).ok());
  EXPECT_EQ(da_->WriteOtp(wire::OtpOperation::Write, 16, data).device, wire::kDeviceOtpLocked);
  Restart(folder);
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_TRUE(report.otp_locked);
  EXPECT_EQ(da_->WriteOtp(wire::OtpOperation::Write, 16, data).device, wire::kDeviceOtpLocked);
  ASSERT_TRUE(da_->ReadOtp(0, 24, &got).ok());
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 4), (std::vector<uint8_t>{9, 9, 9, 9}));
  EXPECT_EQ(std::vector<uint8_t>(got.begin() + 16, got.end()), data);
}

TEST_F(ParamsTest, OtpLockedByTheProfileRefusesWritesButReads) {
  handset::Profile p = SmallProfile();
  p.otp_locked = true;
  Start(p, FreshFolder("locked"));
  EXPECT_EQ(da_->WriteOtp(wire::OtpOperation::Write, 0, {1, 2, 3, 4}).device,
            wire::kDeviceOtpLocked);
  std::vector<uint8_t> got;
  ASSERT_TRUE(da_->ReadOtp(0, 4, &got).ok());
  EXPECT_EQ(got, std::vector<uint8_t>(4, 0));
}

TEST_F(ParamsTest, CustomerParametersAndSecureRoKeepTheirSizesAndContents) {
  const std::string folder = FreshFolder("areas");
  handset::Profile p = SmallProfile();
  p.cust_para_size = 256;
  p.sec_ro_size = 512;
  Start(p, folder);
  const auto cust = Pattern(256, 1), sec = Pattern(300, 2);
  EXPECT_EQ(da_->WriteArea(wire::ParamArea::CustPara, Pattern(255, 1)).device,
            wire::kDeviceCustParaSizeMismatch);
  ASSERT_TRUE(da_->WriteArea(wire::ParamArea::CustPara, cust).ok());
  ASSERT_TRUE(da_->WriteArea(wire::ParamArea::SecRo, sec).ok());
  Restart(folder);
  std::vector<uint8_t> got;
  ASSERT_TRUE(da_->ReadArea(wire::ParamArea::CustPara, &got).ok());
  EXPECT_EQ(got, cust);
  ASSERT_TRUE(da_->ReadArea(wire::ParamArea::SecRo, &got).ok());
  ASSERT_EQ(got.size(), 512u);
  EXPECT_TRUE(std::equal(sec.begin(), sec.end(), got.begin()));
}

TEST_F(ParamsTest, SecuritySettingCanLockItselfAndForbidSecureRoReads) {
  const std::string folder = FreshFolder("sec");
  Start(SmallProfile(), folder);
  ASSERT_TRUE(da_->WriteSecuritySetting(handset::kSecurityNoSecRoRead).ok());
  std::vector<uint8_t> got;
  EXPECT_EQ(da_->ReadArea(wire::ParamArea::SecRo, &got).device, wire::kDeviceSecRoReadForbidden);
  ASSERT_TRUE(da_->WriteSecuritySetting(handset::kSecurityLocked).ok());
  EXPECT_EQ(da_->WriteSecuritySetting(0).device, wire::kDeviceToolLockedDown);
  Restart(folder);
  uint32_t setting = 0;
  ASSERT_TRUE(da_->ReadSecuritySetting(&setting).ok());
  EXPECT_EQ(setting, handset::kSecurityLocked);
}

TEST_F(ParamsTest, FunctionsTheProfileDoesNotOfferAreRefused) {
  handset::Profile p = SmallProfile();
  p.functions = {"flash"};
  Start(p, FreshFolder("few"));
  std::vector<uint8_t> got;
  EXPECT_EQ(da_->ReadOtp(0, 4, &got).device, wire::kDeviceFunctionNotOffered);
  EXPECT_EQ(da_->ReadArea(wire::ParamArea::CustPara, &got).device, wire::kDeviceFunctionNotOffered);
  EXPECT_EQ(da_->Write16(0x80000000, 1).device, wire::kDeviceFunctionNotOffered);
  wire::RamInfo ram;
  EXPECT_EQ(da_->DetectRam(nullptr, &ram).device, wire::kDeviceFunctionNotOffered);
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_EQ(report.functions, std::vector<std::string>{"flash"});
}

TEST_F(ParamsTest, ExceptionLogIsFetchedByPlainNameOnly) {
  const std::string folder = FreshFolder("log");
  Start(SmallProfile(), folder);
  std::vector<uint8_t> log;
  ASSERT_TRUE(da_->GetExceptionLog("QN03_000", WriteTo(&log)).ok());
  std::vector<uint8_t> expected;
  ASSERT_TRUE(handset::ReadStateFile(folder + "/exception/QN03_000", &expected));
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(log.empty());
  for (const char* name : {"../handset.ini", "QN03_001", "", ".hidden", "a/b"}) {
    std::vector<uint8_t> none;
    EXPECT_EQ(da_->GetExceptionLog(name, WriteTo(&none)).device, wire::kDeviceNoSuchFile) << name;
    EXPECT_TRUE(none.empty()) << name;
  }
}

TEST_F(ParamsTest, RegisterWritesAndBootCertificateReachThePhone) {
  const std::string folder = FreshFolder("regs");
  ServeFolder(folder, nullptr);
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  ASSERT_TRUE(boot_->Write16(0xA0000010, 0x1234).ok());
  EXPECT_EQ(boot_->Write16(0xA0000011, 1).device, wire::kDeviceBadRequest);
  uint16_t value = 0;
  ASSERT_TRUE(phone_->handset().RegisterValue(0xA0000010, &value));
  EXPECT_EQ(value, 0x1234);
  ASSERT_TRUE(Connect().ok());
  const std::vector<uint8_t> cert = Pattern(777, 5);
  ASSERT_TRUE(da_->EnableBoot(cert).ok());
  std::vector<uint8_t> stored;
  ASSERT_TRUE(handset::ReadStateFile(folder + "/boot_cert.bin", &stored));
  EXPECT_EQ(stored, cert);
  wire::DaReport report;
  ASSERT_TRUE(da_->GetReport(&report).ok());
  EXPECT_TRUE(report.boot_enabled);
}

}  // namespace
}  // namespace handset_test
