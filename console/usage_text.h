#pragma once
// The usage text that -h and a bad option write: the options, then the
// folders the program keeps its files in on this machine.

#include <string>

namespace ConsoleMode {

// `program` is the program as it was called (the command line's first word).
std::string UsageText(const std::string& program);

}  // namespace ConsoleMode
