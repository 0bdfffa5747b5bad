#pragma once
// The parts of "handset.ini" that engineering mode, the GPS chip and the
// USB switch read (PROTOCOL_ENGINEERING.md lists the keys):
//
//   [engineering]
//   rid = NV0123456789ABCD          ; up to 16 bytes
//   imei_locations = IMEI.DAT:0:15, IMEI.DAT:32:15
//   imei_names = SIM1, SIM2
//   mac = 00:0C:29:4F:8E:35
//   mac_message = WLAN
//   [gps]
//   present = 1
//   chip_id = 0x3301
//   chip_name = GNSS-3301
//   flash_size = 0x100000
//
// Which of these functions the phone offers is its [functions] list.

#include <cstdint>
#include <string>
#include <vector>

namespace handset {

struct ImeiLocation {
  std::string file;
  uint32_t offset = 0;
  uint32_t length = 0;
};

struct EngineeringProfile {
  std::string rid = "NV0123456789ABCD";
  std::vector<ImeiLocation> imei_locations = {{"IMEI.DAT", 0, 15}, {"IMEI.DAT", 32, 15}};
  std::vector<std::string> imei_names = {"SIM1", "SIM2"};
  std::string mac = "00:0C:29:4F:8E:35";
  std::string mac_message = "WLAN";
};

struct GpsProfile {
  bool present = true;
  uint32_t chip_id = 0x3301;
  std::string chip_name = "GNSS-3301";
  uint32_t flash_size = 0x100000;
};

// The engineering-mode function names a phone can offer (the default
// profile offers them all).
const std::vector<std::string>& EngineeringFunctions();

// Reads the two sections of DIR/handset.ini (defaults for keys and sections
// that are missing). False with the file, key and value in `*error`.
bool LoadEngineeringProfile(const std::string& folder, EngineeringProfile* eng, GpsProfile* gps,
                            std::string* error);

}  // namespace handset
