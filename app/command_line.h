#pragma once
// The process's command line as one text, the way the console entry takes
// it: the program path and every argument, joined by blanks, an argument
// with a blank, a tab or a double quotation mark written in double
// quotation marks (an inner quotation mark as \").

#include <string>

std::string JoinCommandLine(int argc, const char* const* argv);

// The text after the program path: empty exactly when the program got no
// argument at all (an argument of one blank is not empty).
std::string ArgumentsText(int argc, const char* const* argv);
