// A stop ends every operation of the library promptly, also while the phone
// is silent: for each operation the phone goes silent at one of its
// requests, the stop flag is set, and the call returns with the stop's
// status while the phone stays silent. The time each took is written out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "norvane/stop_while_silent.h"
#include "phone_fixture.h"
#include "platform/win/serial_port.h"

namespace {

class StopTest;

struct StopCase {
  const char* what;
  const char* silent_at;  // the phone's command at which it goes silent
  std::function<int(StopTest&)> call;
  bool session = false;  // the call runs on a session opened first
  int status = S_KOLM_STOPPED_BY_USER;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.what;
}

class StopTest : public kolm_test::PhoneFixture, public ::testing::WithParamInterface<StopCase> {
 public:
  using PhoneFixture::Download;

  int ReadbackSome() { return Readback(dir_ / "back", 0, 4096); }

  int FormatAll() { return Format(TOTAL_FORMAT); }

  int DownloadWithFormat() {
    download_.m_format_after_download = 1;
    download_.m_format_begin_addr = 0x80000;
    download_.m_format_length = 0x10000;
    return Download();
  }

  int DownloadWithHook() {
    connect_.m_boot_arg.m_cb_before_da = [](KOLM_LINK link, KolmStopFlag* stop, void*) {
      Kolm_Write16(link, stop, 0x80120128, 12);
      return 0;
    };
    return Download();
  }

  int DownloadWithDramSetting() {
    connect_.m_enable_dram_setting = 1;
    return Download();
  }

  int DownloadWithParameters() {
    download_.m_sec_setting_enable = 1;
    download_.m_sec_setting_value = 0;
    return Download();
  }

  int Parameter(int area) {
    std::vector<uint8_t> data(16, 0x5A);
    ParameterArg arg{};
    if (area == 0) {
      arg.m_otp_enable = 1;
      arg.m_otp_operation = OTP_WRITE;
      arg.m_otp_len = static_cast<uint32_t>(data.size());
      arg.m_otp_buf = data.data();
    } else if (area == 1) {
      arg.m_sec_ro_enable = 1;
      arg.m_sec_ro_write = 1;
      arg.m_sec_ro_len = static_cast<uint32_t>(data.size());
      arg.m_sec_ro_buf = data.data();
    } else {
      arg.m_sec_setting_enable = 1;
      arg.m_sec_setting_write = 1;
    }
    ParameterResult result{};
    return FlashParameter(&com_, &connect_, &connect_result_, &arg, &result, &stop_);
  }

  int EnableBoot() {
    std::vector<uint8_t> cert(64, 0x42);
    EnableBootArg arg{};
    arg.m_boot_cert_len = static_cast<uint32_t>(cert.size());
    arg.m_boot_cert_buf = cert.data();
    EnableBootResult result{};
    return FlashEnableBoot(&com_, &connect_, &connect_result_, &arg, &result, &stop_);
  }

  int BootTarget() {
    std::unique_ptr<win::SerialPort> port;
    if (win::SerialPort::OpenCom(phone_->com(), &port) != win::SerialStatus::Ok) return -1;
    BootResult result{};
    return Kolm_BootTarget(port.get(), &connect_.m_boot_arg, &result, &stop_);
  }

  int OpenSession() {
    SessionConnectArg arg{};
    arg.m_boot_arg = connect_.m_boot_arg;
    arg.m_read_timeout_ms = com_.m_read_timeout_ms;
    SessionConnectResult result{};
    return Session_Connect(static_cast<uint8_t>(phone_->com()), &arg, &result, &stop_, &session_);
  }

  int MemoryTest() {
    MemoryTestArg arg{};
    arg.m_memory_device = MEMORY_DEVICE_DRAM;
    arg.m_test_kind = MEMORY_TEST_DATA_BUS;
    arg.m_access_width = MEMORY_ACCESS_32BIT;
    MemoryTestResult result{};
    return Session_MemoryTest(session_, &arg, &result);
  }

  int DetectRam() {
    RamDetectResult result{};
    return Session_DetectRam(session_, &result);
  }

  int ExceptionLog() {
    return Session_GetExceptionLog(session_, "QN03_000", (dir_ / "log").c_str());
  }

  int Disconnect() { return Session_Disconnect(&session_, 0, 0); }

 protected:
  void TearDown() override {
    // With the stop still set: the silent phone gets no goodbye to wait for.
    if (session_ != nullptr) Session_Disconnect(&session_, 0, 0);
    PhoneFixture::TearDown();
  }

  SESSION_HANDLE session_ = nullptr;
};

TEST_P(StopTest, EndsTheCallWhileThePhoneIsSilent) {
  const StopCase& c = GetParam();
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  // Long time limits: nothing but the stop can end the call in the test.
  com_.m_read_timeout_ms = 20000;
  connect_.m_boot_arg.m_ms_boot_timeout = 20000;
  if (c.session) {
    ASSERT_EQ(OpenSession(), 0);
  }
  phone_->handset().faults().StallAt(c.silent_at);
  const stop_test::StopOutcome out = stop_test::StopWhileSilent(
      phone_->handset().faults(), stop_, [&] { return c.call(*this); }, c.what);
  ASSERT_TRUE(out.stalled) << "the call ended before the phone went silent: " << out.status;
  ASSERT_TRUE(out.returned) << "the call did not return after the stop";
  EXPECT_EQ(out.status, c.status);
  EXPECT_TRUE(phone_->handset().faults().stalled()) << "the phone stayed silent throughout";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StopTest,
    ::testing::Values(
        StopCase{"download, waiting for the chip", "chip_info",
                 [](StopTest& t) { return t.Download(); }},
        StopCase{"download, changing the line speed", "set_baud",
                 [](StopTest& t) { return t.Download(); }},
        StopCase{"download, before-DA register write", "write16",
                 [](StopTest& t) { return t.DownloadWithHook(); }},
        StopCase{"download, sending the DA", "da_upload", [](StopTest& t) { return t.Download(); }},
        StopCase{"download, starting the DA", "da_jump", [](StopTest& t) { return t.Download(); }},
        StopCase{"download, DA report", "report", [](StopTest& t) { return t.Download(); }},
        StopCase{"download, DRAM detection", "ram_detect",
                 [](StopTest& t) { return t.DownloadWithDramSetting(); }},
        StopCase{"download, planning the writes", "plan_writes",
                 [](StopTest& t) { return t.Download(); }},
        StopCase{"download, writing an image", "write", [](StopTest& t) { return t.Download(); }},
        StopCase{"download, security setting after it", "security_write",
                 [](StopTest& t) { return t.DownloadWithParameters(); }},
        StopCase{"download, format after it", "format",
                 [](StopTest& t) { return t.DownloadWithFormat(); }},
        StopCase{"readback", "read", [](StopTest& t) { return t.ReadbackSome(); }},
        StopCase{"format", "format", [](StopTest& t) { return t.FormatAll(); }},
        StopCase{"parameters, OTP write", "otp_write", [](StopTest& t) { return t.Parameter(0); }},
        StopCase{"parameters, area write", "area_write",
                 [](StopTest& t) { return t.Parameter(1); }},
        StopCase{"parameters, security write", "security_write",
                 [](StopTest& t) { return t.Parameter(2); }},
        StopCase{"enable boot", "enable_boot", [](StopTest& t) { return t.EnableBoot(); }},
        StopCase{"test-mode boot, sending the DA", "da_upload",
                 [](StopTest& t) { return t.BootTarget(); }},
        StopCase{"session connect", "report", [](StopTest& t) { return t.OpenSession(); }},
        StopCase{"RAM detection", "ram_detect", [](StopTest& t) { return t.DetectRam(); }, true},
        StopCase{"memory test", "memory_test", [](StopTest& t) { return t.MemoryTest(); }, true},
        StopCase{"exception log", "exception_log", [](StopTest& t) { return t.ExceptionLog(); },
                 true},
        // The session is closed all the same: the stop only cuts the goodbye short.
        StopCase{"session disconnect", "disconnect", [](StopTest& t) { return t.Disconnect(); },
                 true, S_DONE}),
    kolm_test::ParamName<StopCase>);

}  // namespace
