// The wait for a newly created USB COM port.

#include "console/usb_port_wait.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/device_folders_fixture.h"
#include "platform/win/files.h"
#include "platform/win/port_watch.h"
#include "platform/win/pty.h"
#include "platform/win/temp_folder.h"

#include "case_name.h"

namespace ConsoleMode {
namespace {

using Ports = std::vector<uint16_t>;

// "3 5", or "none", for a case's name.
std::string Listed(const Ports& ports) {
  std::string text;
  for (const uint16_t port : ports) text += std::to_string(port) + " ";
  return ports.empty() ? "none" : text;
}

struct NewPortCase {
  Ports before, now;
  std::optional<uint16_t> found;
};

class FindNewPortTest : public ::testing::TestWithParam<NewPortCase> {};

TEST_P(FindNewPortTest, TakesTheLowestPortThatWasNotThere) {
  EXPECT_EQ(FindNewPort(GetParam().before, GetParam().now), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FindNewPortTest,
    ::testing::Values(NewPortCase{{}, {}, std::nullopt}, NewPortCase{{}, {9}, 9},
                      NewPortCase{{3, 5}, {3, 5}, std::nullopt},
                      NewPortCase{{3, 5}, {3, 5, 12}, 12},
                      // A port that vanishes while another appears above it.
                      NewPortCase{{3, 5}, {3, 7}, 7},
                      // ... or below it.
                      NewPortCase{{3, 5}, {2, 3}, 2}, NewPortCase{{3, 5}, {5}, std::nullopt},
                      NewPortCase{{4}, {300, 4, 280}, 280}),
    [](const auto& info) {
      return NumberedCaseName(
          info.index, "before " + Listed(info.param.before) + " now " + Listed(info.param.now));
    });

// A lister that plays back one listing per call; the last repeats.
struct Script {
  struct Listing {
    int status;
    Ports ports;
  };
  std::vector<Listing> listings;
  size_t calls = 0;

  ComPortLister Lister() {
    return [this](uint16_t* ports, uint16_t* count) {
      const Listing& l = listings[std::min(calls, listings.size() - 1)];
      ++calls;
      if (l.status != 0) return l.status;
      EXPECT_EQ(*count, 255);
      for (size_t i = 0; i < l.ports.size(); ++i) ports[i] = l.ports[i];
      *count = static_cast<uint16_t>(l.ports.size());
      return 0;
    };
  }
};

class CoutCapture {
 public:
  CoutCapture() : m_Old(std::cout.rdbuf(m_Buffer.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(m_Old); }
  std::string Text() const { return m_Buffer.str(); }

 private:
  std::ostringstream m_Buffer;
  std::streambuf* m_Old;
};

const UsbPortWaitLimits kFast{2000, 1};

TEST(WaitForNewUsbComPortTest, IgnoresThePortsPresentAtTheStart) {
  Script script{{{0, {4}}, {0, {4}}, {0, {4}}, {0, {4, 6}}}};
  uint16_t port = 0;
  EXPECT_TRUE(WaitForNewUsbComPort(&port, script.Lister(), kFast));
  EXPECT_EQ(port, 6);
  EXPECT_EQ(script.calls, 4u);
}

TEST(WaitForNewUsbComPortTest, TakesTheFirstPortWhenThereWasNone) {
  Script script{{{2, {}}, {2, {}}, {0, {8}}}};
  uint16_t port = 0;
  EXPECT_TRUE(WaitForNewUsbComPort(&port, script.Lister(), kFast));
  EXPECT_EQ(port, 8);
}

TEST(WaitForNewUsbComPortTest, APortThatWentAwayAndCameBackCounts) {
  // The phone's port vanishes (no port at all) and comes back as it restarts.
  Script script{{{0, {4}}, {2, {}}, {0, {4}}}};
  uint16_t port = 0;
  EXPECT_TRUE(WaitForNewUsbComPort(&port, script.Lister(), kFast));
  EXPECT_EQ(port, 4);
}

TEST(WaitForNewUsbComPortTest, APollThatFailsIsSkipped) {
  Script script{{{0, {4}}, {7, {}}, {0, {4, 5}}}};
  uint16_t port = 0;
  EXPECT_TRUE(WaitForNewUsbComPort(&port, script.Lister(), kFast));
  EXPECT_EQ(port, 5);
}

TEST(WaitForNewUsbComPortTest, AFailingFirstListEndsTheWait) {
  CoutCapture capture;
  Script script{{{7, {}}, {0, {5}}}};
  uint16_t port = 0;
  EXPECT_FALSE(WaitForNewUsbComPort(&port, script.Lister(), kFast));
  EXPECT_EQ(script.calls, 1u);
  EXPECT_EQ(capture.Text(), "Failed to enumerate a certain COM port! \n");
}

TEST(WaitForNewUsbComPortTest, GivesUpAtItsTimeLimit) {
  CoutCapture capture;
  Script script{{{0, {4}}}};
  uint16_t port = 0;
  EXPECT_FALSE(WaitForNewUsbComPort(&port, script.Lister(), UsbPortWaitLimits{60, 10}));
  EXPECT_EQ(capture.Text(), "Enumerate a COM port timeout! \n");
  // It paused between its looks rather than spinning.
  EXPECT_LE(script.calls, 10u);
}

// The wait on the real port list, with a folder of pty links standing in
// for udev's list of serial devices.
class WaitOnDevicesTest : public DeviceFoldersTest {
 protected:
  // Kolm_GetCOMPortList, counting its calls and telling when the first
  // one (the wait's baseline) is done.
  ComPortLister CountingLister() {
    return [this](uint16_t* ports, uint16_t* count) {
      const int status = Kolm_GetCOMPortList(ports, count);
      std::lock_guard<std::mutex> lock(mutex_);
      ++listings_;
      changed_.notify_all();
      return status;
    };
  }

  void WaitForBaseline() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return listings_ > 0; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int listings_ = 0;
};

TEST_F(WaitOnDevicesTest, SeesACablePluggedInAfterTheWaitBegan) {
  Plug("usb-Maker_Cable_A-if00-port0");  // there before: COM1, not the new port
  std::unique_ptr<win::PortWatch> watch = win::PortWatch::Open();
  ASSERT_NE(watch, nullptr);
  uint16_t port = 0;
  bool found = false;
  std::thread waiter([&] {
    found =
        WaitForNewUsbComPort(&port, CountingLister(), UsbPortWaitLimits{20000, 100}, watch.get());
  });
  WaitForBaseline();
  Plug("usb-Maker_Phone_B-if00");
  waiter.join();
  EXPECT_TRUE(found);
  EXPECT_EQ(port, 2);
}

TEST_F(WaitOnDevicesTest, TheFilterKeepsPortsByTheirUsbIdentity) {
  Plug("usb-Maker_Cable_A-if00-port0");
  // Listed before the phone comes, the cable is COM1 and the phone COM2,
  // whatever ttys a busy machine hands out (new devices are numbered in
  // the order of their ttys).
  uint16_t before[KOLM_MAX_COM_PORTS] = {};
  uint16_t before_count = KOLM_MAX_COM_PORTS;
  ASSERT_EQ(Kolm_GetCOMPortList(before, &before_count), 0);
  Plug("usb-Maker_Phone_B-if00");
  ASSERT_TRUE(win::WriteWholeFileAtomic(root_ / "devices/usb-Maker_Phone_B-if00.usbid",
                                        "VID_1A2B&PID_0003\n"));
  struct Case {
    std::vector<const char*> filters;
    std::vector<uint16_t> ports;
  } cases[] = {
      {{}, {1, 2}},
      {{"VID_1A2B&PID_0003"}, {2}},
      {{"vid_1a2b"}, {2}},  // a vendor alone, in any case
      {{"VID_1A2B&PID_2000", "VID_1A2B&PID_0003"}, {2}},
      {{"VID_1A2B&PID_2000"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filters.empty() ? "no filter" : c.filters.back());
    uint16_t ports[KOLM_MAX_COM_PORTS] = {};
    uint16_t count = KOLM_MAX_COM_PORTS;
    const PortFilter filter{static_cast<uint32_t>(c.filters.size()), c.filters.data()};
    const int status = Kolm_GetCOMPortListByFilter(ports, &count, &filter);
    EXPECT_EQ(status, c.ports.empty() ? S_COM_PORT_NONE : 0);
    EXPECT_EQ(std::vector<uint16_t>(ports, ports + count), c.ports);
  }
}

TEST_F(WaitOnDevicesTest, NothingIsListedAgainUntilSomethingChanges) {
  CoutCapture capture;
  Plug("usb-Maker_Cable_A-if00-port0");
  std::unique_ptr<win::PortWatch> watch = win::PortWatch::Open();
  ASSERT_NE(watch, nullptr);
  uint16_t port = 0;
  EXPECT_FALSE(
      WaitForNewUsbComPort(&port, CountingLister(), UsbPortWaitLimits{300, 1}, watch.get()));
  EXPECT_EQ(listings_, 1) << "only the baseline";
  EXPECT_EQ(capture.Text(), "Enumerate a COM port timeout! \n");
}

}  // namespace
}  // namespace ConsoleMode
