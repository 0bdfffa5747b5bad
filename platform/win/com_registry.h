#pragma once
// Every COM port of this user: the entries of the port folder (ports.h:
// virtual phones, links a user made) and the serial devices of the
// machine (serial_devices.h), numbered by the device map (port_map.h).
// A folder entry wins over a device that the map gives the same number:
// the device keeps its number but cannot be reached under it while the
// entry is there.

#include <string>
#include <vector>

namespace win {

enum class ComPortOrigin { Folder, Device };

struct ComPortInfo {
  int com = 0;
  ComPortOrigin origin = ComPortOrigin::Folder;
  std::string node;    // the tty behind the port (for an absent device, where it last was)
  std::string device;  // the map's name of a device (by-id name or node); empty for a folder entry
  std::string usb_id;  // "VID_xxxx&PID_yyyy", empty when it has none
  bool present = false;  // the tty is there now
  bool hidden = false;   // a device whose number a folder entry holds
};

struct ComPortListing {
  std::vector<ComPortInfo> ports;  // by number; a hidden device follows the folder entry
  // Why the device map could not be read or kept, else empty. The ports
  // are listed all the same (new devices with numbers that are not kept).
  std::string error;
};

// Lists every port, giving each new device a number and keeping it in the
// map. Absent devices of the map are listed too (present false).
ComPortListing ListComPortInfo();

// The COM numbers that can be opened now, ascending (present, not hidden).
std::vector<int> ListComPorts();

// The path that opening COM `com` opens: its folder entry when that leads
// to a tty, else the node of the device the map gives that number (a new
// device is numbered first); else the folder entry's path, which does not
// open.
std::string ComDevicePath(int com);

// Gives the device `name` (a by-id name, a node such as /dev/ttyUSB0, or
// a path that leads to one) the number `com` (1..255) for good, taking it
// from the device that had it. False with the reason in `error` when the
// device is not there or the map cannot be kept.
bool AssignComPort(int com, const std::string& name, std::string* error);
// Forgets the device of number `com`; false with the reason otherwise.
bool ForgetComPort(int com, std::string* error);

}  // namespace win
