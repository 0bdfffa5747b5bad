#pragma once
// The console road of the entry: the program's arguments go to console
// mode, whose result is the exit code. No form is created on this road.

#include <string>
#include <vector>

int RunConsoleMode(const std::vector<std::string>& arguments);
