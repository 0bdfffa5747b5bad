/*
 * Merges two sources of COM numbers into one listing: the entries of a folder and a saved map of
 * serial devices. ListComPortInfo reads both and numbers devices that are new or changed, so a
 * mere listing, or a lookup through ComDevicePath, can write the map. AssignComPort and
 * ForgetComPort edit the map on request. Each saved change keeps one order: take the MapLock, load
 * the map, change it, save it.
 */
#include "platform/win/com_registry.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/port_map.h"
#include "platform/win/ports.h"
#include "platform/win/serial_devices.h"

namespace win {

namespace {

// Two programs that list at once must not give one number to two devices:
// the map is read, changed and written under a lock of its own.
class MapLock {
 public:
  // Waits until another holder lets go. The folder is made first because open creates the lock
  // file but not the folders above it.
  explicit MapLock(const std::string& map_path) {
    const std::string folder = ExtractFileDir(map_path);
    if (!folder.empty()) CreateFolders(folder);
    fd_ = open((map_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~MapLock() {
    // Closing the descriptor gives up the lock. The lock file stays, so that later programs lock
    // the same file.
    if (fd_ >= 0) close(fd_);
  }
  MapLock(const MapLock&) = delete;
  MapLock& operator=(const MapLock&) = delete;

 private:
  int fd_ = -1;
};

// Follows links to the real path; empty when the path leads nowhere.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

const SerialDevice* DeviceOfNode(const std::vector<SerialDevice>& devices,
                                 const std::string& node) {
  for (const SerialDevice& device : devices) {
    if (device.node == node) return &device;
  }
  return nullptr;
}

const SerialDevice* DeviceOfKey(const std::vector<SerialDevice>& devices, const std::string& key) {
  for (const SerialDevice& device : devices) {
    if (device.Key() == key) return &device;
  }
  return nullptr;
}

// The folder's entries, with what their links lead to.
std::vector<ComPortInfo> FolderPorts(const std::vector<SerialDevice>& devices) {
  std::vector<ComPortInfo> ports;
  for (int com : ListFolderComPorts()) {
    ComPortInfo port;
    port.com = com;
    port.origin = ComPortOrigin::Folder;
    port.node = Resolved(ComEntryPath(com));
    port.present = true;
    port.usb_id = FolderUsbId(com);
    if (port.usb_id.empty()) {
      // A folder entry carries no device key, so the device is matched by the node its link leads
      // to.
      if (const SerialDevice* device = DeviceOfNode(devices, port.node))
        port.usb_id = device->usb_id;
    }
    ports.push_back(port);
  }
  return ports;
}

bool LoadMap(PortMap* map, std::string* error) {
  std::string why;
  if (map->Load(PortMap::DefaultPath(), &why)) return true;
  *error = "the COM numbers of the serial devices cannot be read: " + why;
  return false;
}

// Whether a device is new to the map, or shows another node or USB id.
bool NeedsNumbers(const PortMap& map, const std::vector<SerialDevice>& devices) {
  // Map entries whose device is absent are not looked at, so unplugging a device does not by
  // itself cause a write.
  for (const SerialDevice& device : devices) {
    const PortMapEntry* entry = map.FindDevice(device.Key());
    if (entry == nullptr || entry->node != device.node || entry->usb_id != device.usb_id)
      return true;
  }
  return false;
}

}  // namespace

ComPortListing ListComPortInfo() {
  ComPortListing listing;
  const std::vector<SerialDevice> devices = OpenSerialDeviceSource()->List();
  listing.ports = FolderPorts(devices);
  std::vector<int> folder_numbers;
  for (const ComPortInfo& port : listing.ports) folder_numbers.push_back(port.com);

  const std::string path = PortMap::DefaultPath();
  PortMap map;
  // A map that cannot be read is left as it is: the devices get numbers
  // for this listing only.
  const bool loaded = LoadMap(&map, &listing.error);
  // With no new or changed device, the listing takes no lock and writes nothing.
  if (NeedsNumbers(map, devices)) {
    MapLock lock(path);
    // Read again under the lock: another program may have numbered a device.
    bool keep = loaded;
    if (keep && !LoadMap(&map, &listing.error)) {
      // Whatever the failed second read left is dropped; the numbers are then made from an empty
      // map and not saved.
      map = PortMap();
      keep = false;
    }
    bool changed = false;
    for (const SerialDevice& device : devices) {
      map.Assign(device.Key(), device.node, device.usb_id, folder_numbers, &changed);
    }
    std::string why;
    if (keep && changed && !map.Save(path, &why)) {
      listing.error = "the COM numbers of the serial devices are not kept: " + why;
    }
  }

  for (const PortMapEntry& entry : map.Entries()) {
    ComPortInfo port;
    port.com = entry.com;
    port.origin = ComPortOrigin::Device;
    port.device = entry.device;
    port.node = entry.node;
    port.usb_id = entry.usb_id;
    // An entry outlives its device: once unplugged, it is still listed, with present false.
    port.present = DeviceOfKey(devices, entry.device) != nullptr;
    // The folder wins a shared number: with COM3 in both sources, the device's row is kept but
    // marked hidden.
    port.hidden =
        std::find(folder_numbers.begin(), folder_numbers.end(), entry.com) != folder_numbers.end();
    listing.ports.push_back(port);
  }
  // Folder rows were added first and the sort is stable, so for a shared number the folder's row
  // comes before the hidden one.
  std::stable_sort(listing.ports.begin(), listing.ports.end(),
                   [](const ComPortInfo& a, const ComPortInfo& b) { return a.com < b.com; });
  return listing;
}

std::vector<int> ListComPorts() {
  std::vector<int> numbers;
  for (const ComPortInfo& port : ListComPortInfo().ports) {
    if (port.present && !port.hidden) numbers.push_back(port.com);
  }
  return numbers;
}

std::string ComDevicePath(int com) {
  // A folder entry wins while it leads to a tty, as in the listing.
  const std::string entry = ComEntryPath(com);
  struct stat st;
  // stat follows the link, so an entry whose target is gone falls through to the devices.
  if (stat(entry.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) return entry;
  // A device plugged in since the last listing gets its number here.
  for (const ComPortInfo& port : ListComPortInfo().ports) {
    // hidden is not tested, because the folder entry has just failed to lead to a tty and a device
    // with its number may stand in.
    if (port.com == com && port.origin == ComPortOrigin::Device && port.present) return port.node;
  }
  return entry;
}

bool AssignComPort(int com, const std::string& name, std::string* error) {
  if (com < 1 || com > kMaxMappedCom) {
    *error =
        "COM" + std::to_string(com) + " is not a number from 1 to " + std::to_string(kMaxMappedCom);
    return false;
  }
  const std::vector<SerialDevice> devices = OpenSerialDeviceSource()->List();
  const SerialDevice* device = DeviceOfKey(devices, name);
  if (device == nullptr) {
    // A name that is no device key is taken as a path, and resolving it lets a link to the node
    // serve as well as the node.
    const std::string node = Resolved(name);
    if (!node.empty()) device = DeviceOfNode(devices, node);
  }
  if (device == nullptr) {
    *error = "\"" + name + "\" is not a serial device of this machine (kestrin-ports lists them)";
    return false;
  }
  const std::string path = PortMap::DefaultPath();
  MapLock lock(path);
  PortMap map;
  if (!LoadMap(&map, error)) return false;
  // Stored under the device's own key, not the name given, since listings look devices up by key.
  map.Set(com, device->Key(), device->node, device->usb_id);
  return map.Save(path, error);
}

// A device that is still plugged in counts as new once its entry is gone, so the next listing
// numbers it again.
bool ForgetComPort(int com, std::string* error) {
  const std::string path = PortMap::DefaultPath();
  MapLock lock(path);
  PortMap map;
  if (!LoadMap(&map, error)) return false;
  if (!map.Remove(com)) {
    *error = "no device has COM" + std::to_string(com);
    return false;
  }
  return map.Save(path, error);
}

}  // namespace win
