#pragma once
// A command line run through the shell as a user would type it.

#include <stdio.h>
#include <sys/wait.h>

#include <string>

// Runs `command` with its standard error joined to its output; its exit
// status (-1000 when it could not run or did not exit), and what it wrote
// in `output`.
inline int Shell(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1000;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}
