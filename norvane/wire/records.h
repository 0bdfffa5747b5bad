#pragma once
// What the boot ROM and the download agent report.

#include <cstdint>
#include <string>
#include <vector>

#include "norvane/wire/protocol.h"

namespace wire {

// The boot ROM's answer to GetChipInfo.
struct ChipInfo {
  uint32_t chip_type = 0;  // BBCHIP_TYPE number
  std::string chip_name;
  uint16_t hw_code = 0;
  uint16_t hw_subcode = 0;
  uint16_t hw_version = 0;
  uint16_t sw_version = 0;
  uint32_t ext_clock = 0;  // EXT_CLOCK number
  uint32_t boot_rom_version = 0;
  uint8_t usb_dl_status = 0;
  bool auth_required = false;      // the challenge must be answered before the DA
  bool cert_required = false;      // a certificate must be sent before the DA
  bool rootcert_required = false;  // a root certificate must be sent before the DA
  uint32_t nsp_error_code = 0;     // secure-platform code of the last refusal
};

// One RAM detection: status 0 detected, 3005 floating, 3006 not accessible,
// other values not detected.
struct RamInfo {
  uint32_t status = 0;
  RamKind kind = RamKind::None;
  uint64_t size = 0;
};

// One flash device: status 0 detected.
struct FlashInfo {
  uint32_t status = 0;
  uint16_t device_id = 0;
  uint64_t size = 0;
  std::string name;
};

// The download agent's report once it runs.
struct DaReport {
  StorageKind storage = StorageKind::Nor;
  uint32_t flash_id = 0;
  std::string flash_name;
  uint64_t flash_size = 0;
  uint32_t page_size = 0;
  uint32_t block_size = 0;
  FlashInfo nor;   // status 0 when the storage is NOR
  FlashInfo nand;  // status 0 when the storage is NAND or eMMC
  uint32_t int_sram_status = 0;
  uint64_t int_sram_size = 0;
  RamInfo ext_ram;
  uint32_t otp_size = 0;
  bool otp_locked = false;
  uint32_t sec_ro_size = 0;
  uint32_t cust_para_size = 0;
  uint32_t sec_setting = 0;
  bool boot_enabled = false;
  uint32_t bad_block_count = 0;
  std::string da_version;
  std::vector<std::string> functions;  // what this phone offers (profile "functions")
};

struct MemoryTestRequest {
  MemoryDevice device = MemoryDevice::Sram;
  uint32_t start = 0;
  uint32_t size = 0;
  uint32_t access_width = 2;  // 0 byte, 1 16-bit, 2 32-bit
  MemoryTestKind kind = MemoryTestKind::Pattern;
  uint32_t pattern = 0;
};

struct MemoryTestOutcome {
  uint32_t status = 0;           // 0 passed, else the failure (3089 ... 3099, 3100)
  uint64_t bad_address = 0;      // where it failed
  uint32_t expected = 0;         // value written there
  uint32_t actual = 0;           // value read back
  uint32_t bad_block_count = 0;  // NAND
};

}  // namespace wire
