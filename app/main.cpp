// The kestrin program. An empty command line starts the window
// application; anything else runs console mode with the whole command line.

#include "app/command_line.h"
#include "app/console_road.h"
#include "app/window_road.h"

int main(int argc, char** argv) {
  if (!ArgumentsText(argc, argv).empty()) {
    return RunConsoleMode(JoinCommandLine(argc, argv));
  }
  return RunWindowApplication();
}
