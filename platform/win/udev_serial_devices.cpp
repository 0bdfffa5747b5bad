// The system's serial devices through libudev: the tty devices that sit on
// real hardware (a USB interface, or a serial port with a UART behind it).
#include <libudev.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/serial_devices.h"

namespace win {

namespace {

constexpr char kByIdFolder[] = "/dev/serial/by-id";

struct UdevDeleter {
  void operator()(udev* u) const { udev_unref(u); }
  void operator()(udev_device* d) const { udev_device_unref(d); }
  void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
  void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

std::string Text(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

// The by-id name among the device's links, e.g.
// "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0".
std::string ByIdNameOf(udev_device* device) {
  const std::string prefix = std::string(kByIdFolder) + "/";
  for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device); link != nullptr;
       link = udev_list_entry_get_next(link)) {
    const std::string path = Text(udev_list_entry_get_name(link));
    if (path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
  }
  return {};
}

// Without udev's database (no udev daemon) the links still may be there.
std::string ByIdNameOfNode(const std::string& node) {
  std::vector<FolderEntry> entries;
  if (!ListFolder(kByIdFolder, &entries)) return {};
  for (const FolderEntry& entry : entries) {
    char resolved[PATH_MAX];
    const std::string link = std::string(kByIdFolder) + "/" + entry.name;
    if (realpath(link.c_str(), resolved) != nullptr && node == resolved) return entry.name;
  }
  return {};
}

// A serial-core port without a UART (the 8250 driver registers its ports
// whether or not the hardware is there) has type 0.
bool HasNoUart(udev_device* device) {
  const char* type = udev_device_get_sysattr_value(device, "type");
  return type != nullptr && std::strcmp(type, "0") == 0;
}

class UdevSerialDevices : public SerialDeviceSource {
 public:
  std::vector<SerialDevice> List() const override {
    std::vector<SerialDevice> devices;
    UdevPtr<udev> context(udev_new());
    if (!context) return devices;
    UdevPtr<udev_enumerate> enumerate(udev_enumerate_new(context.get()));
    if (!enumerate) return devices;
    udev_enumerate_add_match_subsystem(enumerate.get(), "tty");
    udev_enumerate_scan_devices(enumerate.get());
    for (udev_list_entry* entry = udev_enumerate_get_list_entry(enumerate.get()); entry != nullptr;
         entry = udev_list_entry_get_next(entry)) {
      UdevPtr<udev_device> device(
          udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
      if (!device) continue;
      const std::string node = Text(udev_device_get_devnode(device.get()));
      // Consoles, virtual terminals and pseudo-terminals have no parent device.
      if (node.empty() || udev_device_get_parent(device.get()) == nullptr) continue;
      if (HasNoUart(device.get())) continue;
      SerialDevice serial;
      serial.node = node;
      serial.by_id = ByIdNameOf(device.get());
      if (serial.by_id.empty()) serial.by_id = ByIdNameOfNode(node);
      // The parent is owned by the device.
      if (udev_device* usb =
              udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device")) {
        const std::string vendor = Text(udev_device_get_sysattr_value(usb, "idVendor"));
        const std::string product = Text(udev_device_get_sysattr_value(usb, "idProduct"));
        if (!vendor.empty() && !product.empty()) serial.usb_id = UsbIdText(vendor, product);
      }
      devices.push_back(serial);
    }
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
      return NodeBefore(a.node, b.node);
    });
    return devices;
  }

  std::unique_ptr<ChangeWatch> Watch() const override;
};

// udev's own events come once its rules ran (permissions set, by-id links
// made); without a udev daemon only the kernel's events come.
class UdevMonitor : public ChangeWatch {
 public:
  static std::unique_ptr<ChangeWatch> Open() {
    UdevPtr<udev> context(udev_new());
    if (!context) return nullptr;
    const bool daemon = access("/run/udev/control", F_OK) == 0;
    UdevPtr<udev_monitor> monitor(
        udev_monitor_new_from_netlink(context.get(), daemon ? "udev" : "kernel"));
    if (!monitor) return nullptr;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor.get()) < 0) {
      return nullptr;
    }
    const int fd = udev_monitor_get_fd(monitor.get());
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return nullptr;
    return std::unique_ptr<ChangeWatch>(new UdevMonitor(std::move(context), std::move(monitor)));
  }

  int Descriptor() const override { return udev_monitor_get_fd(monitor_.get()); }

  void Drain() override {
    while (udev_device* device = udev_monitor_receive_device(monitor_.get())) {
      udev_device_unref(device);
    }
  }

 private:
  UdevMonitor(UdevPtr<udev> context, UdevPtr<udev_monitor> monitor)
      : context_(std::move(context)), monitor_(std::move(monitor)) {}
  UdevPtr<udev> context_;
  UdevPtr<udev_monitor> monitor_;
};

std::unique_ptr<ChangeWatch> UdevSerialDevices::Watch() const {
  return UdevMonitor::Open();
}

}  // namespace

std::unique_ptr<SerialDeviceSource> OpenUdevSerialDevices() {
  return std::make_unique<UdevSerialDevices>();
}

}  // namespace win
