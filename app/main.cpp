// The kestrin program. No arguments start the window application; any
// argument (an empty one included) runs console mode with the arguments as
// they are given.

#include <string>
#include <vector>

#include "app/console_road.h"
#include "app/window_road.h"

int main(int argc, char** argv) {
  if (argc > 1) return RunConsoleMode(std::vector<std::string>(argv, argv + argc));
  return RunWindowApplication();
}
