// The library's constant texts: status names, flash names, OTP operations,
// the DA report and the library's own version.
#include <cstdio>

#include "norvane/kolm/files/text.h"
#include "platform/norvane/kolm.h"

namespace {

struct FlashName {
  uint16_t id;
  const char* name;
};

// Device ids the DA reports for the flash parts it knows.
constexpr FlashName kNorFlashNames[] = {
    {0x0089, "NRV_NOR_32M"},   {0x2201, "NRV_NOR_8M_A"},  {0x2202, "NRV_NOR_16M_A"},
    {0x2203, "NRV_NOR_32M_A"}, {0x2204, "NRV_NOR_64M_A"}, {0x2205, "NRV_NOR_128M_A"},
    {0x227E, "NRV_NOR_64M_B"}, {0x2281, "NRV_SF_32M"},    {0x2282, "NRV_SF_64M"},
    {0x2283, "NRV_SF_128M"},
};

constexpr FlashName kNandFlashNames[] = {
    {0xEC75, "NRV_NAND_32MB_SP"},  {0xEC76, "NRV_NAND_64MB_SP"},  {0xECF1, "NRV_NAND_128MB_LP"},
    {0xECDA, "NRV_NAND_256MB_LP"}, {0xECDC, "NRV_NAND_512MB_LP"}, {0x9801, "NRV_EMMC_4GB"},
    {0x9802, "NRV_EMMC_8GB"},
};

template <size_t N>
const char* FindFlashName(const FlashName (&table)[N], uint16_t id, const char* unknown) {
  for (const auto& e : table) {
    if (e.id == id) return e.name;
  }
  return unknown;
}

const char* RamTypeText(uint32_t type) {
  switch (type) {
    case RAM_TYPE_SRAM:
      return "SRAM";
    case RAM_TYPE_DRAM:
      return "DRAM";
    default:
      return "none";
  }
}

}  // namespace

const char* Kolm_StatusToString(int status) {
  const char* name = KolmStatusName(status);
  return name != nullptr ? name : "S_UNKNOWN_STATUS";
}

const char* Kolm_GetNorFlashName(uint16_t device_id) {
  return FindFlashName(kNorFlashNames, device_id, "Unknown NOR flash");
}

const char* Kolm_GetNandFlashName(uint16_t device_id) {
  return FindFlashName(kNandFlashNames, device_id, "Unknown NAND flash");
}

const char* Kolm_OtpOperationToString(int operation) {
  switch (operation) {
    case OTP_READ:
      return "OTP_READ";
    case OTP_WRITE:
      return "OTP_WRITE";
    case OTP_LOCK:
      return "OTP_LOCK";
    case OTP_WRITE_AND_LOCK:
      return "OTP_WRITE_AND_LOCK";
    default:
      return "OTP_UNKNOWN";
  }
}

int Kolm_DaReportToString(const ConnectResult* report, char* chip_text, uint32_t chip_size,
                          char* ram_text, uint32_t ram_size, char* detail_text,
                          uint32_t detail_size) {
  if (report == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  std::string chip_name = kolm::FieldText(report->m_chip_name, sizeof(report->m_chip_name));
  kolm::CopyText(chip_text, chip_size,
                 kolm::Format("%s (%u)", chip_name.empty() ? "unknown chip" : chip_name.c_str(),
                              static_cast<unsigned>(report->m_bbchip_type)));
  std::string ram;
  if (report->m_ram_status == 0) {
    ram = kolm::Format("%s %uKB", RamTypeText(report->m_ram_type),
                       static_cast<unsigned>(report->m_ram_size >> 10));
  } else {
    ram = kolm::Format("%s not detected (%d)", RamTypeText(report->m_ram_type),
                       static_cast<int>(report->m_ram_status));
  }
  kolm::CopyText(ram_text, ram_size, ram);
  std::string detail;
  if (report->m_nor_status == 0) {
    detail += kolm::Format(
        "NOR: %s (0x%04X), %u bytes\r\n", Kolm_GetNorFlashName(report->m_nor_device_id),
        static_cast<unsigned>(report->m_nor_device_id), static_cast<unsigned>(report->m_nor_size));
  }
  if (report->m_nand_status == 0) {
    detail += kolm::Format("NAND: %s (0x%04X), %u bytes\r\n",
                           Kolm_GetNandFlashName(report->m_nand_device_id),
                           static_cast<unsigned>(report->m_nand_device_id),
                           static_cast<unsigned>(report->m_nand_size));
  }
  if (report->m_emmc_status == 0) {
    detail += kolm::Format("eMMC: %u blocks of 512 bytes\r\n",
                           static_cast<unsigned>(report->m_emmc_size_blocks));
  }
  if (report->m_int_sram_status == 0) {
    detail +=
        kolm::Format("Internal SRAM: %u bytes\r\n", static_cast<unsigned>(report->m_int_sram_size));
  }
  std::string da = kolm::FieldText(report->m_da_version, sizeof(report->m_da_version));
  if (!da.empty()) detail += "DA: " + da + "\r\n";
  kolm::CopyText(detail_text, detail_size, detail);
  return S_DONE;
}

int Kolm_GetDLLInfo(const char** version, const char** release_type, const char** build_date,
                    void* /*reserved*/) {
  if (version != nullptr) *version = "1.0.0";
  if (release_type != nullptr) *release_type = "Release";
  if (build_date != nullptr) *build_date = __DATE__;
  return S_DONE;
}
