#pragma once
// Console mode from start to exit code. The program's entry calls it with
// the program's arguments as the system hands them over (the program's
// path first) whenever there are any, and returns its result as the exit
// code:
//    0  every command succeeded (also: -h)
//   -1  an option outside the option string, one without its argument, or
//       a word that is neither an option nor an option's argument
//    1  the process has no parent
//    2  standard output cannot be written (at the start, or lost during a
//       run whose commands all succeeded)
//    3  a command failed (after its own message), or SIGINT or SIGTERM
//       stopped the run (after "Stopped by SIGINT.")
//    4  the command line lacks -i, or the configuration is refused; the
//       text follows "[Error] "

#include <string>
#include <vector>

int ConsoleModeMain(const std::vector<std::string>& arguments);
