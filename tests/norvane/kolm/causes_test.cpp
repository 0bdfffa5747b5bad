// Each failure carries its real cause: a lost line is a lost line at every
// step, a phone that gives the operation up is not a user's stop, a busy
// phone is asked again and one that stays busy says so.
#include <gtest/gtest.h>

#include <functional>

#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace {

struct CauseCase {
  const char* what;
  std::function<void(handset::Faults&)> arm;
  int status;
};

void PrintTo(const CauseCase& c, std::ostream* os) {
  *os << c.what;
}

class Cause : public kolm_test::PhoneFixture, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(Cause, OfADownloadIsTheFaultThatStruck) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  com_.m_read_timeout_ms = 1000;
  connect_.m_boot_arg.m_ms_boot_timeout = 3000;
  GetParam().arm(phone_->handset().faults());
  const int status = Download();
  EXPECT_EQ(status, GetParam().status) << Kolm_StatusToString(status);
  EXPECT_EQ(stop_.load(), 0) << "nobody stopped anything";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Cause,
    ::testing::Values(
        CauseCase{"line lost while the DA is sent",
                  [](handset::Faults& f) { f.DropLineAt("da_upload"); }, S_COM_LINK_LOST},
        CauseCase{"line lost while the speed changes",
                  [](handset::Faults& f) { f.DropLineAt("set_baud"); }, S_COM_LINK_LOST},
        CauseCase{"line lost at the DA report", [](handset::Faults& f) { f.DropLineAt("report"); },
                  S_COM_LINK_LOST},
        CauseCase{"line lost during an image", [](handset::Faults& f) { f.DropLineAt("write"); },
                  S_COM_LINK_LOST},
        CauseCase{"the phone gives the write up",
                  [](handset::Faults& f) { f.FailNext("write", wire::kDeviceAborted); },
                  S_DA_ABORTED_BY_TARGET},
        CauseCase{"the boot ROM gives the DA upload up",
                  [](handset::Faults& f) { f.FailNext("da_upload", wire::kDeviceAborted); },
                  S_DA_ABORTED_BY_TARGET},
        CauseCase{"the phone stays busy", [](handset::Faults& f) { f.AnswerBusy(1000000); },
                  S_KOLM_TARGET_BUSY},
        CauseCase{"the phone falls silent", [](handset::Faults& f) { f.StallAt("write"); },
                  S_DA_NO_RESPONSE},
        CauseCase{"frames keep arriving damaged",
                  [](handset::Faults& f) { f.CorruptNextFrames(1000000); }, S_COM_PORT_READ_FAIL}),
    kolm_test::ParamName<CauseCase>);

using BusyPhone = kolm_test::PhoneFixture;

// A phone busy for a moment is asked again, at every step of the road.
TEST_F(BusyPhone, ForAMomentIsAskedAgainAndTheLoadArrives) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  phone_->handset().faults().AnswerBusy(5);
  ASSERT_EQ(Download(), 0);
  for (size_t i = 0; i < spec_.images.size(); ++i) {
    RomInfo info{};
    ASSERT_EQ(DL_Rom_GetInfo(load_.handle, static_cast<uint16_t>(i), &info), 0);
    const std::string back = dir_ / ("back" + std::to_string(i));
    ASSERT_EQ(Readback(back, info.m_begin_addr, static_cast<uint32_t>(spec_.images[i].size)), 0);
    EXPECT_TRUE(FileBytes(back) == FileBytes(spec_.folder + "/" + spec_.images[i].file)) << i;
  }
}

}  // namespace
