#include "app/console_road.h"

#include "console/console_main.h"

int RunConsoleMode(const std::string& command_line) { return ConsoleModeMain(command_line); }
