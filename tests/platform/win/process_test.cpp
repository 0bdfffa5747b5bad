#include "platform/win/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/paths.h"
#include "temp_folder.h"

namespace win {
namespace {

using std::chrono::milliseconds;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0); }

  // Reads what the child writes to the fifo, up to its "end" line. Opening
  // for reading waits until the child has opened it for writing.
  std::vector<std::string> ChildReport() { return ChildReport(fifo_); }
  std::vector<std::string> ChildReport(const std::string& fifo) {
    std::ifstream in(fifo);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line) && line != "end";) lines.push_back(line);
    return lines;
  }

  TempFolder folder_;
  std::string fifo_ = folder_ / "report";
  const std::string child_ = CHILD_PROGRAM;
};

TEST_F(ProcessTest, ArgumentsArriveUnchangedWithoutAShell) {
  const std::vector<std::string> args = {"-b", "two words", "", "$(id) `x` ; | > *", "\"q\""};
  std::vector<std::string> all = {"report", fifo_};
  all.insert(all.end(), args.begin(), args.end());
  std::string error;
  auto child = ChildProcess::Start(child_, all, &error);
  ASSERT_NE(child, nullptr) << error;
  EXPECT_GT(child->pid(), 0);
  auto lines = ChildReport();
  std::vector<std::string> expected;
  for (const auto& a : args) expected.push_back("arg[" + a + "]");
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  EXPECT_TRUE(child->IsRunning());
}

TEST_F(ProcessTest, ChildInheritsNoDescriptorAndNoInput) {
  int leak = open("/dev/null", O_RDONLY);  // inheritable on purpose
  ASSERT_GE(leak, 3);
  auto child = ChildProcess::Start(child_, {"report", fifo_});
  ASSERT_NE(child, nullptr);
  auto lines = ChildReport();
  close(leak);
  for (const auto& line : lines) EXPECT_EQ(line.find(" open"), std::string::npos) << line;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "stdin not a tty"), lines.end());
}

TEST_F(ProcessTest, TerminateEndsAndReapsOnlyThatChild) {
  auto first = ChildProcess::Start(child_, {"report", fifo_});
  ASSERT_NE(first, nullptr);
  ChildReport();
  std::string fifo2 = folder_ / "report2";
  ASSERT_EQ(mkfifo(fifo2.c_str(), 0600), 0);
  auto second = ChildProcess::Start(child_, {"report", fifo2});
  ASSERT_NE(second, nullptr);
  ChildReport(fifo2);

  EXPECT_TRUE(first->Terminate());
  EXPECT_FALSE(first->IsRunning());
  ASSERT_TRUE(WIFSIGNALED(first->exit_status()));
  EXPECT_EQ(WTERMSIG(first->exit_status()), SIGTERM);
  // Reaped: no zombie is left under that pid.
  EXPECT_EQ(waitpid(first->pid(), nullptr, WNOHANG), -1);
  EXPECT_FALSE(first->Terminate());  // already ended

  EXPECT_TRUE(second->IsRunning());
  EXPECT_EQ(kill(second->pid(), 0), 0);
}

TEST_F(ProcessTest, ChildThatIgnoresTheRequestIsKilled) {
  auto child = ChildProcess::Start(child_, {"stubborn", fifo_});
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(ChildReport(), std::vector<std::string>{"ready"});
  EXPECT_TRUE(child->Terminate(milliseconds(100)));
  ASSERT_TRUE(WIFSIGNALED(child->exit_status()));
  EXPECT_EQ(WTERMSIG(child->exit_status()), SIGKILL);
}

TEST_F(ProcessTest, ChildThatExitsOnItsOwn) {
  auto child = ChildProcess::Start(child_, {"exit", "7"});
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->WaitForExit(milliseconds(30000)));
  EXPECT_FALSE(child->IsRunning());
  ASSERT_TRUE(WIFEXITED(child->exit_status()));
  EXPECT_EQ(WEXITSTATUS(child->exit_status()), 7);
  EXPECT_FALSE(child->Terminate());
}

TEST_F(ProcessTest, DestroyingTheObjectEndsTheChild) {
  pid_t pid;
  {
    auto child = ChildProcess::Start(child_, {"report", fifo_});
    ASSERT_NE(child, nullptr);
    ChildReport();
    pid = child->pid();
  }
  EXPECT_EQ(kill(pid, 0), -1);
}

TEST_F(ProcessTest, ProgramsThatCannotStart) {
  struct Case {
    std::string program;
    std::string error_part;
  } cases[] = {{"child", "not a full program path"},
               {"", "not a full program path"},
               {folder_ / "missing", "missing"},
               {folder_.path(), folder_.path()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    std::string error;
    EXPECT_EQ(ChildProcess::Start(c.program, {}, &error), nullptr);
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
}

TEST(SiblingProgramPath, LiesBesideTheExecutable) {
  EXPECT_EQ(SiblingProgramPath("TwinlexSwitchTool.exe"), InstallFolder() + "/TwinlexSwitchTool");
  EXPECT_EQ(SiblingProgramPath("kestrin-phone"), InstallFolder() + "/kestrin-phone");
  EXPECT_EQ(SiblingProgramPath(".exe"), InstallFolder() + "/.exe");
}

}  // namespace
}  // namespace win
