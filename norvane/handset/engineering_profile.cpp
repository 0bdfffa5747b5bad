#include "norvane/handset/engineering_profile.h"

#include <filesystem>

#include "norvane/handset/ini_file.h"
#include "platform/win/trim.h"

namespace handset {
namespace {

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t at = text.find(by, start);
    if (at == std::string::npos) at = text.size();
    const std::string item(win::TrimBlanks(std::string_view(text).substr(start, at - start)));
    if (!item.empty()) out.push_back(item);
    start = at + 1;
  }
  return out;
}

// Decimal or 0x-hexadecimal, at most 32 bits.
bool Number(const std::string& text, uint32_t* out) {
  if (text.empty()) return false;
  uint64_t v = 0;
  size_t i = 0;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  }
  for (; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return false;
    v = v * base + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFu) return false;
  }
  *out = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

const std::vector<std::string>& EngineeringFunctions() {
  static const std::vector<std::string> all = {"ZELTO_ConnectWithTarget",
                                               "ZELTO_ConnectWithTargetUsb",
                                               "ZELTO_MISC_GetRID",
                                               "ZELTO_MISC_GetIMEILocation",
                                               "ZELTO_BackupCalibration",
                                               "ZELTO_RestoreCalibration",
                                               "ZELTO_UploadFiles",
                                               "ZELTO_ResetToFactoryDefault",
                                               "ZELTO_EnableWatchdog",
                                               "ZELTO_UsbAfterBackup",
                                               "gps",
                                               "usb_switch"};
  return all;
}

bool LoadEngineeringProfile(const std::string& folder, EngineeringProfile* eng, GpsProfile* gps,
                            std::string* error) {
  *eng = EngineeringProfile{};
  *gps = GpsProfile{};
  const std::string path = folder + "/handset.ini";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  IniFile ini;
  if (!ini.Load(path, error)) return false;
  auto bad = [&](const char* section, const char* key, const std::string& value, const char* why) {
    *error = path + ": [" + section + "] " + key + " = \"" + value + "\" " + why;
    return false;
  };
  if (ini.Has("engineering", "rid")) {
    eng->rid = ini.Get("engineering", "rid");
    if (eng->rid.size() > 16) return bad("engineering", "rid", eng->rid, "is longer than 16 bytes");
  }
  if (ini.Has("engineering", "imei_locations")) {
    const std::string text = ini.Get("engineering", "imei_locations");
    eng->imei_locations.clear();
    for (const std::string& item : Split(text, ',')) {
      const std::vector<std::string> parts = Split(item, ':');
      ImeiLocation place;
      if (parts.size() != 3 || !Number(parts[1], &place.offset) ||
          !Number(parts[2], &place.length) || place.length == 0) {
        return bad("engineering", "imei_locations", text, "is not FILE:OFFSET:LENGTH, ...");
      }
      place.file = parts[0];
      eng->imei_locations.push_back(place);
    }
  }
  if (ini.Has("engineering", "imei_names")) {
    eng->imei_names = Split(ini.Get("engineering", "imei_names"), ',');
  }
  if (ini.Has("engineering", "mac")) eng->mac = ini.Get("engineering", "mac");
  if (ini.Has("engineering", "mac_message")) {
    eng->mac_message = ini.Get("engineering", "mac_message");
  }
  if (ini.Has("gps", "present")) {
    const std::string v = ini.Get("gps", "present");
    if (v != "0" && v != "1") return bad("gps", "present", v, "is not 0 or 1");
    gps->present = v == "1";
  }
  if (ini.Has("gps", "chip_id") && !Number(ini.Get("gps", "chip_id"), &gps->chip_id)) {
    return bad("gps", "chip_id", ini.Get("gps", "chip_id"), "is not a number");
  }
  if (ini.Has("gps", "chip_name")) gps->chip_name = ini.Get("gps", "chip_name");
  if (ini.Has("gps", "flash_size")) {
    const std::string v = ini.Get("gps", "flash_size");
    if (!Number(v, &gps->flash_size) || gps->flash_size == 0 || gps->flash_size % 4096 != 0 ||
        gps->flash_size > (64u << 20)) {
      return bad("gps", "flash_size", v, "is not a multiple of 4096 up to 64 MiB");
    }
  }
  return true;
}

}  // namespace handset
