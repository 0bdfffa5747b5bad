#pragma once
// Console mode from start to exit code. The program's entry calls it with
// the whole process command line (the program's path first) whenever the
// command line carries arguments, and returns its result as the exit code:
//    0  every command succeeded (also: -h)
//   -1  an option outside the option string, or one without its argument
//    1  the process has no parent
//    2  standard output cannot be written
//    3  a command failed (after its own message)
//    4  the command line lacks -i, or the configuration is refused; the
//       text follows "[Error] "

#include <string>

int ConsoleModeMain(const std::string& commandLine);
