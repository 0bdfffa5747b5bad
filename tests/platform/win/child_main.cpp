// A program for the process tests. Usage:
//   child report FIFO [ARGS...]   write the arguments, one per line, then
//                                 "fd N open" for every other descriptor, then
//                                 "end", to FIFO; then wait for a signal
//   child stubborn FIFO           ignore SIGTERM, write "ready", wait
//   child exit CODE               exit with CODE at once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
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
    // Every descriptor beyond the standard three, but for the report's own.
    if (DIR* dir = opendir("/proc/self/fd")) {
      while (dirent* e = readdir(dir)) {
        int fd = std::atoi(e->d_name);
        if (e->d_name[0] == '.' || fd <= 2 || fd == fileno(out) || fd == dirfd(dir)) continue;
        std::fprintf(out, "fd %d open\n", fd);
      }
      closedir(dir);
    }
    std::fprintf(out, "stdin %s\n", isatty(0) ? "tty" : "not a tty");
    std::fprintf(out, "end\n");
  } else {
    std::fprintf(out, "ready\nend\n");
  }
  std::fflush(out);
  for (;;) pause();
}
