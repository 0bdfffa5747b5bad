#include "app/console_road.h"

#include "console/console_main.h"

int RunConsoleMode(const std::vector<std::string>& arguments) {
  return ConsoleModeMain(arguments);
}
