// kestrin-phone run as a user runs it: a process that serves a folder as
// COM N until it gets SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "phone_fixture.h"
#include "platform/win/com_registry.h"
#include "platform/win/ports.h"

namespace handset_test {
namespace {

class PhoneToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrin-tool-ports-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    ports_ = pattern;
    setenv("KESTRIN_PORT_DIR", ports_.c_str(), 1);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ != nullptr) fclose(out_);
    std::filesystem::remove_all(ports_);
  }
  // Starts the tool and waits for its ready line.
  std::string Start(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      const std::string tool = std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin-phone";
      argv.push_back(const_cast<char*>(tool.c_str()));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    return NextLine();
  }
  // The tool's next line of output ("" at its end).
  std::string NextLine() {
    char line[512] = {};
    if (fgets(line, sizeof line, out_) == nullptr) return "";
    return line;
  }
  int Terminate() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string ports_;
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

TEST_F(PhoneToolTest, ServesAFolderAsAComPortUntilTerminated) {
  const std::string dir = FreshFolder("tool-phone");
  EXPECT_EQ(Start({"--com", "12", dir}), "serving " + dir + " as COM 12\n");
  EXPECT_EQ(win::ListComPorts(), std::vector<int>{12});
  // The folder got the default profile; a download lands in its flash.
  EXPECT_TRUE(std::filesystem::exists(dir + "/handset.ini"));
  {
    std::unique_ptr<wire::Line> line;
    ASSERT_TRUE(wire::Line::OpenCom(12, FastLine(), &line).ok());
    wire::BootClient boot(*line);
    wire::DaClient da(*line);
    ASSERT_TRUE(boot.Sync(10).ok());
    const auto body = TestDaBody();
    ASSERT_TRUE(boot.SendDa(0x40000000, body.data(), body.size(), {}).ok());
    ASSERT_TRUE(boot.JumpDa(0x40000000).ok());
    const auto image = Pattern(200000, 21);
    ASSERT_TRUE(
        da.Write(0x10000, image.size(), wire::kWriteEraseFirst, 0, ReadFrom(image), {}).ok());
    std::vector<uint8_t> back;
    ASSERT_TRUE(da.Read(0x10000, image.size(), 0, WriteTo(&back), {}).ok());
    EXPECT_EQ(back, image);
  }
  EXPECT_EQ(Terminate(), 0);
  EXPECT_TRUE(win::ListComPorts().empty());
}

TEST_F(PhoneToolTest, UsbPhoneAppearsWhenPoweredAndAgainAfterAReset) {
  const std::string dir = FreshFolder("usb-phone");
  EXPECT_EQ(Start({"--com", "13", "--usb", "--power-on-delay", "50", dir}),
            "serving " + dir + " as COM 13\n");
  ASSERT_EQ(NextLine(), "COM 13 up\n");
  EXPECT_EQ(win::ListComPorts(), std::vector<int>{13});
  {
    std::unique_ptr<wire::Line> line;
    ASSERT_TRUE(wire::Line::OpenCom(13, FastLine(), &line).ok());
    wire::BootClient boot(*line);
    ASSERT_TRUE(boot.Sync(10).ok());
    const auto body = TestDaBody();
    ASSERT_TRUE(boot.SendDa(0x40000000, body.data(), body.size(), {}).ok());
    ASSERT_TRUE(boot.JumpDa(0x40000000).ok());
    ASSERT_TRUE(wire::DaClient(*line).Disconnect(true).ok());
  }
  EXPECT_EQ(NextLine(), "COM 13 down\n");
  EXPECT_EQ(NextLine(), "COM 13 up\n");
  EXPECT_EQ(Terminate(), 0);
  EXPECT_TRUE(win::ListComPorts().empty());
}

TEST_F(PhoneToolTest, AUsbPhoneTellsItsUsbIdentity) {
  const std::string dir = FreshFolder("usb-id");
  ASSERT_EQ(Start({"--com", "14", "--usb", "--usb-id", "VID_1A2B&PID_0003", dir}),
            "serving " + dir + " as COM 14\n");
  ASSERT_EQ(NextLine(), "COM 14 up\n");
  EXPECT_EQ(win::FolderUsbId(14), "VID_1A2B&PID_0003");
  const win::ComPortListing listing = win::ListComPortInfo();
  ASSERT_EQ(listing.ports.size(), 1u);
  EXPECT_EQ(listing.ports[0].usb_id, "VID_1A2B&PID_0003");
  EXPECT_EQ(Terminate(), 0);
  EXPECT_EQ(win::FolderUsbId(14), "") << "gone with the phone";

  EXPECT_EQ(Start({"--com", "14", "--usb", "--usb-id", "1A2B:0003", dir}), "");
  EXPECT_EQ(Terminate(), 2);
}

TEST_F(PhoneToolTest, RefusesBadArgumentsAndBadProfiles) {
  EXPECT_EQ(Start({"--com", "0", FreshFolder("a")}), "");
  EXPECT_EQ(Terminate(), 2);
  const std::string dir = FreshFolder("bad-profile");
  {
    std::FILE* f = std::fopen((dir + "/handset.ini").c_str(), "w");
    std::fputs("[storage]\nkind=FLOPPY\n", f);
    std::fclose(f);
  }
  EXPECT_EQ(Start({"--com", "3", dir}), "");
  EXPECT_EQ(Terminate(), 1);
  EXPECT_TRUE(win::ListComPorts().empty());
}

}  // namespace
}  // namespace handset_test
