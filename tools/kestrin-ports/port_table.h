#pragma once
// The listing kestrin-ports prints: one line per COM port, with its device
// node, by-id name, USB identity and state, in aligned columns.

#include <string>
#include <vector>

#include "platform/win/com_registry.h"

std::string PortTable(const std::vector<win::ComPortInfo>& ports);
