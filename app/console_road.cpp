#include "app/console_road.h"

#include <cstdio>

// Console mode joins the build with its own work; until then the road
// tells how the program is called and fails.
int RunConsoleMode(const std::string& command_line) {
  (void)command_line;
  std::fprintf(stderr, "usage: kestrin -i <configuration file> [options]\n");
  return -1;
}
