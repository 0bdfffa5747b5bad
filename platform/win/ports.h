#pragma once
// The port folder: $KESTRIN_PORT_DIR, default $XDG_RUNTIME_DIR/kestrin/ports
// (or /tmp/kestrin-<uid>/ports without XDG_RUNTIME_DIR). Its entry "COMN",
// a symbolic link to a tty, is COM N; virtual phones publish themselves
// here. The machine's serial devices join them in com_registry.h.

#include <cstdint>
#include <string>
#include <vector>

namespace win {

std::string PortFolder();
// Makes the port folder when it is missing (the default one private to
// this user); false when it cannot be had.
bool EnsurePortFolder();
// The path of entry "COMN" (whether or not it exists).
std::string ComEntryPath(int com);
// COM numbers whose entries exist and point at a device, ascending.
std::vector<int> ListFolderComPorts();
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
// The largest answer file read.
constexpr uint64_t kMaxIoControlAnswerBytes = 64 * 1024;
bool PublishIoControlAnswer(int com, uint32_t code, const std::string& answer);

// The USB identity ("VID_xxxx&PID_yyyy") of the device behind COM `com`:
// the file "COMN.usbid" beside the entry, which whoever publishes a port
// that stands for a USB device writes. Empty when there is none.
std::string UsbIdPath(int com);
// The largest USB identity file read.
constexpr uint64_t kMaxUsbIdBytes = 4096;
// The identity a USB identity file at `path` holds: its first line without
// blanks around it. Empty when the file cannot be read.
std::string ReadUsbIdFile(const std::string& path);
std::string FolderUsbId(int com);
bool PublishUsbId(int com, const std::string& usb_id);

}  // namespace win
