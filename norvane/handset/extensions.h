#pragma once
// What engineering mode, the GPS chip, the USB switch and the power line
// keep for one virtual phone (its Handset holds one).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/handset/engineering_profile.h"
#include "norvane/handset/factory_store.h"
#include "norvane/handset/flash_model.h"
#include "norvane/handset/power_line.h"

namespace handset {

class CommandTable;

// The GPS chip behind the phone, with its own flash (DIR/gps_flash.bin).
struct GpsChip {
  bool open = false;        // powered on by GpsOpen
  bool da_running = false;  // its DA was uploaded and started
  std::vector<uint8_t> da;  // the DA arriving in chunks
  uint32_t da_length = 0;
  uint32_t da_crc = 0;
  FlashModel flash;
};

class Extensions {
 public:
  // Reads the profile's sections and opens the factory data and the GPS
  // flash of `folder`; false with a message.
  bool Open(const std::string& folder, std::string* error);

  const EngineeringProfile& engineering() const { return engineering_; }
  const GpsProfile& gps_profile() const { return gps_profile_; }
  FactoryStore& factory() { return factory_; }
  GpsChip& gps() { return gps_; }
  PowerLine& power_line() { return power_line_; }

  // The data card's USB mode: true while switched to download mode.
  bool usb_download_mode() const { return usb_download_.load(); }
  void SetUsbDownloadMode(bool on);
  // Called (on the server thread) whenever the USB mode changes, e.g. by
  // kestrin-phone to publish or withdraw the phone's USB port.
  void set_usb_mode_observer(std::function<void(bool)> observer);
  // Waits until the USB mode is `on`; false at the time limit.
  bool WaitForUsbMode(bool on, std::chrono::milliseconds limit) const;

 private:
  EngineeringProfile engineering_;
  GpsProfile gps_profile_;
  FactoryStore factory_;
  GpsChip gps_;
  PowerLine power_line_;
  std::atomic<bool> usb_download_{false};
  mutable std::mutex usb_mu_;
  mutable std::condition_variable usb_changed_;
  std::function<void(bool)> usb_observer_;
};

// The command groups (added to the standard table).
void AddEngineeringCommands(CommandTable& table);
void AddGpsChipCommands(CommandTable& table);
void AddUsbSwitchCommands(CommandTable& table);

}  // namespace handset
