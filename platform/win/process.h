#pragma once
// Sibling programs: started by full path (no shell, no search of PATH),
// arguments as a list, the child's pid kept so that exactly that process,
// and no other, is ended and reaped.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace win {

// The path of a program installed beside the running executable. A
// Windows program name's ".exe" is dropped: "TwinlexSwitchTool.exe" is
// InstallFolder() + "/TwinlexSwitchTool".
std::string SiblingProgramPath(const std::string& name);

class ChildProcess {
 public:
  // Starts `program` (a full path) with `args` (without the program itself,
  // which becomes argv[0]). The child gets /dev/null as standard input,
  // shares standard output and error, and inherits no other descriptor.
  // Null with `*error` set when it cannot be started.
  static std::unique_ptr<ChildProcess> Start(const std::string& program,
                                             const std::vector<std::string>& args,
                                             std::string* error = nullptr);

  // Ends the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // False once the child has exited (it is reaped then).
  bool IsRunning();
  // Asks the child to end (SIGTERM), kills it when it has not ended within
  // `grace`, and reaps it. True when it ran and was ended; false when it
  // had already exited.
  bool Terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  // Waits at most `timeout` for the child to exit on its own; true when it has.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // The exit status (as from waitpid) once reaped; -1 before.
  int exit_status() const { return status_; }

 private:
  ChildProcess(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
  bool Reap(bool block);
  pid_t pid_;
  int pidfd_;  // -1 where the kernel has no process descriptors
  bool reaped_ = false;
  int status_ = -1;
};

}  // namespace win
