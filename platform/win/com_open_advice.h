#pragma once
// What to tell a user whose COM port would not open: the device, why, and
// what to do about it (the group that may use serial devices, the program
// that holds the port). The port is opened again the way the tool opens
// it, to find out.

#include <string>

namespace win {

// One or two sentences about COM `com`; empty when it opens now.
std::string ComOpenAdvice(int com);

// "name, pid N" of a process that holds the tty `node` open (the first one
// found), or empty when none can be seen.
std::string PortHolder(const std::string& node);

}  // namespace win
