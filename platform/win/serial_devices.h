#pragma once
// The serial devices of this machine: USB-serial adapters (ttyUSB*), USB
// modems and phones (ttyACM*) and on-board ports that have a UART behind
// them. The system's list comes from udev; $KESTRIN_DEVICE_DIR names a
// folder that stands in for it (each entry a link to a tty, named like a
// /dev/serial/by-id name, with an optional "NAME.usbid" file beside it
// holding "VID_xxxx&PID_yyyy"), for virtual phones and for tests.

#include <memory>
#include <string>
#include <vector>

namespace win {

struct SerialDevice {
  std::string node;    // the tty, e.g. "/dev/ttyUSB0"
  std::string by_id;   // its name in /dev/serial/by-id, empty when it has none
  std::string usb_id;  // "VID_0403&PID_6001" for a USB device, else empty
  // What the device map keys it by: the by-id name, else the node.
  const std::string& Key() const { return by_id.empty() ? node : by_id; }
};

// Something whose descriptor turns readable when a device may have come or
// gone. Drain() takes what made it readable.
class ChangeWatch {
 public:
  virtual ~ChangeWatch() = default;
  virtual int Descriptor() const = 0;
  virtual void Drain() = 0;
};

class SerialDeviceSource {
 public:
  virtual ~SerialDeviceSource() = default;
  // The devices present now, ordered by node.
  virtual std::vector<SerialDevice> List() const = 0;
  // A watch of the devices coming and going; null when there is none.
  virtual std::unique_ptr<ChangeWatch> Watch() const = 0;
};

// The folder of $KESTRIN_DEVICE_DIR when it is set, else udev.
std::unique_ptr<SerialDeviceSource> OpenSerialDeviceSource();
std::unique_ptr<SerialDeviceSource> OpenUdevSerialDevices();
std::unique_ptr<SerialDeviceSource> OpenSerialDeviceFolder(const std::string& folder);

// A watch of the entries of `folder` (created, removed, renamed, changed);
// null when the folder cannot be watched.
std::unique_ptr<ChangeWatch> WatchFolder(const std::string& folder);

// The order of device nodes: by name, and the number at the end of the
// name by its value ("/dev/ttyUSB2" before "/dev/ttyUSB10").
bool NodeBefore(const std::string& a, const std::string& b);

// "VID_xxxx&PID_yyyy" (upper-case hex) of four-digit vendor and product ids.
std::string UsbIdText(const std::string& vendor, const std::string& product);

}  // namespace win
