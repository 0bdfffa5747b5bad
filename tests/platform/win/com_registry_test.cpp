// The COM ports of the port folder and of the serial devices: numbering,
// its file, the folder winning a clash, assignment, the open through a
// device's number, and the watch of devices coming and going. A folder of
// links to pseudo-terminals stands in for udev's list.

#include "platform/win/com_registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_folders_fixture.h"
#include "file_contents.h"
#include "platform/win/files.h"
#include "platform/win/port_map.h"
#include "platform/win/port_watch.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/serial_port.h"

namespace win {
namespace {

class RegistryTest : public DeviceFoldersTest {
 protected:
  void Unplug(const std::string& name) { unlink((root_ / "devices/" + name).c_str()); }

  // Publishes a pseudo-terminal of its own as COM `com` of the port folder.
  std::string PublishVirtual(int com) {
    std::unique_ptr<PseudoTerminal> pty;
    EXPECT_EQ(PseudoTerminal::Open(true, &pty), SerialStatus::Ok);
    const std::string node = pty->slave_path();
    EXPECT_TRUE(PublishComPort(com, node));
    ptys_.push_back(std::move(pty));
    return node;
  }

  std::string MapPath() const { return root_ / "config/kestrin/ports.ini"; }

  const ComPortInfo* Find(const ComPortListing& listing, int com, ComPortOrigin origin) {
    for (const ComPortInfo& port : listing.ports) {
      if (port.com == com && port.origin == origin) return &port;
    }
    return nullptr;
  }
};

TEST_F(RegistryTest, NewDevicesTakeTheLowestFreeNumberAndKeepIt) {
  const std::string a = Plug("usb-Maker_Cable_A-if00-port0");
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1}));
  Plug("usb-Maker_Cable_B-if00-port0");
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 2}));

  // A is unplugged and a third cable comes: A's number stays A's.
  Unplug("usb-Maker_Cable_A-if00-port0");
  Plug("usb-Maker_Cable_C-if00-port0");
  EXPECT_EQ(ListComPorts(), (std::vector<int>{2, 3}));
  const ComPortListing listing = ListComPortInfo();
  EXPECT_EQ(listing.error, "");
  const ComPortInfo* absent = Find(listing, 1, ComPortOrigin::Device);
  ASSERT_NE(absent, nullptr);
  EXPECT_FALSE(absent->present);
  EXPECT_EQ(absent->device, "usb-Maker_Cable_A-if00-port0");
  EXPECT_EQ(absent->node, a);

  // A comes back on another node and takes its number again.
  const std::string again = Plug("usb-Maker_Cable_A-if00-port0");
  ASSERT_NE(again, a);
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(FileBytes(MapPath()).find("[COM1]\ndevice=usb-Maker_Cable_A-if00-port0\nnode=" + again),
            std::string::npos)
      << FileBytes(MapPath());
}

TEST_F(RegistryTest, NumbersComeFromPortsIni) {
  ASSERT_TRUE(CreateFolders(root_ / "config/kestrin"));
  ASSERT_TRUE(WriteWholeFileAtomic(MapPath(), "[COM7]\ndevice=usb-Maker_Cable_A-if00-port0\n"));
  Plug("usb-Maker_Cable_B-if00-port0");
  Plug("usb-Maker_Cable_A-if00-port0");
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 7}));
  PortMap map;
  std::string error;
  ASSERT_TRUE(map.Load(MapPath(), &error)) << error;
  ASSERT_NE(map.FindCom(1), nullptr);
  EXPECT_EQ(map.FindCom(1)->device, "usb-Maker_Cable_B-if00-port0");
  ASSERT_NE(map.FindCom(7), nullptr);
  EXPECT_FALSE(map.FindCom(7)->node.empty()) << "the node it showed is kept";
}

TEST_F(RegistryTest, ADeviceWithoutAByIdNameIsKnownByItsNode) {
  const std::string node = Plug("ttyS4");
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1}));
  const ComPortListing listing = ListComPortInfo();
  ASSERT_EQ(listing.ports.size(), 1u);
  EXPECT_EQ(listing.ports[0].device, node);
}

TEST_F(RegistryTest, ThePortFolderWinsAClash) {
  ASSERT_TRUE(CreateFolders(root_ / "config/kestrin"));
  ASSERT_TRUE(WriteWholeFileAtomic(MapPath(), "[COM2]\ndevice=usb-Maker_Cable_A-if00-port0\n"));
  Plug("usb-Maker_Cable_A-if00-port0");
  const std::string phone = PublishVirtual(2);
  PublishVirtual(1);
  // A new device skips the numbers the folder and the map hold.
  Plug("usb-Maker_Cable_B-if00-port0");

  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 2, 3}));
  const ComPortListing listing = ListComPortInfo();
  const ComPortInfo* hidden = Find(listing, 2, ComPortOrigin::Device);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->hidden);
  EXPECT_EQ(Find(listing, 2, ComPortOrigin::Folder)->node, phone);
  EXPECT_EQ(ComDevicePath(2), ComEntryPath(2));

  // An entry that leads nowhere hides nothing.
  ASSERT_TRUE(PublishComPort(2, root_ / "no-such-tty"));
  EXPECT_NE(ComDevicePath(2), ComEntryPath(2));
  EXPECT_FALSE(Find(ListComPortInfo(), 2, ComPortOrigin::Device)->hidden);

  // Once the phone is gone, COM2 is the cable's again.
  ASSERT_TRUE(UnpublishComPort(2));
  EXPECT_NE(ComDevicePath(2), ComEntryPath(2));
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 2, 3}));
}

TEST_F(RegistryTest, ADeviceOpensUnderItsNumber) {
  // Opened before anything listed the ports: it is numbered on the way.
  Plug("usb-Maker_Cable_A-if00-port0");
  std::unique_ptr<SerialPort> port;
  ASSERT_EQ(SerialPort::OpenCom(1, &port), SerialStatus::Ok);
  ASSERT_EQ(ptys_[0]->master().Write("ping", 4, std::chrono::seconds(5)), SerialStatus::Ok);
  char got[4] = {};
  ASSERT_EQ(port->ReadExact(got, 4, std::chrono::seconds(5)), SerialStatus::Ok);
  EXPECT_EQ(std::string(got, 4), "ping");

  Unplug("usb-Maker_Cable_A-if00-port0");
  port.reset();
  EXPECT_EQ(SerialPort::OpenCom(1, &port), SerialStatus::NoSuchPort);
}

TEST_F(RegistryTest, UsbIdentitiesComeWithTheDevices) {
  Plug("usb-Maker_Cable_A-if00-port0", "VID_1A2B&PID_0003\n");
  Plug("usb-Maker_Cable_B-if00-port0");
  const ComPortListing listing = ListComPortInfo();
  ASSERT_EQ(listing.ports.size(), 2u);
  // The ports come in the order of their ttys, which a busy machine may
  // hand out in any order: each device is found by its name.
  for (const ComPortInfo& port : listing.ports) {
    if (port.device == "usb-Maker_Cable_A-if00-port0") {
      EXPECT_EQ(port.usb_id, "VID_1A2B&PID_0003");
    } else {
      EXPECT_EQ(port.device, "usb-Maker_Cable_B-if00-port0");
      EXPECT_EQ(port.usb_id, "");
    }
  }
  EXPECT_NE(FileBytes(MapPath()).find("usb=VID_1A2B&PID_0003"), std::string::npos);
}

TEST_F(RegistryTest, AssignMovesANumberToADevice) {
  const std::string b = Plug("usb-Maker_Cable_B-if00-port0");
  Plug("usb-Maker_Cable_A-if00-port0");
  ASSERT_EQ(ListComPorts(), (std::vector<int>{1, 2}));
  std::string error;
  // By its by-id name, and by its node.
  ASSERT_TRUE(AssignComPort(9, "usb-Maker_Cable_A-if00-port0", &error)) << error;
  ASSERT_TRUE(AssignComPort(5, b, &error)) << error;
  EXPECT_EQ(ListComPorts(), (std::vector<int>{5, 9}));
  // Taking a number from another device leaves that one to be numbered anew.
  ASSERT_TRUE(AssignComPort(5, "usb-Maker_Cable_A-if00-port0", &error)) << error;
  EXPECT_EQ(ListComPorts(), (std::vector<int>{1, 5}));

  EXPECT_FALSE(AssignComPort(3, "usb-Nobody", &error));
  EXPECT_NE(error.find("\"usb-Nobody\" is not a serial device"), std::string::npos) << error;
  EXPECT_FALSE(AssignComPort(256, b, &error));

  ASSERT_TRUE(ForgetComPort(5, &error)) << error;
  EXPECT_FALSE(ForgetComPort(5, &error));
  EXPECT_EQ(error, "no device has COM5");
}

struct BrokenMap {
  const char* text;
  const char* named;
};

std::ostream& operator<<(std::ostream& out, const BrokenMap& map) {
  return out << map.named;
}

class BrokenMapTest : public RegistryTest, public ::testing::WithParamInterface<BrokenMap> {};

TEST_P(BrokenMapTest, IsNamedAndLeftAsItIs) {
  ASSERT_TRUE(CreateFolders(root_ / "config/kestrin"));
  ASSERT_TRUE(WriteWholeFileAtomic(MapPath(), GetParam().text));
  Plug("usb-Maker_Cable_A-if00-port0");
  const ComPortListing listing = ListComPortInfo();
  EXPECT_NE(listing.error.find(MapPath()), std::string::npos) << listing.error;
  EXPECT_NE(listing.error.find(GetParam().named), std::string::npos) << listing.error;
  // The device is listed all the same, and the file is not touched.
  EXPECT_EQ(ListComPorts().size(), 1u);
  EXPECT_EQ(FileBytes(MapPath()), GetParam().text);
  std::string error;
  EXPECT_FALSE(AssignComPort(4, "usb-Maker_Cable_A-if00-port0", &error));
  EXPECT_EQ(FileBytes(MapPath()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMapTest,
    ::testing::Values(BrokenMap{"[COM0]\ndevice=a\n", "[COM0]"},
                      BrokenMap{"[COM256]\ndevice=a\n", "[COM256]"},
                      BrokenMap{"[COM07]\ndevice=a\n", "[COM07]"},
                      BrokenMap{"[Ports]\ndevice=a\n", "[Ports]"},
                      BrokenMap{"[COM3]\nnode=/dev/ttyUSB0\n", "no device= line"},
                      BrokenMap{"[COM3]\ndevice=a\n[COM4]\ndevice=a\n", "also has COM3"}));

TEST_F(RegistryTest, AWatchSeesDevicesAndVirtualPortsComeAndGo) {
  std::unique_ptr<PortWatch> watch = PortWatch::Open();
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(watch->WaitForChange(std::chrono::milliseconds(0)));
  Plug("usb-Maker_Cable_A-if00-port0");
  EXPECT_TRUE(watch->WaitForChange(std::chrono::seconds(10)));
  // What came was taken: nothing more is pending.
  EXPECT_FALSE(watch->WaitForChange(std::chrono::milliseconds(0)));
  PublishVirtual(4);
  EXPECT_TRUE(watch->WaitForChange(std::chrono::seconds(10)));
  Unplug("usb-Maker_Cable_A-if00-port0");
  EXPECT_TRUE(watch->WaitForChange(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace win
