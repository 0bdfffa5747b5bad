#pragma once
// The port folder: $KESTRIN_PORT_DIR, default $XDG_RUNTIME_DIR/kestrin/ports
// (or /tmp/kestrin-<uid>/ports without XDG_RUNTIME_DIR). COM N is its entry
// "COMN", a symbolic link to a tty.

#include <cstdint>
#include <string>
#include <vector>

namespace win {

std::string PortFolder();
// The path of entry "COMN" (whether or not it exists).
std::string ComEntryPath(int com);
// COM numbers whose entries exist and point at a device, ascending.
std::vector<int> ListComPorts();
// Adds (replacing) or removes the entry for COM `com`; false on failure.
// Unpublishing also removes the port's I/O control answers.
bool PublishComPort(int com, const std::string& device_path);
bool UnpublishComPort(int com);

// What the device behind COM `com` answers to the I/O control `code`
// (DeviceIoControl in win_serial.h): the file "COMN.ioctl-XXXXXXXX" (the
// code in eight upper-case hex digits) beside the entry. Whoever publishes
// a port that stands for a special adapter (a USB-serial bridge) publishes
// its answers too; a port without an answer file has no such function.
std::string IoControlAnswerPath(int com, uint32_t code);
bool PublishIoControlAnswer(int com, uint32_t code, const std::string& answer);

}  // namespace win
