#pragma once
// The end of a console failure line whose port would not open: ". " and
// what to do about it (the device, the group that may use it, the program
// that holds it). Empty for any other status, or when the port opens now.

#include <string>

namespace ConsoleMode {

std::string KolmPortAdvice(int status, int com);
std::string ZeltoPortAdvice(int status, int com);

}  // namespace ConsoleMode
