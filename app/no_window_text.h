#pragma once
// What window mode says when it cannot show its window: why, and that
// console mode (-i) works without one.

#include <string>

// "kestrin: " + `why` + ".", then the console-mode line.
std::string NoWindowText(const std::string& why);
