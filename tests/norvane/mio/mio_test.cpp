// The bridge library as the tool loads it (dlopen from build/bin): the
// power-on pulse on a line without modem lines arrives as power-line
// signals on the serving side of a pseudo-terminal.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "norvane/handset/test_phone.h"
#include "norvane/wire/power_line_signal.h"
#include "platform/norvane/mio.h"
#include "platform/win/pty.h"
#include "platform/win/serial_port.h"
#include "test_folder.h"

namespace {

using std::chrono::milliseconds;

class MioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(KESTRIN_BINARY_DIR) + "/bin/" + MIO_LIBRARY_FILE;
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    pull_ = reinterpret_cast<mio_pull_t>(dlsym(module_, MIO_PULL_ENTRY));
    text_ = reinterpret_cast<mio_status_text_t>(dlsym(module_, MIO_STATUS_TEXT_ENTRY));
    ASSERT_NE(pull_, nullptr);
    ASSERT_NE(text_, nullptr);
    ASSERT_EQ(win::PseudoTerminal::Open(false, &pty_), win::SerialStatus::Ok);
    ASSERT_EQ(win::SerialPort::OpenDevice(pty_->slave_path(), &port_), win::SerialStatus::Ok);
  }
  void TearDown() override {
    port_.reset();
    pty_.reset();
    if (module_ != nullptr) dlclose(module_);
  }

  // The signals that reached the serving side, until `count` came.
  std::vector<std::pair<int, int>> ReadSignals(size_t count) {
    std::vector<std::pair<int, int>> seen;
    wire::PowerLineSignalScanner scanner;
    while (seen.size() < count) {
      uint8_t buf[64];
      size_t got = 0;
      if (pty_->master().ReadSome(buf, sizeof buf, &got, milliseconds(2000)) !=
          win::SerialStatus::Ok) {
        break;
      }
      for (size_t i = 0; i < got; ++i) {
        uint8_t line = 0, value = 0;
        if (scanner.Feed(buf[i], &line, &value)) seen.emplace_back(line, value);
      }
    }
    return seen;
  }

  void* module_ = nullptr;
  mio_pull_t pull_ = nullptr;
  mio_status_text_t text_ = nullptr;
  std::unique_ptr<win::PseudoTerminal> pty_;
  std::unique_ptr<win::SerialPort> port_;
};

TEST_F(MioTest, PowerOnPulseReachesTheServingSide) {
  EXPECT_EQ(pull_(port_.get(), MIO_LINE_POWER_KEY, 1), MIO_OK);
  EXPECT_EQ(pull_(port_.get(), MIO_LINE_POWER_KEY, 0), MIO_OK);
  EXPECT_EQ(pull_(port_.get(), MIO_LINE_POWER_ENABLE, 1), MIO_OK);
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 0}, {1, 1}};
  EXPECT_EQ(ReadSignals(3), expected);
}

TEST_F(MioTest, AnyNonZeroValueIsHigh) {
  EXPECT_EQ(pull_(port_.get(), MIO_LINE_POWER_ENABLE, 7), MIO_OK);
  const std::vector<std::pair<int, int>> expected = {{1, 1}};
  EXPECT_EQ(ReadSignals(1), expected);
}

TEST_F(MioTest, BadArgumentsAreRefusedWithTheirCodes) {
  EXPECT_EQ(pull_(nullptr, 0, 1), MIO_INVALID_DEVICE);
  EXPECT_EQ(pull_(port_.get(), 2, 1), MIO_INVALID_LINE);
  EXPECT_EQ(pull_(port_.get(), -1, 1), MIO_INVALID_LINE);
  for (int status : {MIO_OK, MIO_INVALID_DEVICE, MIO_INVALID_LINE, MIO_LINE_FAILED}) {
    EXPECT_STRNE(text_(status), "MIO_UNKNOWN_STATUS");
  }
  EXPECT_STREQ(text_(99), "MIO_UNKNOWN_STATUS");
}

TEST_F(MioTest, ALineWhoseOtherEndWentAwayFails) {
  pty_.reset();  // closes the master: the slave is hung up
  EXPECT_EQ(pull_(port_.get(), MIO_LINE_POWER_KEY, 1), MIO_LINE_FAILED);
}

TEST_F(MioTest, ThePulsePowersTheVirtualPhoneOn) {
  const std::string folder = kestrin_test::FreshTestFolder();
  std::string error;
  auto phone = handset::TestPhone::Start(folder, &error);
  ASSERT_NE(phone, nullptr) << error;
  std::unique_ptr<win::SerialPort> line;
  ASSERT_EQ(win::SerialPort::OpenCom(phone->com(), &line), win::SerialStatus::Ok);
  handset::PowerLine& power = phone->handset().extensions().power_line();

  // Enable alone, or the key without the enable, is no power-on.
  EXPECT_EQ(pull_(line.get(), MIO_LINE_POWER_ENABLE, 1), MIO_OK);
  EXPECT_EQ(pull_(line.get(), MIO_LINE_POWER_ENABLE, 0), MIO_OK);
  EXPECT_EQ(pull_(line.get(), MIO_LINE_POWER_KEY, 1), MIO_OK);
  EXPECT_EQ(pull_(line.get(), MIO_LINE_POWER_KEY, 0), MIO_OK);
  // The pulse: key pressed and released, then the enable.
  EXPECT_EQ(pull_(line.get(), MIO_LINE_POWER_ENABLE, 1), MIO_OK);
  ASSERT_TRUE(power.WaitForPowerOns(1, std::chrono::seconds(5)));
  EXPECT_EQ(power.power_ons(), 1u);
  EXPECT_TRUE(power.line_high(MIO_LINE_POWER_ENABLE));
  EXPECT_FALSE(power.line_high(MIO_LINE_POWER_KEY));
}

TEST(MioScanner, FindsSignalsAmongOtherBytesAndSkipsDamagedOnes) {
  std::vector<uint8_t> bytes = {0x00, 0x1B, 0x1B};
  auto good = wire::EncodePowerLineSignal(1, 0);
  auto bad = wire::EncodePowerLineSignal(0, 1);
  bad[6] ^= 0xFF;
  bytes.insert(bytes.end(), bad.begin(), bad.end());
  bytes.insert(bytes.end(), {'K', 'W', 0x1B});
  bytes.insert(bytes.end(), good.begin(), good.end());
  wire::PowerLineSignalScanner scanner;
  std::vector<std::pair<int, int>> seen;
  for (uint8_t b : bytes) {
    uint8_t line = 0, value = 0;
    if (scanner.Feed(b, &line, &value)) seen.emplace_back(line, value);
  }
  const std::vector<std::pair<int, int>> expected = {{1, 0}};
  EXPECT_EQ(seen, expected);
}

TEST(MioLoading, AMissingLibraryOrEntryIsReportedNotCalled) {
  EXPECT_EQ(dlopen("/nonexistent/libmiodll.so", RTLD_NOW), nullptr);
  const std::string path = std::string(KESTRIN_BINARY_DIR) + "/bin/" + MIO_LIBRARY_FILE;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(dlsym(module, "mio_open_everything"), nullptr);
  dlclose(module);
}

}  // namespace
