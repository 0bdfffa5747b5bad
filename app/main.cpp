// The kestrin program. An empty command line starts the window
// application; anything else (a single blank included) runs console mode
// with the process's whole command line.

#include "app/console_road.h"
#include "app/window_road.h"
#include "platform/win/console.h"

int main(int argc, char** argv) {
  if (argc > 1) return RunConsoleMode(win::CommandLineOf(argc, argv));
  return RunWindowApplication();
}
