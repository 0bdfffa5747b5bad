#include "platform/win/ports.h"
#include "platform/win/com_registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/pty.h"
#include "platform/win/runtime_folder.h"
#include "temp_folder.h"

namespace win {
namespace {

TEST(PortFolder, ComesFromTheEnvironment) {
  struct Case {
    const char* port_dir;
    const char* runtime_dir;
    std::string expected;
  } cases[] = {
      {"/srv/ports", "/run/user/7", "/srv/ports"},
      {nullptr, "/run/user/7", "/run/user/7/kestrin/ports"},
      {"", "/run/user/7", "/run/user/7/kestrin/ports"},
      {nullptr, nullptr, "/tmp/kestrin-" + std::to_string(getuid()) + "/ports"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.port_dir)
      setenv("KESTRIN_PORT_DIR", c.port_dir, 1);
    else
      unsetenv("KESTRIN_PORT_DIR");
    if (c.runtime_dir)
      setenv("XDG_RUNTIME_DIR", c.runtime_dir, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PortFolder(), c.expected);
    EXPECT_EQ(ComEntryPath(12), c.expected + "/COM12");
  }
}

class PortListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KESTRIN_PORT_DIR", folder_.path().c_str(), 1);
    for (auto& pty : ptys_) ASSERT_EQ(PseudoTerminal::Open(false, &pty), SerialStatus::Ok);
  }
  TempFolder folder_;
  std::unique_ptr<PseudoTerminal> ptys_[2];
};

TEST_F(PortListTest, ListsOnlyComEntriesThatReachADevice) {
  EXPECT_TRUE(ListComPorts().empty());
  ASSERT_TRUE(PublishComPort(10, ptys_[0]->slave_path()));
  ASSERT_TRUE(PublishComPort(2, ptys_[1]->slave_path()));
  ASSERT_TRUE(PublishComPort(1, ptys_[1]->slave_path()));
  ASSERT_TRUE(PublishComPort(3, folder_ / "nowhere"));  // dangling
  std::ofstream(folder_ / "COM7") << "a plain file";
  for (const char* name : {"COM04", "COM", "COMx", "com6", "COM8x", "COM99999999999"}) {
    ASSERT_EQ(symlink(ptys_[0]->slave_path().c_str(), (folder_ / name).c_str()), 0) << name;
  }
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 2, 10}));
}

TEST_F(PortListTest, PublishReplacesAndUnpublishRemoves) {
  ASSERT_TRUE(PublishComPort(4, ptys_[0]->slave_path()));
  ASSERT_TRUE(PublishComPort(4, ptys_[1]->slave_path()));
  char target[256] = {};
  ASSERT_GT(readlink(ComEntryPath(4).c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), ptys_[1]->slave_path());
  EXPECT_EQ(ListComPorts(), (std::vector<int>{4}));

  EXPECT_TRUE(UnpublishComPort(4));
  EXPECT_TRUE(ListComPorts().empty());
  EXPECT_TRUE(UnpublishComPort(4));  // already gone: nothing to do
  EXPECT_FALSE(PublishComPort(0, ptys_[0]->slave_path()));
  EXPECT_FALSE(PublishComPort(5, ""));
}

TEST_F(PortListTest, AUsbIdentityIsTheFirstLineWithoutBlanks) {
  struct Case {
    std::string bytes;
    std::string id;
  } cases[] = {
      {"VID_1A2B&PID_0003\n", "VID_1A2B&PID_0003"},
      {"VID_1A2B&PID_0003", "VID_1A2B&PID_0003"},
      {"VID_1A2B&PID_0003 \r\nsecond line\n", "VID_1A2B&PID_0003"},
      {" \tVID_1A2B&PID_0003\t\n", "VID_1A2B&PID_0003"},
      {"\nVID_1A2B&PID_0003\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(UsbIdPath(5), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(ReadUsbIdFile(UsbIdPath(5)), c.id);
    EXPECT_EQ(FolderUsbId(5), c.id);
  }
  EXPECT_EQ(FolderUsbId(6), "");  // no file
  ASSERT_EQ(mkdir(UsbIdPath(7).c_str(), 0700), 0);
  EXPECT_EQ(FolderUsbId(7), "");  // no regular file
}

TEST_F(PortListTest, DefaultFolderIsCreatedPrivate) {
  unsetenv("KESTRIN_PORT_DIR");
  setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
  ASSERT_TRUE(PublishComPort(3, ptys_[0]->slave_path()));
  struct stat st;
  ASSERT_EQ(stat((folder_ / "kestrin/ports").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(ListComPorts(), (std::vector<int>{3}));
}

TEST(PrivateFolder, RefusesFoldersOthersControl) {
  TempFolder base;
  EXPECT_TRUE(EnsurePrivateFolder(base / "a/b/c"));
  EXPECT_TRUE(EnsurePrivateFolder(base / "a/b/c"));  // again: still fine

  ASSERT_EQ(mkdir((base / "open").c_str(), 0700), 0);
  ASSERT_EQ(chmod((base / "open").c_str(), 0777), 0);
  EXPECT_FALSE(EnsurePrivateFolder(base / "open"));

  ASSERT_EQ(symlink((base / "a").c_str(), (base / "link").c_str()), 0);
  EXPECT_FALSE(EnsurePrivateFolder(base / "link"));

  std::ofstream(base / "file") << "x";
  EXPECT_FALSE(EnsurePrivateFolder(base / "file"));
  EXPECT_FALSE(EnsurePrivateFolder(""));
}

}  // namespace
}  // namespace win
