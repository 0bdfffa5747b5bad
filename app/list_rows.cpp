#include "app/list_rows.h"

#include <cassert>
#include <memory>

#include "app/loads.h"

namespace {

AnsiString Hex8(uint32_t value) {
  return AnsiString::Format("0x%08X", value);
}

}  // namespace

RomListContent BuildRomListRows(DL_HANDLE handle, bool usb_mode, bool usb_flag1, bool usb_flag2) {
  RomListContent content;
  uint16_t count = 0;
  if (DL_GetCount(handle, &count) != S_DONE || count == 0) return content;
  std::vector<RomInfo> infos(KOLM_MAX_ROM_ENTRIES);
  if (DL_Rom_GetInfoAll(handle, infos.data(), KOLM_MAX_ROM_ENTRIES) != S_DONE) return content;
  content.has_entries = true;
  const size_t n = count < KOLM_MAX_ROM_ENTRIES ? count : KOLM_MAX_ROM_ENTRIES;
  for (size_t i = 0; i < n; ++i) {
    const RomInfo& info = infos[i];
    RomListRow row;
    row.kind = info.m_rom_kind;
    const AnsiString name(info.m_name);
    if (name == "NVRAM") content.nvram_present = true;
    const bool error = IsRomErrorKind(info.m_rom_kind);
    if (error || info.m_rom_kind == ROM_ROW_NO_ENTRY) {
      row.caption = (error ? "Error:" : "Unknown:") + name;
      row.region_addr = row.begin_addr = row.end_addr = "0xFFFFFFFF";
      row.location = info.m_error_text;
      content.failed_lines.cat_sprintf(error ? "Item[%d] %s: %s.\r\n" : "Unknown[%d] %s: %s.\r\n",
                                       static_cast<int>(i + 1), info.m_name, info.m_error_text);
    } else {
      row.caption = name;
      row.region_addr = (info.m_region_addr_is_relative == 1 ? "+" : "") + Hex8(info.m_region_addr);
      row.begin_addr = Hex8(info.m_begin_addr);
      row.end_addr = Hex8(info.m_end_addr);
      row.location = info.m_filepath;
      if (usb_mode && IsRomKindWithoutUsb(info.m_rom_kind, usb_flag1, usb_flag2))
        DL_Rom_SetEnableAttr(handle, static_cast<uint16_t>(i), 0);
    }
    content.rows.push_back(row);
  }
  return content;
}

std::vector<bool> RomListChecks(DL_HANDLE handle, size_t rows) {
  std::vector<bool> checks(rows, false);
  for (size_t i = 0; i < rows; ++i) {
    RomInfo info{};
    if (DL_Rom_GetInfo(handle, static_cast<uint16_t>(i), &info) == S_DONE) {
      checks[i] = info.m_enable != 0;
    }
  }
  return checks;
}

AnsiString SecuritySettingSummary(uint32_t bits) {
  auto area = [bits](const char* const* letters, int first, int count) {
    AnsiString text;
    for (int i = 0; i < count; ++i) {
      if (bits & (1u << (first + i))) continue;
      if (!text.IsEmpty()) text += "/";
      text += letters[i];
    }
    return text.IsEmpty() ? AnsiString("Forbidden") : text;
  };
  static const char* const kWrf[] = {"W", "R", "F"};
  return AnsiString::Format(
      "%sCODE(%s), SEC_RO(%s), FAT(%s)%s", (bits & 1u) ? "SecuritySetting(Lockdown), " : "",
      area(kWrf, 1, 3).c_str(), area(kWrf, 4, 2).c_str(), area(kWrf, 6, 3).c_str(),
      (bits & (1u << 9)) ? ", RestrictedArea(Forbidden)" : "");
}

namespace {

// One word per kind, for the items' data to point at.
int g_ParamItemKindWords[] = {PARAM_KIND_OTP, PARAM_KIND_SEC_SETTING, PARAM_KIND_SEC_RO,
                              PARAM_KIND_CUST_PARA, PARAM_KIND_GPS};

}  // namespace

void* ParamItemKindData(int kind) {
  if (kind < PARAM_KIND_OTP || kind > PARAM_KIND_GPS) return nullptr;
  return &g_ParamItemKindWords[kind];
}

int ParamItemKindOf(const void* data) {
  return data != nullptr ? *static_cast<const int*>(data) : -1;
}

std::vector<ParamListRow> BuildParamListRows(MultiLoadNode& node) {
  std::vector<ParamListRow> rows;
  SecureInfo info{};
  DL_GetSecureInfo(node.m_DlHandle, &info);
  ParamDownloadConfig_T& p = node.m_ParamConfig;

  rows.push_back({"OTP",
                  AnsiString::Format("addr(0x%08X), len(%lu), %s, %s", p.m_otp_addr,
                                     static_cast<unsigned long>(p.m_otp_len),
                                     Kolm_OtpOperationToString(p.m_otp_op), p.m_otp_path.c_str()),
                  p.m_otp_enable != 0, PARAM_KIND_OTP});

  if (info.m_param_files_needed) {
    rows.push_back({"Security Setting", SecuritySettingSummary(p.m_sec_setting),
                    p.m_sec_setting_enable != 0, PARAM_KIND_SEC_SETTING});
  } else {
    p.m_sec_setting_enable = 0;
  }
  const bool scatter_load = info.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD;
  if (scatter_load && info.m_param_files_needed && p.m_sec_ro_len != 0) {
    rows.push_back({"Secure RO Data",
                    AnsiString::Format("len(%lu): %s", static_cast<unsigned long>(p.m_sec_ro_len),
                                       p.m_sec_ro_path.c_str()),
                    p.m_sec_ro_enable != 0, PARAM_KIND_SEC_RO});
  } else {
    p.m_sec_ro_enable = 0;
  }
  if (scatter_load && info.m_cust_para_allowed) {
    rows.push_back(
        {"Custom Parameters",
         AnsiString::Format("len(%lu): %s", static_cast<unsigned long>(p.m_cust_para_len),
                            p.m_cust_para_path.c_str()),
         p.m_cust_para_enable != 0, PARAM_KIND_CUST_PARA});
  } else {
    p.m_cust_para_enable = 0;
  }
  if (scatter_load && p.m_gps_folder_found) {
    rows.push_back(
        {"GPS ROM",
         AnsiString::Format("len(%lu): %s", static_cast<unsigned long>(p.m_gps_firmware_len),
                            p.m_gps_firmware_path.c_str()),
         p.m_gps_enable != 0, PARAM_KIND_GPS});
  } else {
    p.m_gps_enable = 0;
  }
  return rows;
}

std::vector<ParamListRow> BuildReadParamListRows(const MultiLoadNode& node,
                                                 ParamReadbackConfig_T& read) {
  std::vector<ParamListRow> rows;
  SecureInfo info{};
  DL_GetSecureInfo(node.m_DlHandle, &info);
  const auto length_text = [](uint32_t length, const AnsiString& path) {
    return AnsiString::Format("len(%lu): %s", static_cast<unsigned long>(length), path.c_str());
  };

  rows.push_back(
      {"OTP",
       AnsiString::Format("addr(0x%08X), len(%lu), %s", read.m_otp_addr,
                          static_cast<unsigned long>(read.m_otp_len), read.m_otp_path.c_str()),
       read.m_otp_enable != 0, PARAM_KIND_OTP});
  const bool scatter_load = info.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD;
  if (scatter_load && info.m_param_files_needed) {
    rows.push_back({"Secure RO Data", length_text(read.m_sec_ro_len, read.m_sec_ro_path),
                    read.m_sec_ro_enable != 0, PARAM_KIND_SEC_RO});
  } else {
    read.m_sec_ro_enable = 0;
  }
  if (scatter_load && info.m_cust_para_allowed) {
    rows.push_back({"Custom Parameters", length_text(read.m_cust_para_len, read.m_cust_para_path),
                    read.m_cust_para_enable != 0, PARAM_KIND_CUST_PARA});
  } else {
    read.m_cust_para_enable = 0;
  }
  if (scatter_load && node.m_ParamConfig.m_gps_folder_found) {
    rows.push_back({"GPS ROM", length_text(read.m_gps_len, read.m_gps_path), read.m_gps_enable != 0,
                    PARAM_KIND_GPS});
  } else {
    read.m_gps_enable = 0;
  }
  return rows;
}

const char* NandReadMethodName(uint32_t flag) {
  switch (flag) {
    case NAND_READ_PAGE_ONLY:
      return "PageOnly";
    case NAND_READ_SPARE_ONLY:
      return "SpareOnly";
    case NAND_READ_PAGE_WITH_ECC:
      return "PageWithECC";
    case NAND_READ_PAGE_SPARE_WITH_ECC:
      return "PageSpareWithECC";
    case NAND_READ_PAGE_SPARE_BMT:
      return "PageSpare_BMT";
    case NAND_READ_PAGE_ONLY_BMT:
      return "PageOnly_BMT";
    default:
      return "PageSpare";
  }
}

std::vector<ReadbackListRow> BuildReadbackRows(RB_HANDLE handle, int operation_method) {
  assert(operation_method >= 0 && operation_method <= 2 && "unknown operation method");
  std::vector<ReadbackListRow> rows;
  uint16_t count = 0;
  if (RB_GetCount(handle, &count) != S_DONE || count == 0) return rows;
  std::vector<ReadbackEntry> entries(count);
  if (RB_GetInfoAll(handle, entries.data(), count) != S_DONE) return rows;
  for (const ReadbackEntry& entry : entries) {
    ReadbackListRow row;
    row.checked = entry.m_enable != 0;
    row.method = operation_method == 1 ? NandReadMethodName(entry.m_read_flag) : "N/A";
    row.address = Hex8(entry.m_readback_addr);
    row.length = Hex8(entry.m_readback_len);
    row.file = entry.m_filename;
    rows.push_back(row);
  }
  return rows;
}

namespace {

AnsiString HeaderText(const BinHeaderInfo& h) {
  const uint64_t end = uint64_t{h.m_begin_addr} + h.m_length;
  return AnsiString::Format(
      "[%.36s]:  [%.72s]  (0x%08X), (0x%08X), (0x%08X + 0x%08X)=%llu, "
      "magic(0x%08X) ",
      h.m_header_name, h.m_header_sub_name, h.m_header_word1, h.m_header_word2, h.m_begin_addr,
      h.m_length, static_cast<unsigned long long>(end), h.m_magic);
}

}  // namespace

AnsiString RomInfoTip(DL_HANDLE handle, uint16_t row) {
  RomInfo info{};
  if (DL_Rom_GetInfo(handle, row, &info) != S_DONE) return AnsiString();
  if (info.m_rom_kind == ROM_KIND_SINGLE_HEADER) {
    BinHeaderInfo header{};
    if (DL_Rom_GetBinHeaderInfo(handle, row, &header) != S_DONE) return AnsiString();
    return HeaderText(header);
  }
  if (info.m_rom_kind == ROM_KIND_HEADER_LIST) {
    auto list = std::make_unique<BinHeaderInfoList>();
    if (DL_GetBinHeaderInfoAll(handle, list.get()) != S_DONE) return AnsiString();
    AnsiString text;
    const int count = list->m_count < KOLM_MAX_BIN_HEADERS ? list->m_count : KOLM_MAX_BIN_HEADERS;
    for (int i = 0; i < count; ++i) {
      text += AnsiString::Format("\n[%d]", i) + HeaderText(list->m_headers[i]);
    }
    return text;
  }
  if (info.m_rom_kind > 510 || AnsiString(info.m_name).CompareIC("ROM") != 0) return AnsiString();
  AnsiString file(info.m_filepath);
  if (file.Length() > 40) {
    const int slash = file.LastDelimiter("/");
    file = AnsiString::Format("%.12s.../%s", info.m_filepath, info.m_filepath + slash);
  }
  char project[128] = {};
  char label[128] = {};
  DL_GetProjectId(handle, project, sizeof project);
  DL_GetLoadLabel(handle, label, sizeof label);
  return AnsiString::Format(" %s  (%llu bytes), %s, %s ", file.c_str(),
                            static_cast<unsigned long long>(info.m_file_size), project, label);
}
