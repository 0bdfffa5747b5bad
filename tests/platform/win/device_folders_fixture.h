#pragma once
// A test's own serial world: a port folder, a folder of links to
// pseudo-terminals standing in for udev's list of serial devices, and a
// settings folder for ports.ini, all in a temporary folder; the variables
// that point at them are put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/pty.h"
#include "platform/win/temp_folder.h"

class DeviceFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"ports", "devices", "config"}) {
      ASSERT_EQ(mkdir((root_ / folder).c_str(), 0700), 0);
    }
    for (Saved& v : saved_) {
      if (const char* value = std::getenv(v.name)) v.value = value;
    }
    setenv("KESTRIN_PORT_DIR", (root_ / "ports").c_str(), 1);
    setenv("KESTRIN_DEVICE_DIR", (root_ / "devices").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  void TearDown() override {
    for (const Saved& v : saved_) {
      if (v.value) {
        setenv(v.name, v.value->c_str(), 1);
      } else {
        unsetenv(v.name);
      }
    }
  }

  // Plugs a new pseudo-terminal in as the device `name` (its by-id name),
  // with a USB identity when one is given; its node.
  std::string Plug(const std::string& name, const std::string& usb_id = "") {
    std::unique_ptr<win::PseudoTerminal> pty;
    EXPECT_EQ(win::PseudoTerminal::Open(true, &pty), win::SerialStatus::Ok);
    if (pty == nullptr) return "";
    const std::string node = pty->slave_path();
    EXPECT_EQ(symlink(node.c_str(), (root_ / "devices/" + name).c_str()), 0);
    if (!usb_id.empty()) {
      EXPECT_TRUE(win::WriteWholeFileAtomic(root_ / "devices/" + name + ".usbid", usb_id));
    }
    ptys_.push_back(std::move(pty));
    return node;
  }

  TempFolder root_;
  std::vector<std::unique_ptr<win::PseudoTerminal>> ptys_;

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  Saved saved_[3] = {{"KESTRIN_PORT_DIR", {}}, {"KESTRIN_DEVICE_DIR", {}}, {"XDG_CONFIG_HOME", {}}};
};
