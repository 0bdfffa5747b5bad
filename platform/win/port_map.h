#pragma once
// The COM numbers of the serial devices: "ports.ini" in the config folder,
// one section per number, each naming the device it belongs to by its
// /dev/serial/by-id name (or its node when it has none):
//
//   [COM3]
//   device=usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
//   node=/dev/ttyUSB0
//   usb=VID_0403&PID_6001
//
// "node" and "usb" are what the device last showed, for the listing of a
// device that is not plugged in. A device keeps its number for good; a new
// one takes the lowest number that is free.

#include <string>
#include <vector>

namespace win {

struct PortMapEntry {
  int com = 0;
  std::string device;  // the key: a by-id name or a node
  std::string node;
  std::string usb_id;
};

class PortMap {
 public:
  // ConfigFolder() + "/ports.ini".
  static std::string DefaultPath();

  // A missing file is an empty map. A file that cannot be read or parsed
  // is an error naming it; so is a section whose number is not 1..255 or
  // that lacks its device, and a device named twice.
  bool Load(const std::string& path, std::string* error);
  // Writes the whole map atomically (the folder is created when missing).
  bool Save(const std::string& path, std::string* error) const;

  const std::vector<PortMapEntry>& Entries() const { return entries_; }
  const PortMapEntry* FindDevice(const std::string& device) const;
  const PortMapEntry* FindCom(int com) const;

  // Gives `device` a number (unless it has one) and records what it shows
  // now: the lowest number from 1 up that no entry holds and `taken`
  // lacks. The number, or 0 when all 255 are used. `*changed` is set when
  // the map changed.
  int Assign(const std::string& device, const std::string& node, const std::string& usb_id,
             const std::vector<int>& taken, bool* changed);
  // Gives `device` the number `com`, taking it from any other device.
  void Set(int com, const std::string& device, const std::string& node, const std::string& usb_id);
  // Forgets the device of number `com`; false when it had none.
  bool Remove(int com);

 private:
  std::vector<PortMapEntry> entries_;  // ascending numbers
};

// The largest COM number a device can get.
constexpr int kMaxMappedCom = 255;

}  // namespace win
