// The wait for a newly created USB COM port.

#include "console/usb_port_wait.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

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

}  // namespace
}  // namespace ConsoleMode
