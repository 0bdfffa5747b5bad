// TwinlexSwitchTool: the stand-in for the program that switches an external
// modem's COM ports while a run goes on. The main window starts it (without
// arguments) when a run in external-modem mode locks the window, and ends
// it when the run is over. It switches nothing: it waits until it is ended
// (SIGTERM, SIGINT or SIGHUP, or its parent ending) and exits with 0.

#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs(
        "Usage: TwinlexSwitchTool\n"
        "Started by kestrin for a run in external-modem mode; runs until it is ended.\n",
        help ? stdout : stderr);
    return help ? 0 : 2;
  }

  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGTERM);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGHUP);
  sigprocmask(SIG_BLOCK, &endings, nullptr);

  // A tool left behind by a program that went away ends with it.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) return 0;

  int received = 0;
  sigwait(&endings, &received);
  return 0;
}
