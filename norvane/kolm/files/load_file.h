#pragma once
// Scatter and configuration files (see norvane/FORMATS.md): one parser for
// both, which yields the load's description and its region entries.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/norvane/kolm_records.h"

namespace kolm {

struct RegionEntry {
  std::string name;
  uint32_t kind = ROM_KIND_NORMAL;
  uint32_t region_addr = 0;  // as written: an address, or an offset when relative
  bool region_is_relative = false;
  uint32_t begin_addr = 0;  // resolved
  uint32_t max_length = 0;  // 0: up to the next region
  std::string file;         // as written, relative to the file's folder
  bool enable = true;
  bool is_bootloader = false;  // the [BOOTLOADER] section of a config file
  int line = 0;
};

struct LoadFile {
  ROM_SETTING_FAMILY family = ROM_SETTING_INVALID;
  std::string path;
  std::string folder;  // with a trailing '/', or empty
  std::string project_id;
  std::string flash_name;
  std::string flash_id;
  std::string load_label;
  std::string rootcert;  // file name of the load's root certificate, or empty
  HW_StorageType_E storage = HW_STORAGE_NOR;
  uint32_t encrypted = 0;
  uint32_t param_files_needed = 0;
  uint32_t cust_para_allowed = 0;
  uint32_t usb_support = 0;
  uint32_t usb_flag1 = 0;
  uint32_t usb_flag2 = 0;
  uint32_t connect_word = 0;
  EmiSetting emi{};
  bool has_emi = false;  // the file gives EMI values
  std::vector<RegionEntry> regions;
  uint64_t file_size = 0;
  uint64_t content_hash = 0;
};

struct ParseError {
  int status = 0;  // 0: no error
  int line = 0;    // 1-based, 0 when not about a line
  std::string text;
};

// Reads and checks the syntax of a scatter or config file. Status 5044 when
// it cannot be read, 5011 for a syntax error.
ParseError ParseLoadFile(const std::string& path, LoadFile* out);

// Resolves relative regions and checks the geometry: 5012 an address not
// word-aligned, 5013 an offset not word-aligned, 5014 addresses not
// ascending, 5016 regions that overlap.
ParseError CheckGeometry(LoadFile* load);

// Resolves a path named in a file against that file's folder (absolute
// paths stay as they are).
std::string ResolveBeside(const std::string& folder, const std::string& name);

// Maps a Windows-style path to ours (win::MapPath: '\' to '/', a drive
// prefix to the per-user state folder).
std::string NativePath(const std::string& path);

}  // namespace kolm
