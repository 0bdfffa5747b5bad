// Faults of the phone and of the line end in a clear status, never in a
// hang and never in a success; the busy lock and the stop flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "phone_fixture.h"

namespace {

struct FaultCase {
  const char* what;
  std::function<void(handset::Faults&)> arm;
  int status;  // -1: any failure
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.what;
}

class PhoneFault : public kolm_test::PhoneFixture,
                   public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PhoneFault, DownloadEndsWithItsStatus) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  connect_.m_boot_arg.m_ms_boot_timeout = 3000;
  GetParam().arm(phone_->handset().faults());
  int status = Download();
  if (GetParam().status == -1) {
    EXPECT_NE(status, 0) << GetParam().what;
  } else {
    EXPECT_EQ(status, GetParam().status) << GetParam().what;
  }
  // The phone works again afterwards, and a download then is whole.
  phone_->handset().faults().Clear();
  connect_.m_boot_arg.m_ms_boot_timeout = 10000;
  ASSERT_EQ(Download(), 0);
  std::string back = dir_ / "back";
  ASSERT_EQ(Readback(back, 0, static_cast<uint32_t>(spec_.images[0].size)), 0);
  EXPECT_EQ(FileBytes(back), FileBytes(spec_.folder + "/" + spec_.images[0].file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneFault,
    ::testing::Values(
        FaultCase{"program failure", [](handset::Faults& f) { f.FailNext("write", 3014); },
                  S_NOR_PROGRAM_FAIL},
        FaultCase{"DA upload refused", [](handset::Faults& f) { f.FailNext("da_upload", 2004); },
                  S_BROM_DOWNLOAD_DA_FAIL},
        FaultCase{"phone stalls in the download", [](handset::Faults& f) { f.StallAfter(8); },
                  S_DA_NO_RESPONSE},
        FaultCase{"phone silent from the start", [](handset::Faults& f) { f.StallAfter(0); },
                  S_BROM_START_CMD_TIMEOUT},
        FaultCase{"damaged frames are sent again",
                  [](handset::Faults& f) { f.CorruptNextFrames(3); }, 0}),
    kolm_test::ParamName<FaultCase>);

// The line drops after so many bytes: in the start sequence, in the boot
// ROM's frames, in the DA upload, in the image data.
class DroppedLine : public kolm_test::PhoneFixture,
                    public ::testing::WithParamInterface<uint64_t> {};

TEST_P(DroppedLine, EndsTheDownloadWithAFailure) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  int lines_before = phone_->server().lines_made();
  connect_.m_boot_arg.m_ms_boot_timeout = 3000;
  phone_->handset().faults().DropLineAfter(GetParam());
  EXPECT_NE(Download(), 0) << "dropped after " << GetParam() << " bytes";
  phone_->handset().faults().Clear();
  // The phone comes back on a new line, as after a cable was plugged again.
  for (int i = 0; i < 3 && phone_->server().lines_made() == lines_before; ++i) {
    phone_->server().WaitForLine(false, std::chrono::seconds(5));
    phone_->server().WaitForLine(true, std::chrono::seconds(5));
  }
  ASSERT_GT(phone_->server().lines_made(), lines_before);
  connect_.m_boot_arg.m_ms_boot_timeout = 10000;
  ASSERT_EQ(Download(), 0);
  std::string back = dir_ / "back";
  ASSERT_EQ(Readback(back, 0x20000, static_cast<uint32_t>(spec_.images[2].size)), 0);
  EXPECT_EQ(FileBytes(back), FileBytes(spec_.folder + "/" + spec_.images[2].file));
}

INSTANTIATE_TEST_SUITE_P(AtByte, DroppedLine,
                         ::testing::Values(1, 3, 40, 300, 2000, 20000, 45000, 70000, 90000),
                         [](const auto& info) { return "byte_" + std::to_string(info.param); });

class Operation : public kolm_test::PhoneFixture {};

// A progress callback that tells the test it runs and then waits until the
// test lets it go on.
struct Gate {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  static int Progress(uint8_t, uint32_t, uint32_t, void* user) {
    Gate* gate = static_cast<Gate*>(user);
    if (gate->first) {
      gate->first = false;
      gate->entered.set_value();
      gate->released.wait();
    }
    return 0;
  }
};

TEST_F(Operation, HandleChangesAreRefusedWhileItRuns) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  Gate gate;
  download_.m_cb_download_flash = Gate::Progress;
  download_.m_cb_download_flash_arg = &gate;
  int status = -1;
  std::thread worker([&] { status = Download(); });
  gate.entered.get_future().wait();

  EXPECT_EQ(DL_Rom_SetEnableAttr(load_.handle, 0, 0), S_KOLM_BUSY);
  EXPECT_EQ(DL_Rom_UnloadAll(load_.handle), S_KOLM_BUSY);
  EXPECT_EQ(DA_Load(da_, (spec_.folder + "/" + spec_.da_file).c_str(), 1), S_KOLM_BUSY);
  EXPECT_EQ(RB_Append(rb_, "x.bin", 0, 16), S_KOLM_BUSY);
  EXPECT_EQ(Kolm_SetMultiMemoryMode(1), S_KOLM_BUSY);
  DL_HANDLE h = load_.handle;
  EXPECT_EQ(DL_Destroy(&h), S_KOLM_BUSY);
  DL_HANDLE created = nullptr;
  EXPECT_EQ(DL_Create(&created), S_KOLM_BUSY);
  ConnectResult other_result{};
  DownloadResult other{};
  EXPECT_EQ(FlashDownload(&com_, &connect_, &other_result, &download_, &other, &stop_),
            S_KOLM_BUSY);
  uint16_t count = 0;
  EXPECT_EQ(DL_GetCount(load_.handle, &count), 0) << "reading goes on";
  EXPECT_EQ(count, 3);

  gate.release.set_value();
  worker.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(DL_Rom_SetEnableAttr(load_.handle, 0, 1), 0) << "free again";
}

int StopAtFirstProgress(uint8_t, uint32_t, uint32_t, void* user) {
  static_cast<KolmStopFlag*>(user)->store(KOLM_STOP_REQUEST);
  return 0;
}

TEST_F(Operation, StopFlagEndsTheDownload) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor), 3, 600 * 1024);
  download_.m_cb_download_flash = StopAtFirstProgress;
  download_.m_cb_download_flash_arg = &stop_;
  EXPECT_EQ(Download(), S_KOLM_STOPPED_BY_USER);
  EXPECT_LT(download_result_.m_images_written, 3u);
}

TEST_F(Operation, StopFlagEndsTheWaitForAPhone) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  phone_->handset().faults().StallAfter(0);
  connect_.m_boot_arg.m_ms_boot_timeout = 0x0FFFFFFF;  // would wait long
  struct PowerOn {
    std::promise<void> reached;
    static int Hook(COM_HANDLE, void* user) {
      static_cast<PowerOn*>(user)->reached.set_value();
      return 0;
    }
  } power_on;
  connect_.m_boot_arg.m_cb_power_on = PowerOn::Hook;
  connect_.m_boot_arg.m_cb_power_on_arg = &power_on;
  int status = 0;
  std::thread worker([&] { status = Download(); });
  power_on.reached.get_future().wait();
  stop_.store(KOLM_STOP_REQUEST);
  worker.join();
  EXPECT_EQ(status, S_KOLM_STOPPED_BY_USER);
}

TEST_F(Operation, StopAskedBeforehandDoesNotStart) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  stop_.store(KOLM_STOP_REQUEST);
  EXPECT_EQ(Download(), S_KOLM_STOPPED_BY_USER);
  EXPECT_EQ(phone_->handset().requests_handled(), 0u);
}

TEST_F(Operation, AuthenticatedPhoneNeedsTheAuthFileAndTheChallenge) {
  handset::Profile p = kolm_test::SmallPhone(wire::StorageKind::Nor);
  p.auth_required = true;
  Start(p);
  EXPECT_EQ(Download(), S_AUTH_FILE_REQUIRED);
  AUTH_HANDLE auth = nullptr;
  ASSERT_EQ(AUTH_Create(&auth), 0);
  ASSERT_EQ(AUTH_Load(auth, (spec_.folder + "/AUTH.bin").c_str()), 0);
  connect_.m_boot_arg.m_auth_handle = auth;
  EXPECT_EQ(Download(), 0);
  connect_.m_boot_arg.m_cb_challenge = nullptr;
  EXPECT_EQ(Download(), S_SEC_VAXA_CHALLENGE_FAIL);
  AUTH_Destroy(&auth);
  EXPECT_EQ(Download(), S_KOLM_INVALID_HANDLE) << "a destroyed handle in the record";
}

TEST_F(Operation, ChipOtherThanTheOneAskedForIsRefused) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  connect_.m_boot_arg.m_bbchip_type = QN425;
  EXPECT_EQ(Download(), S_BROM_BB_CHIP_MISMATCH);
  connect_.m_boot_arg.m_bbchip_type = QN418;
  EXPECT_EQ(Download(), 0);
}

}  // namespace

namespace {

class OtherOperations : public kolm_test::PhoneFixture {};

TEST_F(OtherOperations, ReadbackCutShortLeavesNoFile) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  ASSERT_EQ(Download(), 0);
  connect_.m_boot_arg.m_ms_boot_timeout = 3000;
  phone_->handset().faults().DropLineAfter(30000);
  std::string back = dir_ / "back";
  EXPECT_NE(Readback(back, 0, 96 * 1024), 0);
  EXPECT_FALSE(std::filesystem::exists(back));
  EXPECT_FALSE(std::filesystem::exists(back + ".part"));
}

TEST_F(OtherOperations, FormatRefusedByThePhoneGivesItsStatus) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nand));
  phone_->handset().faults().FailNext("format", S_DA_FORMAT_FAIL);
  EXPECT_EQ(Format(TOTAL_FORMAT), S_DA_FORMAT_FAIL);
  EXPECT_EQ(Format(NORMAL_MANUAL_FORMAT, 0, 0), S_DA_FORMAT_FAIL) << "an empty range";
  EXPECT_EQ(Format(NOT_FORMAT), 0);
}

}  // namespace
