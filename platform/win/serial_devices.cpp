#include "platform/win/serial_devices.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <limits.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/ports.h"

namespace win {

namespace {

constexpr char kUsbIdSuffix[] = ".usbid";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class InotifyWatch : public ChangeWatch {
 public:
  explicit InotifyWatch(int fd) : fd_(fd) {}
  ~InotifyWatch() override { close(fd_); }
  int Descriptor() const override { return fd_; }
  void Drain() override {
    char buffer[4096];
    while (read(fd_, buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int fd_;
};

// A folder whose entries stand for the devices (see serial_devices.h).
class DeviceFolder : public SerialDeviceSource {
 public:
  explicit DeviceFolder(std::string folder) : folder_(std::move(folder)) {}

  std::vector<SerialDevice> List() const override {
    std::vector<SerialDevice> devices;
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder_, &entries)) return devices;
    for (const FolderEntry& entry : entries) {
      if (entry.name.empty() || entry.name[0] == '.' || EndsWith(entry.name, kUsbIdSuffix))
        continue;
      const std::string path = folder_ + "/" + entry.name;
      char resolved[PATH_MAX];
      struct stat st;
      if (realpath(path.c_str(), resolved) == nullptr) continue;
      if (stat(resolved, &st) != 0 || !S_ISCHR(st.st_mode)) continue;
      SerialDevice device;
      device.node = resolved;
      // An entry named like a tty stands for a device without a by-id name.
      if (entry.name.compare(0, 3, "tty") != 0) device.by_id = entry.name;
      device.usb_id = ReadUsbIdFile(path + kUsbIdSuffix);
      devices.push_back(device);
    }
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
      return NodeBefore(a.node, b.node);
    });
    return devices;
  }

  std::unique_ptr<ChangeWatch> Watch() const override { return WatchFolder(folder_); }

 private:
  std::string folder_;
};

}  // namespace

std::unique_ptr<SerialDeviceSource> OpenSerialDeviceSource() {
  const char* folder = std::getenv("KESTRIN_DEVICE_DIR");
  if (folder != nullptr && folder[0] != '\0') return OpenSerialDeviceFolder(folder);
  return OpenUdevSerialDevices();
}

std::unique_ptr<SerialDeviceSource> OpenSerialDeviceFolder(const std::string& folder) {
  return std::make_unique<DeviceFolder>(folder);
}

std::unique_ptr<ChangeWatch> WatchFolder(const std::string& folder) {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  const uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                          IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
  if (inotify_add_watch(fd, folder.c_str(), events) < 0) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<InotifyWatch>(fd);
}

bool NodeBefore(const std::string& a, const std::string& b) {
  auto split = [](const std::string& node) {
    size_t digits = node.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(node[digits - 1]))) --digits;
    const std::string number = node.substr(digits);
    return std::make_pair(node.substr(0, digits),
                          number.empty() ? -1LL : std::strtoll(number.c_str(), nullptr, 10));
  };
  return split(a) < split(b);
}

std::string UsbIdText(const std::string& vendor, const std::string& product) {
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  return "VID_" + upper(vendor) + "&PID_" + upper(product);
}

}  // namespace win
