#include "norvane/handset/profile.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "norvane/handset/engineering_profile.h"
#include "norvane/handset/ini_file.h"
#include "norvane/wire/frame.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"
#include "platform/win/trim.h"

namespace handset {
namespace {

std::string Hex(uint64_t v) {
  return win::HexDigits(v, 1);
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ',')) {
    const std::string_view trimmed = win::TrimBlanks(item);
    if (!trimmed.empty()) out.emplace_back(trimmed);
  }
  return out;
}

// Reads one profile value, collecting the first error.
class Reader {
 public:
  Reader(const IniFile& ini, std::string file) : ini_(ini), file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  template <typename T>
  void Number(const char* section, const char* key, T* out) {
    if (!ini_.Has(section, key)) return;
    const std::string text = ini_.Get(section, key);
    uint64_t v = 0;
    if (!ParseNumber(text, &v) || v > static_cast<uint64_t>(static_cast<T>(~T{0}))) {
      Fail(section, key, text, "is not a number in range");
      return;
    }
    *out = static_cast<T>(v);
  }

  void Flag(const char* section, const char* key, bool* out) {
    if (!ini_.Has(section, key)) return;
    const std::string text = ini_.Get(section, key);
    if (text == "1" || text == "true" || text == "yes") {
      *out = true;
    } else if (text == "0" || text == "false" || text == "no") {
      *out = false;
    } else {
      Fail(section, key, text, "is not 0/1");
    }
  }

  void Text(const char* section, const char* key, std::string* out) {
    if (ini_.Has(section, key)) *out = ini_.Get(section, key);
  }

  void Numbers(const char* section, const char* key, std::vector<uint32_t>* out) {
    if (!ini_.Has(section, key)) return;
    out->clear();
    for (const auto& item : SplitList(ini_.Get(section, key))) {
      uint64_t v = 0;
      if (!ParseNumber(item, &v) || v > 0xFFFFFFFFu) {
        Fail(section, key, item, "is not a 32-bit number");
        return;
      }
      out->push_back(static_cast<uint32_t>(v));
    }
  }

  void Storage(wire::StorageKind* out) {
    if (!ini_.Has("storage", "kind")) return;
    const std::string t = ini_.Get("storage", "kind");
    if (t == "NOR")
      *out = wire::StorageKind::Nor;
    else if (t == "NAND")
      *out = wire::StorageKind::Nand;
    else if (t == "EMMC")
      *out = wire::StorageKind::Emmc;
    else
      Fail("storage", "kind", t, "is not NOR, NAND or EMMC");
  }

  void Ram(wire::RamKind* out) {
    if (!ini_.Has("ram", "ext_kind")) return;
    const std::string t = ini_.Get("ram", "ext_kind");
    if (t == "NONE")
      *out = wire::RamKind::None;
    else if (t == "SRAM")
      *out = wire::RamKind::Sram;
    else if (t == "DRAM")
      *out = wire::RamKind::Dram;
    else
      Fail("ram", "ext_kind", t, "is not NONE, SRAM or DRAM");
  }

  void Cells(std::vector<BadCell>* out) {
    if (!ini_.Has("ram", "bad_cells")) return;
    out->clear();
    for (const auto& item : SplitList(ini_.Get("ram", "bad_cells"))) {
      const auto colon = item.find(':');
      uint64_t a = 0, m = 0;
      if (colon == std::string::npos || !ParseNumber(item.substr(0, colon), &a) ||
          !ParseNumber(item.substr(colon + 1), &m) || a > 0xFFFFFFFFu || m > 0xFFFFFFFFu ||
          m == 0) {
        Fail("ram", "bad_cells", item, "is not ADDRESS:BITMASK");
        return;
      }
      out->push_back(BadCell{static_cast<uint32_t>(a), static_cast<uint32_t>(m)});
    }
  }

  void FailCall(ProfileFaults* f) {
    if (!ini_.Has("faults", "fail_next")) return;
    const std::string t = ini_.Get("faults", "fail_next");
    if (t.empty()) return;
    const auto colon = t.find(':');
    uint64_t status = 0;
    if (colon == std::string::npos || colon == 0 || !ParseNumber(t.substr(colon + 1), &status) ||
        status == 0 || status > 0xFFFFFFFFu) {
      Fail("faults", "fail_next", t, "is not COMMAND:STATUS");
      return;
    }
    f->fail_command = t.substr(0, colon);
    f->fail_status = static_cast<uint32_t>(status);
  }

  void Fail(const char* section, const char* key, const std::string& value, const char* why) {
    if (!error_.empty()) return;
    error_ = file_ + ": [" + section + "] " + key + " = \"" + value + "\" " + why;
  }

 private:
  static bool ParseNumber(const std::string& text, uint64_t* out) {
    return win::ParseUInt64(text, out);
  }

  const IniFile& ini_;
  std::string file_;
  std::string error_;
};

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
  return out;
}

const char* StorageName(wire::StorageKind k) {
  switch (k) {
    case wire::StorageKind::Nand:
      return "NAND";
    case wire::StorageKind::Emmc:
      return "EMMC";
    default:
      return "NOR";
  }
}

const char* RamName(wire::RamKind k) {
  switch (k) {
    case wire::RamKind::Sram:
      return "SRAM";
    case wire::RamKind::Dram:
      return "DRAM";
    default:
      return "NONE";
  }
}

}  // namespace

const std::vector<std::string>& AllFunctions() {
  static const std::vector<std::string> all = {
      "flash",          "otp",           "sec_ro",
      "cust_para",      "sec_setting",   "ram_detect",
      "memory_test",    "exception_log", "enable_boot",
      "register_write", "erased_chunks", "deflated_chunks"};
  static const std::vector<std::string> with_engineering = [] {
    std::vector<std::string> v = all;
    v.insert(v.end(), EngineeringFunctions().begin(), EngineeringFunctions().end());
    return v;
  }();
  return with_engineering;
}

bool Profile::Offers(const std::string& function) const {
  return std::find(functions.begin(), functions.end(), function) != functions.end();
}

bool LoadProfile(const std::string& folder, Profile* out, std::string* error) {
  const std::string path = folder + "/handset.ini";
  *out = Profile{};
  out->functions = AllFunctions();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::filesystem::create_directories(folder, ec);
    return SaveProfile(folder, *out, error);
  }
  IniFile ini;
  if (!ini.Load(path, error)) return false;
  Reader r(ini, path);
  Profile& p = *out;
  r.Number("chip", "type", &p.chip_type);
  r.Text("chip", "name", &p.chip_name);
  r.Number("chip", "hw_code", &p.hw_code);
  r.Number("chip", "hw_subcode", &p.hw_subcode);
  r.Number("chip", "hw_version", &p.hw_version);
  r.Number("chip", "sw_version", &p.sw_version);
  r.Number("chip", "ext_clock", &p.ext_clock);
  r.Number("chip", "boot_rom_version", &p.boot_rom_version);
  r.Number("chip", "usb_dl_status", &p.usb_dl_status);
  r.Storage(&p.storage);
  r.Number("storage", "flash_id", &p.flash_id);
  r.Text("storage", "flash_name", &p.flash_name);
  r.Number("storage", "size", &p.flash_size);
  r.Number("storage", "page_size", &p.page_size);
  r.Number("storage", "block_size", &p.block_size);
  r.Numbers("storage", "bad_blocks", &p.bad_blocks);
  r.Number("ram", "int_sram_status", &p.int_sram_status);
  r.Number("ram", "int_sram_size", &p.int_sram_size);
  r.Ram(&p.ext_ram_kind);
  r.Number("ram", "ext_size", &p.ext_ram_size);
  r.Flag("ram", "found_at_connect", &p.ext_ram_found_at_connect);
  r.Flag("ram", "needs_emi", &p.ext_ram_needs_emi);
  r.Cells(&p.bad_cells);
  r.Number("params", "otp_size", &p.otp_size);
  r.Flag("params", "otp_locked", &p.otp_locked);
  r.Number("params", "sec_ro_size", &p.sec_ro_size);
  r.Number("params", "cust_para_size", &p.cust_para_size);
  r.Flag("security", "auth_required", &p.auth_required);
  r.Text("security", "challenge_key", &p.challenge_key_hex);
  r.Flag("security", "cert_required", &p.cert_required);
  r.Text("security", "cert_sha256", &p.cert_sha256);
  r.Flag("security", "rootcert_required", &p.rootcert_required);
  r.Text("security", "rootcert_sha256", &p.rootcert_sha256);
  if (ini.Has("functions", "offers")) {
    const std::string t = ini.Get("functions", "offers");
    p.functions = t == "all" ? AllFunctions() : SplitList(t);
  }
  r.Number("faults", "drop_after_bytes", &p.faults.drop_after_bytes);
  r.Number("faults", "corrupt_frames", &p.faults.corrupt_frames);
  r.Number("faults", "busy_replies", &p.faults.busy_replies);
  r.FailCall(&p.faults);
  r.Number("faults", "stall_after_requests", &p.faults.stall_after_requests);
  if (!r.ok()) {
    *error = r.error();
    return false;
  }
  // Geometry that the flash model cannot work with.
  auto bad = [&](const char* key, uint64_t v, const char* why) {
    *error = path + ": [storage] " + key + " = \"" + Hex(v) + "\" " + why;
    return false;
  };
  if (p.block_size == 0 || (p.block_size & (p.block_size - 1)) != 0) {
    return bad("block_size", p.block_size, "is not a power of two");
  }
  if (p.page_size == 0 || p.block_size % p.page_size != 0) {
    return bad("page_size", p.page_size, "does not divide the block size");
  }
  if (p.flash_size == 0 || p.flash_size % p.block_size != 0) {
    return bad("size", p.flash_size, "is not a whole number of blocks");
  }
  const uint32_t area_limit = wire::kMaxPayload - 64;
  if (p.otp_size > area_limit || p.sec_ro_size > area_limit || p.cust_para_size > area_limit) {
    *error = path + ": [params] areas are limited to " + std::to_string(area_limit) + " bytes";
    return false;
  }
  return true;
}

bool SaveProfile(const std::string& folder, const Profile& p, std::string* error) {
  IniFile ini;
  ini.Comment("chip", "type and ext_clock are BBCHIP_TYPE and EXT_CLOCK numbers");
  ini.Set("chip", "type", std::to_string(p.chip_type));
  ini.Set("chip", "name", p.chip_name);
  ini.Set("chip", "hw_code", Hex(p.hw_code));
  ini.Set("chip", "hw_subcode", Hex(p.hw_subcode));
  ini.Set("chip", "hw_version", Hex(p.hw_version));
  ini.Set("chip", "sw_version", Hex(p.sw_version));
  ini.Set("chip", "ext_clock", std::to_string(p.ext_clock));
  ini.Set("chip", "boot_rom_version", std::to_string(p.boot_rom_version));
  ini.Set("chip", "usb_dl_status", Hex(p.usb_dl_status));
  ini.Comment("storage", "kind: NOR, NAND or EMMC; sizes in bytes");
  ini.Set("storage", "kind", StorageName(p.storage));
  ini.Set("storage", "flash_id", Hex(p.flash_id));
  ini.Set("storage", "flash_name", p.flash_name);
  ini.Set("storage", "size", Hex(p.flash_size));
  ini.Set("storage", "page_size", Hex(p.page_size));
  ini.Set("storage", "block_size", Hex(p.block_size));
  std::vector<std::string> blocks;
  for (uint32_t b : p.bad_blocks) blocks.push_back(std::to_string(b));
  ini.Set("storage", "bad_blocks", Join(blocks));
  ini.Comment("ram", "ext_kind: NONE, SRAM or DRAM; bad_cells: ADDRESS:STUCK_LOW_BITS,...");
  ini.Set("ram", "int_sram_status", std::to_string(p.int_sram_status));
  ini.Set("ram", "int_sram_size", Hex(p.int_sram_size));
  ini.Set("ram", "ext_kind", RamName(p.ext_ram_kind));
  ini.Set("ram", "ext_size", Hex(p.ext_ram_size));
  ini.Set("ram", "found_at_connect", p.ext_ram_found_at_connect ? "1" : "0");
  ini.Set("ram", "needs_emi", p.ext_ram_needs_emi ? "1" : "0");
  std::vector<std::string> cells;
  for (const auto& c : p.bad_cells) cells.push_back(Hex(c.address) + ":" + Hex(c.stuck_low));
  ini.Set("ram", "bad_cells", Join(cells));
  ini.Set("params", "otp_size", std::to_string(p.otp_size));
  ini.Set("params", "otp_locked", p.otp_locked ? "1" : "0");
  ini.Set("params", "sec_ro_size", std::to_string(p.sec_ro_size));
  ini.Set("params", "cust_para_size", std::to_string(p.cust_para_size));
  ini.Comment("security", "challenge_key: hex; empty means the built-in default key");
  ini.Set("security", "auth_required", p.auth_required ? "1" : "0");
  ini.Set("security", "challenge_key", p.challenge_key_hex);
  ini.Set("security", "cert_required", p.cert_required ? "1" : "0");
  ini.Set("security", "cert_sha256", p.cert_sha256);
  ini.Set("security", "rootcert_required", p.rootcert_required ? "1" : "0");
  ini.Set("security", "rootcert_sha256", p.rootcert_sha256);
  ini.Set("functions", "offers", Join(p.functions));
  ini.Comment("faults", "fail_next: COMMAND:STATUS, e.g. write:3014; 0 or empty: none");
  ini.Set("faults", "drop_after_bytes", std::to_string(p.faults.drop_after_bytes));
  ini.Set("faults", "corrupt_frames", std::to_string(p.faults.corrupt_frames));
  ini.Set("faults", "busy_replies", std::to_string(p.faults.busy_replies));
  ini.Set("faults", "fail_next",
          p.faults.fail_command.empty()
              ? ""
              : p.faults.fail_command + ":" + std::to_string(p.faults.fail_status));
  ini.Set("faults", "stall_after_requests", std::to_string(p.faults.stall_after_requests));
  return ini.Save(folder + "/handset.ini", error);
}

}  // namespace handset
