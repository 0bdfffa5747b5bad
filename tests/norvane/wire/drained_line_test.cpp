// A line with and without the thread that drains it: while it
// drains, the other end can write far more than a pseudo-terminal holds with
// nobody reading; either way every byte comes in order, then the end of
// the line.
#include "norvane/wire/drained_line.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/win/pty.h"

namespace wire {
namespace {

class DrainedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(win::PseudoTerminal::Open(false, &pty_), win::SerialStatus::Ok);
    ASSERT_EQ(win::SerialPort::OpenDevice(pty_->slave_path(), &host_), win::SerialStatus::Ok);
    stream_ = std::make_unique<wire::FdStream>(pty_->master().fd(), nullptr);
    line_ = std::make_unique<DrainedLine>(*stream_);
  }
  std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 13 + i / 251);
    return v;
  }
  // Reads until `n` bytes came.
  std::vector<uint8_t> ReadAll(size_t n) {
    std::vector<uint8_t> got(n);
    size_t have = 0;
    while (have < n) {
      size_t k = 0;
      const wire::Status s = line_->ReadSome(got.data() + have, n - have, &k, wire::Millis(5000));
      if (s != wire::Status::Ok) {
        ADD_FAILURE() << "after " << have << " bytes: " << wire::StatusText(s);
        break;
      }
      have += k;
    }
    got.resize(have);
    return got;
  }

  std::unique_ptr<win::PseudoTerminal> pty_;
  std::unique_ptr<win::SerialPort> host_;
  std::unique_ptr<wire::FdStream> stream_;
  std::unique_ptr<DrainedLine> line_;
};

TEST_F(DrainedLineTest, WhileDrainedTheHostWritesMoreThanThePtyHoldsWithNobodyReading) {
  line_->Drain(true);
  const auto bytes = Bytes(1u << 20, 1);
  // A pseudo-terminal holds some tens of KiB: without the thread this write
  // would time out.
  ASSERT_EQ(host_->Write(bytes.data(), bytes.size(), std::chrono::seconds(10)),
            win::SerialStatus::Ok);
  EXPECT_EQ(ReadAll(bytes.size()), bytes);
}

TEST_F(DrainedLineTest, BytesComeInOrderAcrossTheStartAndTheEndOfDraining) {
  const auto first = Bytes(3000, 2), second = Bytes(200000, 3), third = Bytes(5000, 4);
  ASSERT_EQ(host_->Write(first.data(), first.size(), std::chrono::seconds(5)),
            win::SerialStatus::Ok);
  line_->Drain(true);
  ASSERT_EQ(host_->Write(second.data(), second.size(), std::chrono::seconds(10)),
            win::SerialStatus::Ok);
  // What the thread took and what it left on the line both come before
  // what the host writes next.
  line_->Drain(false);
  // The line may be full of what the thread left: the host writes while
  // the phone reads.
  win::SerialStatus wrote = win::SerialStatus::Timeout;
  std::thread host(
      [&] { wrote = host_->Write(third.data(), third.size(), std::chrono::seconds(5)); });
  std::vector<uint8_t> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), third.begin(), third.end());
  EXPECT_EQ(ReadAll(all.size()), all);
  host.join();
  EXPECT_EQ(wrote, win::SerialStatus::Ok);
}

TEST_F(DrainedLineTest, AClosedLineEndsAfterTheBytesItStillHolds) {
  for (bool drained : {true, false}) {
    line_.reset();
    SetUp();
    line_->Drain(drained);
    const auto bytes = Bytes(10000, 5);
    ASSERT_EQ(host_->Write(bytes.data(), bytes.size(), std::chrono::seconds(5)),
              win::SerialStatus::Ok);
    if (!drained) {
      EXPECT_EQ(ReadAll(bytes.size()), bytes);
    }
    host_.reset();  // the host closes the line
    if (drained) {
      EXPECT_EQ(ReadAll(bytes.size()), bytes) << "held by the thread";
    }
    uint8_t b = 0;
    size_t got = 0;
    EXPECT_EQ(line_->ReadSome(&b, 1, &got, wire::Millis(5000)), wire::Status::Vanished)
        << (drained ? "drained" : "read straight");
  }
}

}  // namespace
}  // namespace wire
