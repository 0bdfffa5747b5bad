#pragma once
// The port folder: $KESTRIN_PORT_DIR, default $XDG_RUNTIME_DIR/kestrin/ports
// (or /tmp/kestrin-<uid>/ports without XDG_RUNTIME_DIR). COM N is its entry
// "COMN", a symbolic link to a tty.

#include <string>
#include <vector>

namespace win {

std::string PortFolder();
// The path of entry "COMN" (whether or not it exists).
std::string ComEntryPath(int com);
// COM numbers whose entries exist and point at a device, ascending.
std::vector<int> ListComPorts();
// Adds (replacing) or removes the entry for COM `com`; false on failure.
bool PublishComPort(int com, const std::string& device_path);
bool UnpublishComPort(int com);

}  // namespace win
