#include "norvane/kolm/files/load_file.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "norvane/kolm/files/text.h"
#include "platform/norvane/kolm_status.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/trim.h"

namespace kolm {
namespace {

constexpr const char* kScatterMagic = "NORVANE-SCATTER";
constexpr const char* kConfigMagic = "NORVANE-CONFIG";
constexpr size_t kMaxRegions = 256;
constexpr uint32_t kMaxPlainKind = 510;
// 256 regions of a few keys each take some kilobytes.
constexpr uint64_t kMaxLoadFileBytes = 4 << 20;

struct EmiKey {
  const char* name;
  uint32_t EmiSetting::*field;
};

constexpr EmiKey kEmiKeys[] = {
    {"enable", &EmiSetting::m_enable},           {"gen_a", &EmiSetting::m_emi_gen_a},
    {"gen_b", &EmiSetting::m_emi_gen_b},         {"gen_c", &EmiSetting::m_emi_gen_c},
    {"gen_d", &EmiSetting::m_emi_gen_d},         {"con_i", &EmiSetting::m_emi_con_i},
    {"con_i_ext", &EmiSetting::m_emi_con_i_ext}, {"con_j", &EmiSetting::m_emi_con_j},
    {"con_k", &EmiSetting::m_emi_con_k},         {"con_l", &EmiSetting::m_emi_con_l},
    {"con_m", &EmiSetting::m_emi_con_m},         {"con_n", &EmiSetting::m_emi_con_n},
    {"del_a", &EmiSetting::m_emi_del_a},         {"del_b", &EmiSetting::m_emi_del_b},
    {"del_c", &EmiSetting::m_emi_del_c},         {"del_d", &EmiSetting::m_emi_del_d},
    {"del_e", &EmiSetting::m_emi_del_e},         {"del_f", &EmiSetting::m_emi_del_f},
    {"del_g", &EmiSetting::m_emi_del_g},         {"del_h", &EmiSetting::m_emi_del_h},
    {"del_i", &EmiSetting::m_emi_del_i},         {"del_j", &EmiSetting::m_emi_del_j},
    {"arb_a", &EmiSetting::m_emi_arb_a},         {"arb_b", &EmiSetting::m_emi_arb_b},
    {"arb_c", &EmiSetting::m_emi_arb_c},         {"arb_d", &EmiSetting::m_emi_arb_d},
    {"arb_e", &EmiSetting::m_emi_arb_e},         {"arb_f", &EmiSetting::m_emi_arb_f},
    {"arb_g", &EmiSetting::m_emi_arb_g},         {"arb_h", &EmiSetting::m_emi_arb_h},
    {"arb_i", &EmiSetting::m_emi_arb_i},
};

uint64_t Fnv1a(const std::string& data) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

class Parser {
 public:
  Parser(const std::string& path, LoadFile* out) : path_(path), out_(out) {}

  ParseError Run(const std::string& content) {
    std::istringstream in(content);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      std::string_view text = win::TrimBlanks(raw);
      if (text.empty() || text.front() == '#' || text.front() == ';') continue;
      if (!seen_magic_) {
        if (!ReadMagic(text)) return error_;
        continue;
      }
      bool ok = text.front() == '[' ? StartSection(text) : ReadKeyValue(text);
      if (!ok) return error_;
    }
    if (!seen_magic_) {
      line_ = 0;
      Fail("the file lacks its first line \"NORVANE-SCATTER 1\" or \"NORVANE-CONFIG 1\"");
      return error_;
    }
    for (const RegionEntry& r : out_->regions) {
      if (!region_has_address_.count(r.name)) {
        line_ = r.line;
        Fail("region [" + r.name + "] has no \"region\" address");
        return error_;
      }
    }
    return {};
  }

 private:
  bool Fail(const std::string& what) {
    error_.status = S_SCAT_INVALID_FORMAT;
    error_.line = line_;
    error_.text = line_ > 0 ? Format("%s, line %d: %s", path_.c_str(), line_, what.c_str())
                            : path_ + ": " + what;
    return false;
  }

  bool ReadMagic(std::string_view text) {
    std::string_view magic = text.substr(0, text.find_first_of(" \t"));
    std::string_view version = win::TrimBlanks(text.substr(magic.size()));
    if (magic == kScatterMagic) {
      out_->family = ROM_SETTING_SCATTER_FILE;
    } else if (magic == kConfigMagic) {
      out_->family = ROM_SETTING_CONFIG_FILE;
    } else {
      return Fail("the file lacks its first line \"NORVANE-SCATTER 1\" or \"NORVANE-CONFIG 1\"");
    }
    if (version != "1") return Fail("unsupported format version \"" + std::string(version) + "\"");
    seen_magic_ = true;
    return true;
  }

  bool StartSection(std::string_view text) {
    if (text.back() != ']') return Fail("a section line must end with ']'");
    std::string name(win::TrimBlanks(text.substr(1, text.size() - 2)));
    if (name.empty() || name.size() > 79) return Fail("a region name must have 1 to 79 characters");
    if (!names_.insert(name).second) return Fail("region [" + name + "] is given twice");
    if (out_->regions.size() >= kMaxRegions) return Fail("more than 256 regions");
    RegionEntry r;
    r.name = name;
    r.line = line_;
    r.is_bootloader = out_->family == ROM_SETTING_CONFIG_FILE && name == "BOOTLOADER";
    if (r.is_bootloader) r.kind = ROM_KIND_BOOTLOADER;
    out_->regions.push_back(r);
    keys_.clear();
    return true;
  }

  bool ReadKeyValue(std::string_view text) {
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) return Fail("expected \"key = value\" or \"[region]\"");
    std::string key(win::TrimBlanks(text.substr(0, eq)));
    std::string value(win::TrimBlanks(text.substr(eq + 1)));
    if (!keys_.insert(key).second) return Fail("key \"" + key + "\" is given twice");
    return out_->regions.empty() ? LoadKey(key, value) : RegionKey(key, value);
  }

  bool Number(const std::string& key, const std::string& value, uint32_t* out) {
    if (!ParseU32(value, out)) {
      return Fail("\"" + key + "\" needs an unsigned 32-bit number, not \"" + value + "\"");
    }
    return true;
  }

  bool Flag(const std::string& key, const std::string& value, uint32_t* out) {
    if (value != "0" && value != "1") return Fail("\"" + key + "\" must be 0 or 1");
    *out = value == "1" ? 1 : 0;
    return true;
  }

  bool Text(const std::string& key, const std::string& value, size_t max, std::string* out) {
    if (value.size() > max)
      return Fail(Format("\"%s\" is longer than %zu characters", key.c_str(), max));
    *out = value;
    return true;
  }

  bool LoadKey(const std::string& key, const std::string& value) {
    LoadFile& f = *out_;
    if (key == "project") return Text(key, value, 127, &f.project_id);
    if (key == "flash_name") return Text(key, value, 127, &f.flash_name);
    if (key == "flash_id") return Text(key, value, 39, &f.flash_id);
    if (key == "load_label") return Text(key, value, 127, &f.load_label);
    if (key == "rootcert") return Text(key, value, 255, &f.rootcert);
    if (key == "encrypted") return Flag(key, value, &f.encrypted);
    if (key == "param_files") return Flag(key, value, &f.param_files_needed);
    if (key == "cust_para") return Flag(key, value, &f.cust_para_allowed);
    if (key == "usb") return Flag(key, value, &f.usb_support);
    if (key == "usb_flag1") return Flag(key, value, &f.usb_flag1);
    if (key == "usb_flag2") return Flag(key, value, &f.usb_flag2);
    if (key == "connect_word") return Number(key, value, &f.connect_word);
    if (key == "storage") {
      if (EqualsIgnoreCase(value, "NOR")) {
        f.storage = HW_STORAGE_NOR;
      } else if (EqualsIgnoreCase(value, "NAND")) {
        f.storage = HW_STORAGE_NAND;
      } else if (EqualsIgnoreCase(value, "EMMC")) {
        f.storage = HW_STORAGE_EMMC;
      } else {
        return Fail("\"storage\" must be NOR, NAND or EMMC, not \"" + value + "\"");
      }
      return true;
    }
    if (key.rfind("emi.", 0) == 0) {
      std::string name = key.substr(4);
      for (const EmiKey& e : kEmiKeys) {
        if (name == e.name) {
          f.has_emi = true;
          return Number(key, value, &(f.emi.*e.field));
        }
      }
    }
    return Fail("unknown key \"" + key + "\"");
  }

  bool Kind(const std::string& value, uint32_t* kind) {
    struct Named {
      const char* name;
      uint32_t kind;
    };
    static constexpr Named kKinds[] = {
        {"BOOTLOADER", ROM_KIND_BOOTLOADER},         {"NORMAL", ROM_KIND_NORMAL},
        {"EXT_BOOTLOADER", ROM_KIND_EXT_BOOTLOADER}, {"HEADER", ROM_KIND_SINGLE_HEADER},
        {"HEADER_LIST", ROM_KIND_HEADER_LIST},
    };
    for (const Named& n : kKinds) {
      if (EqualsIgnoreCase(value, n.name)) {
        *kind = n.kind;
        return true;
      }
    }
    uint32_t number = 0;
    if (ParseU32(value, &number) && number <= kMaxPlainKind) {
      *kind = number;
      return true;
    }
    return Fail("unknown region kind \"" + value + "\"");
  }

  bool RegionKey(const std::string& key, const std::string& value) {
    RegionEntry& r = out_->regions.back();
    if (key == "kind") return Kind(value, &r.kind);
    if (key == "file") return Text(key, value, 255, &r.file);
    if (key == "max_length") return Number(key, value, &r.max_length);
    if (key == "enable") {
      uint32_t on = 0;
      if (!Flag(key, value, &on)) return false;
      r.enable = on != 0;
      return true;
    }
    if (key == "region") {
      std::string v = value;
      r.region_is_relative = !v.empty() && v.front() == '+';
      if (r.region_is_relative) v = std::string(win::TrimBlanks(v.substr(1)));
      if (!Number(key, v, &r.region_addr)) return false;
      region_has_address_.insert(r.name);
      return true;
    }
    return Fail("unknown key \"" + key + "\" in region [" + r.name + "]");
  }

  std::string path_;
  LoadFile* out_;
  int line_ = 0;
  bool seen_magic_ = false;
  std::set<std::string> names_;
  std::set<std::string> keys_;
  std::set<std::string> region_has_address_;
  ParseError error_;
};

}  // namespace

std::string NativePath(const std::string& path) {
  return win::MapPath(path);
}

std::string ResolveBeside(const std::string& folder, const std::string& name) {
  std::string native = NativePath(name);
  if (native.empty() || native.front() == '/') return native;
  return folder + native;
}

ParseError ParseLoadFile(const std::string& path, LoadFile* out) {
  *out = LoadFile{};
  std::string native = NativePath(path);
  std::string content;
  win::FileReadError why;
  if (path.empty() || !win::ReadRegularFile(native, kMaxLoadFileBytes, &content, &why)) {
    const bool unopened = path.empty() || why.kind == win::ReadFailure::kMissing ||
                          why.kind == win::ReadFailure::kCannotOpen;
    return {S_SCAT_OPEN_FAIL, 0,
            unopened ? "cannot open \"" + path + "\"" : "cannot read \"" + path + "\""};
  }
  out->path = native;
  size_t slash = native.rfind('/');
  out->folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  out->file_size = content.size();
  out->content_hash = Fnv1a(content);
  Parser parser(path, out);
  ParseError error = parser.Run(content);
  if (error.status != 0) out->family = ROM_SETTING_INVALID;
  return error;
}

ParseError CheckGeometry(LoadFile* load) {
  const RegionEntry* prev = nullptr;
  for (RegionEntry& r : load->regions) {
    auto fail = [&](int status, const char* what) {
      return ParseError{
          status, r.line,
          Format("%s, line %d: region [%s] %s", load->path.c_str(), r.line, r.name.c_str(), what)};
    };
    if (r.region_is_relative) {
      if (r.region_addr % 4 != 0)
        return fail(S_SCAT_OFFSET_NOT_WORD_ALIGNED, "has an offset that is not word-aligned");
      uint64_t begin = (prev ? uint64_t{prev->begin_addr} : 0) + r.region_addr;
      if (begin > 0xFFFFFFFFull)
        return fail(S_SCAT_REGIONS_OVERLAP, "lies beyond the address space");
      r.begin_addr = static_cast<uint32_t>(begin);
    } else {
      if (r.region_addr % 4 != 0)
        return fail(S_SCAT_ADDR_NOT_WORD_ALIGNED, "has a start address that is not word-aligned");
      r.begin_addr = r.region_addr;
    }
    if (prev != nullptr) {
      if (r.begin_addr <= prev->begin_addr) {
        return fail(S_SCAT_ADDR_NOT_ASCENDING, "does not start above the region before it");
      }
      if (prev->max_length != 0 && uint64_t{prev->begin_addr} + prev->max_length > r.begin_addr) {
        return fail(S_SCAT_REGIONS_OVERLAP, "overlaps the region before it");
      }
    }
    if (uint64_t{r.begin_addr} + r.max_length > 0x100000000ull) {
      return fail(S_SCAT_REGIONS_OVERLAP, "runs past the end of the address space");
    }
    prev = &r;
  }
  return {};
}

}  // namespace kolm
