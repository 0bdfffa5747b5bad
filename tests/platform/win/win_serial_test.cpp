#include "platform/win/win_serial.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "temp_folder.h"

namespace win {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

HANDLE OpenCom(const char* name) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// COM 6 of a private port folder, served by a pty.
class WinSerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KESTRIN_PORT_DIR", ports_.path().c_str(), 1);
    ASSERT_EQ(PseudoTerminal::Open(false, &pty_), SerialStatus::Ok);
    ASSERT_TRUE(PublishComPort(6, pty_->slave_path()));
    handle_ = OpenCom("\\\\.\\COM6");
    ASSERT_NE(handle_, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void TearDown() override {
    if (handle_ != INVALID_HANDLE_VALUE) {
      EXPECT_NE(CloseHandle(handle_), 0);
    }
  }
  void SetTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
    COMMTIMEOUTS t{interval, multiplier, constant, 1, 700};
    ASSERT_NE(SetCommTimeouts(handle_, &t), 0);
  }

  TempFolder ports_;
  std::unique_ptr<PseudoTerminal> pty_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

TEST(ComNames, OnlyPlainNumbersNamePorts) {
  struct Case {
    const char* name;
    int com;
  } cases[] = {{"\\\\.\\COM6", 6}, {"COM12", 12},      {"COM0", 0},           {"COM", 0},
               {"COM06", 0},       {"COM6x", 0},       {"COM 6", 0},          {"COM-1", 0},
               {"com6", 0},        {"\\\\.\\LPT1", 0}, {"COM99999999999", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ComNumberOfName(c.name), c.com) << (c.name ? c.name : "null");
  }
}

TEST_F(WinSerialTest, OpenFailuresSetTheLastError) {
  struct Case {
    const char* name;
    DWORD disposition;
    DWORD error;
  } cases[] = {{"\\\\.\\COM6", OPEN_EXISTING, ERROR_ACCESS_DENIED},  // already open
               {"\\\\.\\COM7", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
               {"\\\\.\\COM6x", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
               {"\\\\.\\COM6", 2 /* CREATE_ALWAYS */, ERROR_INVALID_PARAMETER}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    HANDLE h =
        CreateFileA(c.name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(CloseHandle(INVALID_HANDLE_VALUE), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(CloseHandle(nullptr), 0);
  EXPECT_EQ(ComNumberOf(handle_), 6);
  ASSERT_NE(SerialPortOf(handle_), nullptr);
}

TEST_F(WinSerialTest, WorkerOpenSequence) {
  ASSERT_NE(SetupComm(handle_, 8192, 8192), 0);
  ASSERT_NE(PurgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR), 0);
  COMMTIMEOUTS t{0, 1, 700, 1, 700};
  ASSERT_NE(SetCommTimeouts(handle_, &t), 0);
  COMMTIMEOUTS back{};
  ASSERT_NE(GetCommTimeouts(handle_, &back), 0);
  EXPECT_EQ(std::memcmp(&t, &back, sizeof t), 0);
  char text[32];
  std::snprintf(text, sizeof text, "%d,n,8,1", 115200);
  DCB dcb;
  ASSERT_NE(BuildCommDCBA(text, &dcb), 0);
  ASSERT_NE(SetCommState(handle_, &dcb), 0);
  DCB state;
  ASSERT_NE(GetCommState(handle_, &state), 0);
  EXPECT_EQ(state.BaudRate, 115200u);
  EXPECT_NE(CancelIo(handle_), 0);
}

TEST(CommDefinitions, Parse) {
  struct Case {
    const char* text;
    bool ok;
    DWORD baud;
  } cases[] = {{"115200,n,8,1", true, 115200},
               {"921600,N,8,1", true, 921600},
               {"9600", true, 9600},
               {"baud=57600 parity=N data=8 stop=1", true, 57600},
               {"115200,e,8,1", false, 0},
               {"115200,n,7,1", false, 0},
               {"115200,n,8,2", false, 0},
               {"fast,n,8,1", false, 0},
               {"", false, 0},
               {"115200,n,8,1,x", false, 0},
               {"-9600,n,8,1", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DCB dcb;
    EXPECT_EQ(BuildCommDCBA(c.text, &dcb) != 0, c.ok);
    if (c.ok) {
      EXPECT_EQ(dcb.BaudRate, c.baud);
    } else {
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
  }
}

TEST_F(WinSerialTest, SetCommStateRefusesAnOddRate) {
  DCB dcb;
  dcb.BaudRate = 123456;
  EXPECT_EQ(SetCommState(handle_, &dcb), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WinSerialTest, ReadTimeOutEndsTheReadSuccessfullyWithWhatCame) {
  SetTimeouts(0, 1, 200);
  ASSERT_EQ(pty_->master().Write("abc", 3, milliseconds(1000)), SerialStatus::Ok);
  char buf[10];
  DWORD read = 99;
  auto start = Clock::now();
  EXPECT_NE(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  auto took = Clock::now() - start;
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buf, 3), "abc");
  EXPECT_GE(took, milliseconds(210));  // 1 ms x 10 bytes + 200 ms
  EXPECT_LT(took, milliseconds(5000));
}

TEST_F(WinSerialTest, FullReadReturnsAtOnce) {
  SetTimeouts(0, 1, 60000);
  ASSERT_EQ(pty_->master().Write("0123456789", 10, milliseconds(1000)), SerialStatus::Ok);
  char buf[10];
  DWORD read = 0;
  auto start = Clock::now();
  EXPECT_NE(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  EXPECT_EQ(read, 10u);
  EXPECT_LT(Clock::now() - start, milliseconds(30000));
}

TEST_F(WinSerialTest, IntervalTimeOutEndsAReadThatPauses) {
  SetTimeouts(50, 0, 60000);
  ASSERT_EQ(pty_->master().Write("xy", 2, milliseconds(1000)), SerialStatus::Ok);
  char buf[10];
  DWORD read = 0;
  auto start = Clock::now();
  EXPECT_NE(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  EXPECT_EQ(read, 2u);
  EXPECT_LT(Clock::now() - start, milliseconds(30000));
}

TEST_F(WinSerialTest, ImmediateReadTakesWhatIsThere) {
  SetTimeouts(MAXDWORD, 0, 0);
  char buf[10];
  DWORD read = 99;
  EXPECT_NE(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  EXPECT_EQ(read, 0u);
  SetTimeouts(MAXDWORD, MAXDWORD, 100);
  ASSERT_EQ(pty_->master().Write("q", 1, milliseconds(1000)), SerialStatus::Ok);
  EXPECT_NE(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  EXPECT_EQ(read, 1u);
}

TEST_F(WinSerialTest, VanishedDeviceFailsTheRead) {
  SetTimeouts(0, 1, 60000);
  pty_->ReleaseMaster().reset();
  char buf[4];
  DWORD read = 0;
  EXPECT_EQ(ReadFile(handle_, buf, sizeof buf, &read, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(WriteFile(handle_, "x", 1, &read, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(WinSerialTest, WritesGoOutAndTimeOutWithACount) {
  DWORD written = 0;
  ASSERT_NE(WriteFile(handle_, "hello", 5, &written, nullptr), 0);
  EXPECT_EQ(written, 5u);
  char buf[5];
  ASSERT_EQ(pty_->master().ReadExact(buf, 5, milliseconds(1000)), SerialStatus::Ok);
  EXPECT_EQ(std::string(buf, 5), "hello");

  COMMTIMEOUTS t{0, 0, 0, 0, 100};
  ASSERT_NE(SetCommTimeouts(handle_, &t), 0);
  std::vector<char> big(8 << 20, 'x');
  ASSERT_NE(WriteFile(handle_, big.data(), static_cast<DWORD>(big.size()), &written, nullptr), 0);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, big.size());
}

TEST_F(WinSerialTest, ModemLinesOfAPtyAreNotSupported) {
  EXPECT_EQ(EscapeCommFunction(handle_, SETDTR), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(EscapeCommFunction(handle_, 99), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WinSerialTest, IoControlAnswersComeFromThePortsPublisher) {
  const DWORD code = 0x001B40FC;
  std::vector<unsigned char> out(2584, 0xEE);
  DWORD returned = 1;
  EXPECT_EQ(DeviceIoControl(handle_, code, out.data(), 2584, out.data(), 2584, &returned, nullptr),
            0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
  EXPECT_EQ(returned, 0u);

  std::string answer(2584, '\0');
  const uint32_t words[2] = {0x01020304, 0x16C95008};
  std::memcpy(&answer[2576], words, sizeof words);
  ASSERT_TRUE(PublishIoControlAnswer(6, code, answer));
  ASSERT_NE(DeviceIoControl(handle_, code, out.data(), 2584, out.data(), 2584, &returned, nullptr),
            0);
  EXPECT_EQ(returned, 2584u);
  uint32_t got[2];
  std::memcpy(got, &out[2576], sizeof got);
  EXPECT_EQ(got[0], 0x01020304u);
  EXPECT_EQ(got[1], 0x16C95008u);

  EXPECT_EQ(DeviceIoControl(handle_, code, nullptr, 0, out.data(), 100, &returned, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(returned, 100u);

  // Unpublishing the port takes its answers with it.
  ASSERT_TRUE(UnpublishComPort(6));
  ASSERT_TRUE(PublishComPort(6, pty_->slave_path()));
  EXPECT_EQ(DeviceIoControl(handle_, code, nullptr, 0, out.data(), 2584, &returned, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
}

}  // namespace
}  // namespace win
