#include "platform/win/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/paths.h"

extern char** environ;

namespace win {

namespace {

int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

std::string SiblingProgramPath(const std::string& name) {
  std::string program = name;
  const std::string exe = ".exe";
  if (program.size() > exe.size() &&
      program.compare(program.size() - exe.size(), exe.size(), exe) == 0) {
    program.erase(program.size() - exe.size());
  }
  return InstallFolder() + "/" + program;
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  std::string* error) {
  if (program.empty() || program[0] != '/') {
    if (error != nullptr) *error = "not a full program path: \"" + program + "\"";
    return nullptr;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The child starts with default signal handling, whatever this process set.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    if (error != nullptr) *error = "cannot start \"" + program + "\": " + std::strerror(rc);
    return nullptr;
  }
  int pidfd = OpenProcessDescriptor(pid);
  if (pidfd >= 0) fcntl(pidfd, F_SETFD, FD_CLOEXEC);
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pidfd));
}

ChildProcess::~ChildProcess() {
  if (!reaped_) Terminate();
  if (pidfd_ >= 0) close(pidfd_);
}

bool ChildProcess::Reap(bool block) {
  if (reaped_) return true;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r == pid_) {
      reaped_ = true;
      status_ = status;
      return true;
    }
    if (r == 0) return false;
    if (errno == EINTR) continue;
    // ECHILD: someone else reaped it (SIGCHLD ignored); it is gone either way.
    reaped_ = true;
    return true;
  }
}

bool ChildProcess::IsRunning() {
  return !Reap(false);
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (Reap(false)) return true;
  if (pidfd_ >= 0) {
    // The process descriptor becomes readable when the child exits.
    pollfd p{pidfd_, POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      int n = poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (n > 0) return Reap(true);
      if (n == 0) return Reap(false);
      if (errno != EINTR) break;
    }
  }
  // Without process descriptors: look again at short intervals.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Reap(false)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return Reap(false);
}

bool ChildProcess::Terminate(std::chrono::milliseconds grace) {
  if (Reap(false)) return false;
  // Not reaped yet, so the pid still names our child: it cannot have been
  // reused by another process.
  kill(pid_, SIGTERM);
  if (WaitForExit(grace)) return true;
  kill(pid_, SIGKILL);
  Reap(true);
  return true;
}

}  // namespace win
