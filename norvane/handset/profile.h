#pragma once
// The profile of one virtual phone: its chip, memories, parameter areas,
// security, the functions it offers and the faults it starts with. Kept as
// "handset.ini" in the handset folder; PROTOCOL.md lists every key.

#include <cstdint>
#include <string>
#include <vector>

#include "norvane/wire/protocol.h"

namespace handset {

struct BadCell {
  uint32_t address = 0;    // byte address in the external RAM
  uint32_t stuck_low = 0;  // bits of the 32-bit word at that address that always read 0
};

struct ProfileFaults {
  uint64_t drop_after_bytes = 0;      // 0: never; else the line drops after that many bytes
  uint32_t corrupt_frames = 0;        // the first N frames the phone sends are damaged
  uint32_t busy_replies = 0;          // the first N requests are answered "busy"
  std::string fail_command;           // a command name (see FaultKinds) ...
  uint32_t fail_status = 0;           // ... whose first call answers this status
  uint32_t stall_after_requests = 0;  // 0: never; else the phone goes silent after N requests
};

struct Profile {
  // [chip]
  uint32_t chip_type = 10;  // BBCHIP_TYPE number
  std::string chip_name = "QN418";
  uint16_t hw_code = 0x6418;
  uint16_t hw_subcode = 0x8A00;
  uint16_t hw_version = 0xCA00;
  uint16_t sw_version = 0x0001;
  uint32_t ext_clock = 2;  // EXT_CLOCK number (2: 26 MHz)
  uint32_t boot_rom_version = 1;
  uint8_t usb_dl_status = 0;

  // [storage]
  wire::StorageKind storage = wire::StorageKind::Nor;
  uint32_t flash_id = 0x0089;
  std::string flash_name = "NRV_NOR_32M";
  uint64_t flash_size = 32u << 20;
  uint32_t page_size = 512;
  uint32_t block_size = 64u << 10;
  std::vector<uint32_t> bad_blocks;  // NAND block numbers

  // [ram]
  uint32_t int_sram_status = 0;
  uint64_t int_sram_size = 256u << 10;
  wire::RamKind ext_ram_kind = wire::RamKind::Dram;
  uint64_t ext_ram_size = 8u << 20;
  bool ext_ram_found_at_connect = true;  // else only RamDetect finds it
  bool ext_ram_needs_emi = false;        // RamDetect finds it only with EMI words
  std::vector<BadCell> bad_cells;

  // [params]
  uint32_t otp_size = 1024;
  bool otp_locked = false;  // locked from the start (a lock written later is kept in state.ini)
  uint32_t sec_ro_size = 8192;
  uint32_t cust_para_size = 4096;

  // [security]
  bool auth_required = false;
  std::string challenge_key_hex;  // empty: the default key
  bool cert_required = false;
  std::string cert_sha256;  // hex; empty: any non-empty certificate is accepted
  bool rootcert_required = false;
  std::string rootcert_sha256;

  // [functions]
  std::vector<std::string> functions;

  // [faults]
  ProfileFaults faults;

  // The DA's version text when the body carries none.
  std::string default_da_version = "1.0";

  bool Offers(const std::string& function) const;
};

// Every function a phone can offer; the default profile offers them all.
const std::vector<std::string>& AllFunctions();

// Reads DIR/handset.ini; a folder without one gets the default profile
// written first. False with a message naming the file, key and value.
bool LoadProfile(const std::string& folder, Profile* out, std::string* error);
// Writes `profile` as DIR/handset.ini.
bool SaveProfile(const std::string& folder, const Profile& profile, std::string* error);

}  // namespace handset
