#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "norvane/wire/device_status.h"
#include "norvane/wire/rpc.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

using Clock = std::chrono::steady_clock;

class FaultTest : public PhoneTest {
 protected:
  void SetUp() override { ServeAndConnect(); }
  void ServeAndConnect() {
    Serve(SmallProfile());
    OpenLine();
    const wire::Result r = Connect();
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status) << " " << r.device;
  }
  handset::Faults& faults() { return phone_->handset().faults(); }
};

TEST_F(FaultTest, EachInjectedFaultEndsInItsOwnStatusWithinTheTimeLimit) {
  const auto image = Pattern(256 * 1024, 11);
  struct Case {
    const char* what;
    std::function<void(handset::Faults&)> arm;
    wire::Status status;
    uint32_t device;
  };
  const Case cases[] = {
      {"a few busy answers, asked again", [](handset::Faults& f) { f.AnswerBusy(3); },
       wire::Status::Ok, 0},
      {"busy beyond the reply time-out", [](handset::Faults& f) { f.AnswerBusy(100000); },
       wire::Status::PeerBusy, wire::kDeviceBusy},
      {"failing write", [](handset::Faults& f) { f.FailNext("write", 3014); },
       wire::Status::DeviceError, 3014},
      {"stall", [](handset::Faults& f) { f.StallAfter(0); }, wire::Status::Timeout, 0},
      {"frames damaged beyond the retries", [](handset::Faults& f) { f.CorruptNextFrames(1000); },
       wire::Status::Corrupted, 0},
      {"line dropped mid-download", [](handset::Faults& f) { f.DropLineAfter(100000); },
       wire::Status::Vanished, 0},
  };
  for (const auto& c : cases) {
    ServeAndConnect();
    c.arm(faults());
    const auto start = Clock::now();
    const wire::Result r =
        da_->Write(0, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {});
    const auto took = Clock::now() - start;
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.device, c.device) << c.what;
    EXPECT_LT(took, std::chrono::seconds(8)) << c.what;
    CloseLine();
    phone_.reset();
  }
}

TEST_F(FaultTest, AFewDamagedFramesAreResentAndTheBytesArriveIntact) {
  const auto image = Pattern(400 * 1024, 12);
  ASSERT_TRUE(da_->Write(0, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).ok());
  faults().CorruptNextFrames(3);
  std::vector<uint8_t> back;
  const wire::Result r = da_->Read(0, image.size(), 0, WriteTo(&back), {});
  ASSERT_TRUE(r.ok()) << wire::StatusText(r.status);
  EXPECT_EQ(back, image);
  // Damaged acknowledgements show as garbage, damaged data as bad frames.
  EXPECT_GT(line_->link().stats().bad_frames + line_->link().stats().garbage_bytes, 0u);
}

TEST_F(FaultTest, ADroppedLineComesBackAsANewLineAndNothingClaimsSuccess) {
  const auto image = Pattern(300 * 1024, 13);
  faults().DropLineAfter(150000);
  EXPECT_EQ(da_->Write(0, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).status,
            wire::Status::Vanished);
  CloseLine();
  ASSERT_TRUE(phone_->server().WaitForLinesMade(2, std::chrono::seconds(5)));
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  std::vector<uint8_t> back;
  ASSERT_TRUE(da_->Read(0, image.size(), 0, WriteTo(&back), {}).ok());
  EXPECT_NE(back, image);  // the download never finished
}

TEST_F(FaultTest, FaultsCanComeFromTheProfile) {
  handset::Profile p = SmallProfile();
  p.faults.busy_replies = 1;
  p.faults.fail_command = "da_upload";
  p.faults.fail_status = wire::kDeviceDaUploadFailed;
  CloseLine();
  Serve(p, "from-profile");
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  wire::ChipInfo chip;
  EXPECT_TRUE(boot_->GetChipInfo(&chip).ok()) << "the busy answer is asked again";
  // The phone counts a request once its answer is out: the host may hear it first.
  EXPECT_TRUE(phone_->handset().WaitForRequestsHandled(2, std::chrono::seconds(10)));
  EXPECT_EQ(phone_->handset().requests_handled(), 2u);
  const auto body = TestDaBody();
  EXPECT_EQ(boot_->SendDa(0x40000000, body.data(), body.size(), {}).device,
            wire::kDeviceDaUploadFailed);
  EXPECT_TRUE(boot_->SendDa(0x40000000, body.data(), body.size(), {}).ok());
}

TEST_F(FaultTest, StopFlagEndsEveryLongCallPromptlyAndLeavesTheLineUsable) {
  const auto image = Pattern(1u << 20, 14);
  ASSERT_TRUE(da_->Write(0, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).ok());
  wire::StopFlag& stop = stop_;  // what the clients watch
  Clock::time_point stopped_at;
  auto stop_at_half = [&](uint64_t done, uint64_t total) {
    if (done * 2 >= total && stop.load() != KOLM_STOP_REQUEST) {
      stop = KOLM_STOP_REQUEST;
      stopped_at = Clock::now();
    }
  };
  struct Case {
    const char* what;
    std::function<wire::Result()> call;
  };
  std::vector<uint8_t> sink;
  const Case cases[] = {
      {"write", [&] { return da_->Write(0, image.size(), 0, 0, ReadFrom(image), stop_at_half); }},
      {"read", [&] { return da_->Read(0, image.size(), 0, WriteTo(&sink), stop_at_half); }},
      {"format", [&] { return da_->Format(0, 0, wire::kFormatWhole, stop_at_half); }},
      {"memory test",
       [&] {
         wire::MemoryTestRequest req;
         req.device = wire::MemoryDevice::Dram;
         req.kind = wire::MemoryTestKind::DataBus;
         return da_->MemoryTest(
             req,
             [&](uint32_t bit) {
               if (bit == 3) stop_at_half(1, 1);
             },
             nullptr);
       }},
  };
  for (const auto& c : cases) {
    stop = 0;
    const wire::Result r = c.call();
    EXPECT_EQ(r.status, wire::Status::Stopped) << c.what;
    EXPECT_LT(Clock::now() - stopped_at, std::chrono::milliseconds(1500)) << c.what;
    stop = 0;
    wire::DaReport report;
    EXPECT_TRUE(da_->GetReport(&report).ok()) << c.what;
  }
  // A flag already set stops the start sequence at once.
  stop = KOLM_STOP_REQUEST;
  EXPECT_EQ(boot_->Sync(100).status, wire::Status::Stopped);
}

class HeldHostTest : public PhoneTest {};

TEST_F(HeldHostTest, ThePhoneKeepsItsAnswerForAHostThatIsHeldUp) {
  // The phone resends quickly, and would give up after six resends; a host
  // held up far longer than that (a progress callback that waits) still
  // gets its answer, and the session goes on.
  handset::Profile p = SmallProfile();
  handset::TestPhone::Options o;
  o.profile = &p;
  o.link.ack_timeout = wire::Millis(20);
  o.link.max_retries = 6;
  std::string error;
  phone_ = handset::TestPhone::Start(FreshFolder("held"), o, &error);
  ASSERT_NE(phone_, nullptr) << error;
  OpenLine();
  ASSERT_TRUE(Connect().ok());
  wire::Exchange ex;
  ASSERT_TRUE(wire::SendRequest(*line_, wire::kCmdDaReport, {}, nullptr, &ex).ok());
  // This thread is held up, as by a caller's callback: not a wait for the phone.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  wire::Reply reply;
  ASSERT_TRUE(wire::AwaitReply(*line_, ex, &reply, {}, nullptr).ok());
  EXPECT_EQ(reply.status, wire::kDeviceOk);
  wire::DaReport report;
  EXPECT_TRUE(da_->GetReport(&report).ok());
}

TEST(UsbPhoneTest, PortExistsOnlyWhilePoweredAndComesBackAfterAReset) {
  handset::TestPhone::Options o;
  handset::Profile p = SmallProfile();
  o.profile = &p;
  o.server.usb = true;
  o.server.powered = false;
  o.server.replug_delay = std::chrono::milliseconds(100);
  std::string error;
  auto phone = handset::TestPhone::Start(FreshFolder("usb"), o, &error);
  ASSERT_NE(phone, nullptr) << error;
  std::unique_ptr<wire::Line> line;
  EXPECT_EQ(wire::Line::OpenCom(o.com, FastLine(), &line).status, wire::Status::NoSuchPort);
  phone->server().PowerOn();
  ASSERT_TRUE(phone->server().WaitForLinesMade(1, std::chrono::seconds(5)));
  ASSERT_TRUE(wire::Line::OpenCom(o.com, FastLine(), &line).ok());
  wire::BootClient boot(*line);
  ASSERT_TRUE(boot.Sync(5).ok());
  const auto body = TestDaBody();
  ASSERT_TRUE(boot.SendDa(0x40000000, body.data(), body.size(), {}).ok());
  ASSERT_TRUE(boot.JumpDa(0x40000000).ok());
  wire::DaClient da(*line);
  ASSERT_TRUE(da.Disconnect(true).ok());
  line.reset();
  // The reset powers the phone off and on: a new port appears.
  ASSERT_TRUE(phone->server().WaitForLinesMade(2, std::chrono::seconds(5)));
  ASSERT_TRUE(wire::Line::OpenCom(o.com, FastLine(), &line).ok());
  wire::BootClient again(*line);
  EXPECT_TRUE(again.Sync(5).ok());
  // Powered off, the port goes away and the open line drops.
  phone->server().PowerOff();
  ASSERT_TRUE(phone->server().WaitForLine(false, std::chrono::seconds(5)));
  wire::ChipInfo chip;
  EXPECT_EQ(again.GetChipInfo(&chip).status, wire::Status::Vanished);
  std::unique_ptr<wire::Line> none;
  EXPECT_EQ(wire::Line::OpenCom(o.com, FastLine(), &none).status, wire::Status::NoSuchPort);
}

}  // namespace
}  // namespace handset_test
