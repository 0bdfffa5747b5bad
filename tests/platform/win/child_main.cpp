// A program for the process tests. Usage:
//   child report FIFO [ARGS...]   write the arguments, one per line, then
//                                 "fd N open|closed" for N = 3..9, then
//                                 "end", to FIFO; then wait for a signal
//   child stubborn FIFO           ignore SIGTERM, write "ready", wait
//   child exit CODE               exit with CODE at once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  std::string mode = argv[1];
  if (mode == "exit") return std::atoi(argv[2]);
  if (mode == "stubborn") signal(SIGTERM, SIG_IGN);
  FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) return 101;
  if (mode == "report") {
    for (int i = 3; i < argc; ++i) std::fprintf(out, "arg[%s]\n", argv[i]);
    for (int fd = 3; fd < 10; ++fd) {
      if (fd == fileno(out)) continue;
      std::fprintf(out, "fd %d %s\n", fd, fcntl(fd, F_GETFD) == -1 ? "closed" : "open");
    }
    std::fprintf(out, "stdin %s\n", isatty(0) ? "tty" : "not a tty");
    std::fprintf(out, "end\n");
  } else {
    std::fprintf(out, "ready\nend\n");
  }
  std::fflush(out);
  for (;;) pause();
}
