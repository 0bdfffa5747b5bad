#include "platform/win/copydata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "temp_folder.h"

namespace win {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class CopyDataTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1); }
  TempFolder runtime_{SocketTempRoot(), "kestrin-rt"};
};

TEST_F(CopyDataTest, NoReceiverMeansNoWindow) {
  EXPECT_EQ(FindWindowByTitle("Stelbo"), nullptr);
  EXPECT_EQ(SendCopyDataToWindow("Stelbo", 1000, 100, "x", 1, milliseconds(100)),
            CopyDataResult::NoWindow);
}

TEST_F(CopyDataTest, OneCallSendReachesTheReceiver) {
  auto receiver = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(SendCopyDataToWindow("Stelbo", 1000, 100, "rec", 3, milliseconds(100)),
            CopyDataResult::Sent);
  CopyDataMessage m;
  ASSERT_TRUE(receiver->Receive(&m, milliseconds(5000)));
  EXPECT_EQ(std::string(m.bytes.begin(), m.bytes.end()), "rec");
}

TEST_F(CopyDataTest, MessageArrivesWhole) {
  std::string error;
  auto receiver = CopyDataReceiver::Bind("Stelbo", &error);
  ASSERT_NE(receiver, nullptr) << error;
  EXPECT_EQ(receiver->path(), runtime_.path() + "/kestrin/windows/Stelbo");

  auto window = FindWindowByTitle("Stelbo");
  ASSERT_NE(window, nullptr);
  std::vector<unsigned char> record(472);
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<unsigned char>(i * 31);
  ASSERT_TRUE(SendCopyData(*window, 1000, 100, record.data(), record.size(), milliseconds(100)));
  ASSERT_TRUE(SendCopyData(*window, 7, 8, nullptr, 0, milliseconds(100)));

  CopyDataMessage m;
  ASSERT_TRUE(receiver->Receive(&m, milliseconds(5000)));
  EXPECT_EQ(m.identifier, 100u);
  EXPECT_EQ(m.wparam, 1000u);
  EXPECT_EQ(m.bytes, record);
  ASSERT_TRUE(receiver->Receive(&m, milliseconds(5000)));
  EXPECT_EQ(m.identifier, 8u);
  EXPECT_EQ(m.wparam, 7u);
  EXPECT_TRUE(m.bytes.empty());
  EXPECT_FALSE(receiver->Receive(&m, milliseconds(20)));
}

TEST_F(CopyDataTest, UnbindingRemovesTheWindow) {
  auto receiver = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  auto window = FindWindowByTitle("Stelbo");
  ASSERT_NE(window, nullptr);
  std::string path = receiver->path();
  receiver.reset();
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  EXPECT_EQ(FindWindowByTitle("Stelbo"), nullptr);
  // A handle found before fails to send, it does not hang or crash.
  EXPECT_FALSE(SendCopyData(*window, 1, 2, "x", 1, milliseconds(100)));
}

TEST_F(CopyDataTest, SocketLeftByAGoneReceiverIsNoWindowAndIsReplaced) {
  auto first = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(first, nullptr);
  std::string path = first->path();
  // Bind a plain socket of our own there and close it without unlinking,
  // as a receiver that crashed would leave it.
  first.reset();
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
  ASSERT_EQ(access(path.c_str(), F_OK), 0);

  EXPECT_EQ(FindWindowByTitle("Stelbo"), nullptr);
  auto second = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(FindWindowByTitle("Stelbo"), nullptr);
}

TEST_F(CopyDataTest, ATitleHasOneReceiver) {
  auto first = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(first, nullptr);
  std::string error;
  EXPECT_EQ(CopyDataReceiver::Bind("Stelbo", &error), nullptr);
  EXPECT_NE(error.find("already"), std::string::npos) << error;
  EXPECT_NE(FindWindowByTitle("Stelbo"), nullptr);  // the first still works
}

TEST_F(CopyDataTest, TitlesCannotLeaveTheWindowFolder) {
  struct Case {
    std::string title;
    bool valid;
  } cases[] = {{"Stelbo", true},
               {"Report window 2", true},
               {"a..b", true},
               {"", false},
               {".", false},
               {"..", false},
               {"../Stelbo", false},
               {"a/b", false},
               {"/tmp/x", false},
               {std::string("a\0b", 3), false},
               {std::string(200, 'x'), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(IsValidWindowTitle(c.title), c.valid);
    auto receiver = CopyDataReceiver::Bind(c.title);
    EXPECT_EQ(receiver != nullptr, c.valid);
    if (!c.valid) {
      EXPECT_EQ(FindWindowByTitle(c.title), nullptr);
    }
  }
  // Nothing was made outside the window folder.
  EXPECT_NE(access((runtime_.path() + "/kestrin/Stelbo").c_str(), F_OK), 0);
}

TEST_F(CopyDataTest, WindowFolderIsPrivate) {
  auto receiver = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  struct stat st;
  ASSERT_EQ(stat(WindowFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(CopyDataTest, MalformedDatagramsAreDropped) {
  auto receiver = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  receiver->path().copy(addr.sun_path, sizeof addr.sun_path - 1);
  for (const std::string& junk : {std::string("short"), std::string(64, 'z'), std::string()}) {
    ASSERT_EQ(
        sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr),
        static_cast<ssize_t>(junk.size()));
  }
  close(fd);
  auto window = FindWindowByTitle("Stelbo");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SendCopyData(*window, 1, 2, "ok", 2, milliseconds(100)));
  CopyDataMessage m;
  ASSERT_TRUE(receiver->Receive(&m, milliseconds(5000)));
  EXPECT_EQ(std::string(m.bytes.begin(), m.bytes.end()), "ok");
}

TEST_F(CopyDataTest, SendGivesUpWhenTheReceiverDoesNotRead) {
  auto receiver = CopyDataReceiver::Bind("Stelbo");
  ASSERT_NE(receiver, nullptr);
  auto window = FindWindowByTitle("Stelbo");
  ASSERT_NE(window, nullptr);
  std::vector<unsigned char> block(4096);
  int sent = 0;
  while (SendCopyData(*window, 0, 0, block.data(), block.size(), milliseconds(0))) {
    ASSERT_LT(++sent, 100000);
  }
  auto start = Clock::now();
  EXPECT_FALSE(SendCopyData(*window, 0, 0, block.data(), block.size(), milliseconds(100)));
  auto took = Clock::now() - start;
  EXPECT_GE(took, milliseconds(100));
  EXPECT_LT(took, milliseconds(5000));
  EXPECT_FALSE(SendCopyData(*window, 0, 0, block.data(), kMaxCopyDataBytes + 1, milliseconds(0)));
}

}  // namespace
}  // namespace win
