#include "platform/win/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace win {
namespace {

// Runs `body` in a child process and returns its exit code, so that tests
// can rearrange the standard streams without touching the test runner's.
int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST(ParentProcess, IsTheProcessThatStartedUs) {
  pid_t parent = getpid();
  EXPECT_EQ(InChild([&] { return GetParentProcessId() == parent ? 0 : 1; }), 0);
}

TEST(ParentProcess, NoneOnlyWithoutAParent) {
  // The first process of a new pid namespace has no parent (0); its own
  // child has that init process, pid 1, as a parent, which counts.
  int result = InChild([] {
    if (unshare(CLONE_NEWPID) != 0) return 77;
    pid_t init = fork();
    if (init == 0) {
      if (GetParentProcessId() != 0) _exit(1);
      int inner = InChild([] { return GetParentProcessId() == 1 ? 0 : 2; });
      _exit(inner);
    }
    int status = 0;
    waitpid(init, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
  });
  if (result == 77) GTEST_SKIP() << "no permission for a pid namespace";
  EXPECT_EQ(result, 0);
}

TEST(ConsoleAttachment, DependsOnlyOnAWritableStandardOutput) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool attaches;
  } cases[] = {
      {"pipes, no standard input",
       [] {
         int p[2];
         if (pipe(p) == 0) dup2(p[1], 1);
         close(0);
       },
       true},
      {"a file, no terminal anywhere",
       [] {
         int f = open("/dev/null", O_WRONLY);
         dup2(f, 0);
         dup2(f, 1);
         dup2(f, 2);
       },
       true},
      {"standard output closed", [] { close(1); }, false},
      {"standard output read-only", [] { dup2(open("/dev/null", O_RDONLY), 1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int attached = InChild([&] {
      c.arrange();
      return AttachParentConsole() ? 1 : 0;
    });
    EXPECT_EQ(attached, c.attaches ? 1 : 0);
  }
}

TEST(ConsoleAttachment, ClosedStreamsAreNotReusedByLaterFiles) {
  int result = InChild([] {
    close(0);
    close(2);
    AttachParentConsole();
    int f = open("/dev/null", O_RDONLY);
    bool ok = f > 2 && fcntl(0, F_GETFD) != -1 && fcntl(2, F_GETFD) != -1;
    // The filled streams stay open across exec.
    ok = ok && (fcntl(0, F_GETFD) & FD_CLOEXEC) == 0 && (fcntl(2, F_GETFD) & FD_CLOEXEC) == 0;
    return ok ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace win
