#pragma once
// The console road of the entry: the whole command line goes to console
// mode, whose result is the exit code. No form is created on this road.

#include <string>

int RunConsoleMode(const std::string& command_line);
