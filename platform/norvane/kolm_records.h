#pragma once
// Records of the Kolm library: the argument and result records of its
// operations and the information records it fills. The caller zeroes a
// record (value-initialise it: `ConnectArg arg{};`) and then sets its fields.
// Every callback field is followed by its user word, `<name>_arg`, which the
// library hands back as the callback's last argument. Texts are 8-bit and
// zero-terminated; the library never writes past a text field.
// Included by kolm.h.

#include <atomic>
#include <cstdint>

#include "platform/norvane/kolm_enums.h"

namespace win {
class SerialPort;
}

// ---------------------------------------------------------------- handles

struct DlHandleObject;
struct DlHandleListObject;
struct DaHandleObject;
struct RbHandleObject;
struct AuthHandleObject;
struct ScertHandleObject;
struct RootCertHandleObject;
struct SessionObject;
struct KolmLinkObject;

typedef DlHandleObject* DL_HANDLE;              // the images of one load
typedef DlHandleListObject* DL_HANDLE_LIST;     // the loads of Multi-Load
typedef DaHandleObject* DA_HANDLE;              // the download agent
typedef RbHandleObject* RB_HANDLE;              // the readback list
typedef AuthHandleObject* AUTH_HANDLE;          // authentication file
typedef ScertHandleObject* SCERT_HANDLE;        // certificate file
typedef RootCertHandleObject* ROOTCERT_HANDLE;  // root-certificate file
typedef SessionObject* SESSION_HANDLE;          // an open session with a phone
// The boot-ROM link of a running connect, handed to the before-DA hook and
// taken by Kolm_Write16.
typedef KolmLinkObject* KOLM_LINK;
// An open serial line (the power-on hook's device, Kolm_BootTarget's port).
typedef win::SerialPort* COM_HANDLE;

typedef std::atomic<int32_t> KolmStopFlag;

struct ConnectResult;
struct FormatReport;

// -------------------------------------------------------------- callbacks

// Every callback returns 0 to let the library go on; any other value stops
// the operation (the power-on hook returns 1 to stop).
typedef int (*StageInitCallbackFn)(void* user);
typedef int (*StageProgressCallbackFn)(uint8_t percent, uint32_t bytes_done, uint32_t bytes_total,
                                       void* user);
typedef int (*PercentCallbackFn)(uint8_t percent, void* user);
typedef int (*FormatInitCallbackFn)(uint32_t storage_type, uint32_t begin, uint32_t length,
                                    void* user);
// `file` is null when the data is read into a buffer.
typedef int (*ReadbackInitCallbackFn)(uint32_t storage_type, uint32_t addr, uint32_t length,
                                      const char* file, void* user);
typedef int (*PromptCallbackFn)(void* user);
typedef int (*DaReportCallbackFn)(const ConnectResult* report, void* user);
typedef int (*FormatReportCallbackFn)(const FormatReport* report, void* user);
typedef int (*PowerOnCallbackFn)(COM_HANDLE port, void* user);
typedef int (*BeforeDaCallbackFn)(KOLM_LINK link, KolmStopFlag* stop, void* user);
// Answers the boot ROM's challenge: writes at most `answer_capacity` bytes
// into `answer` and their count into `*answer_len`; 0 on success.
typedef int (*ChallengeCallbackFn)(const uint8_t* challenge, uint32_t challenge_len,
                                   uint8_t* answer, uint32_t answer_capacity, uint32_t* answer_len,
                                   void* user);
typedef int (*ChallengeEndCallbackFn)(void* user);
typedef int (*MemoryTestProgressCallbackFn)(uint32_t value, void* user);

// ------------------------------------------------------------- connection

struct ComPortSetting {
  uint8_t m_com_port;  // COM number
  UART_BAUDRATE m_baudrate;
  uint32_t m_read_timeout_ms;   // 0x0FFFFFFF: the library's default
  uint32_t m_write_timeout_ms;  // 0x0FFFFFFF: the library's default
};

// One memory region of a load as the boot ROM is told about it.
struct ScatterBootRegion {
  uint32_t m_begin_addr;
  uint32_t m_length;
};

// The scatter-derived part of a boot record (Scatter_GetBootSetting).
struct ScatterBootSetting {
  uint32_t m_valid;  // 1 when filled from a readable scatter or config file
  HW_StorageType_E m_storage_type;
  uint32_t m_region_count;
  ScatterBootRegion m_regions[KOLM_MAX_ROM_ENTRIES];
  char m_project_id[128];
  char m_flash_name[128];
};

struct BootArg {
  BBCHIP_TYPE m_bbchip_type;
  EXT_CLOCK m_ext_clock;
  uint32_t m_ms_boot_timeout;
  uint32_t m_max_start_cmd_retry_count;
  PowerOnCallbackFn m_cb_power_on;
  void* m_cb_power_on_arg;
  BeforeDaCallbackFn m_cb_before_da;
  void* m_cb_before_da_arg;  // the caller's address of the detected-chip word
  uint32_t m_speedup_kolm_baudrate;
  AUTH_HANDLE m_auth_handle;
  ChallengeCallbackFn m_cb_challenge;
  void* m_cb_challenge_arg;
  ChallengeEndCallbackFn m_cb_challenge_end;
  void* m_cb_challenge_end_arg;
  SCERT_HANDLE m_scert_handle;
  uint32_t* m_p_emi_bank0_cfg;  // null: automatic
  uint32_t* m_p_emi_bank1_cfg;
  DA_HANDLE m_da_handle;  // null: skip the DA (boot ROM only)
  StageInitCallbackFn m_cb_download_da_init;
  void* m_cb_download_da_init_arg;
  StageProgressCallbackFn m_cb_download_da;
  void* m_cb_download_da_arg;
  uint32_t m_usb_enable;
  ScatterBootSetting m_scatter_boot_setting;
  uint32_t m_rootcert_force_assign;
  ROOTCERT_HANDLE m_rootcert_handle;
  uint32_t m_enable_usb_2_0;
};

// External memory interface words: m_enable (1: the caller's manual DRAM
// values), then the 30 register words in the configuration's order.
struct EmiSetting {
  uint32_t m_enable;
  uint32_t m_emi_gen_a, m_emi_gen_b, m_emi_gen_c, m_emi_gen_d;
  uint32_t m_emi_con_i, m_emi_con_i_ext, m_emi_con_j, m_emi_con_k, m_emi_con_l, m_emi_con_m,
      m_emi_con_n;
  uint32_t m_emi_del_a, m_emi_del_b, m_emi_del_c, m_emi_del_d, m_emi_del_e, m_emi_del_f,
      m_emi_del_g, m_emi_del_h, m_emi_del_i, m_emi_del_j;
  uint32_t m_emi_arb_a, m_emi_arb_b, m_emi_arb_c, m_emi_arb_d, m_emi_arb_e, m_emi_arb_f,
      m_emi_arb_g, m_emi_arb_h, m_emi_arb_i;
};

struct ConnectArg {
  BootArg m_boot_arg;
  DaReportCallbackFn m_cb_da_report;
  void* m_cb_da_report_arg;
  PromptCallbackFn m_cb_pre_process;
  void* m_cb_pre_process_arg;
  uint8_t m_baudrate_full_sync_count;
  uint32_t m_connect_word_a;
  uint32_t m_connect_word_b;
  uint32_t m_nand_chip_select;
  uint32_t* m_p_nand_acccon;  // null: automatic
  uint32_t m_enable_dram_setting;
  EmiSetting m_dram_emi_setting;
  uint32_t m_enable_download_without_battery;
  uint32_t m_disable_flashID_comparison;
  uint32_t m_connect_word;
};

// External RAM as the DA detected it.
struct RamDetectResult {
  int32_t m_status;  // 0 detected, 3005 data floating, 3006 not accessible, else not detected
  RAM_TYPE_E m_type;
  uint32_t m_bus_width;  // bits
  uint32_t m_size;       // bytes
};

// What the boot ROM and the DA reported about the target. The DA report
// callback receives it; Kolm_DaReportToString turns it into texts.
struct ConnectResult {
  BBCHIP_TYPE m_bbchip_type;  // detected chip; the before-DA hook's user word points here
  char m_chip_name[45];
  uint8_t m_usb_dl_status;  // USB download status of the target
  EXT_CLOCK m_ext_clock;
  uint32_t m_fw_version;
  int32_t m_nor_status;  // 0: a NOR flash was detected
  uint16_t m_nor_device_id;
  uint32_t m_nor_size;
  int32_t m_nand_status;  // 0: a NAND flash was detected
  uint16_t m_nand_device_id;
  uint32_t m_nand_size;
  int32_t m_emmc_status;        // 0: an eMMC was detected
  uint32_t m_emmc_size_blocks;  // 512-byte blocks
  int32_t m_int_sram_status;
  uint32_t m_int_sram_size;
  int32_t m_ram_status;  // external RAM detection status (0 detected)
  RAM_TYPE_E m_ram_type;
  uint32_t m_ram_bus_width;
  uint32_t m_ram_size;
  uint32_t m_nsp_error_code;  // secure-platform code (low byte shown)
  char m_flash_id[40];
  char m_da_version[16];
  DL_HANDLE m_dl_handle;  // the load the target accepted (Multi-Load)
};

struct BootResult {
  BBCHIP_TYPE m_bbchip_type;
  EXT_CLOCK m_ext_clock;
  char m_chip_name[45];
  uint32_t m_fw_version;
  uint32_t m_nsp_error_code;
};

// ---------------------------------------------------------- single calls

struct DownloadArg {
  DL_HANDLE m_dl_handle;            // single load
  DL_HANDLE_LIST m_dl_handle_list;  // Multi-Load
  StageInitCallbackFn m_cb_download_flash_init;
  void* m_cb_download_flash_init_arg;
  StageProgressCallbackFn m_cb_download_flash;
  void* m_cb_download_flash_arg;
  StageInitCallbackFn m_cb_download_fs_init;
  void* m_cb_download_fs_init_arg;
  StageProgressCallbackFn m_cb_download_fs;
  void* m_cb_download_fs_arg;
  StageInitCallbackFn m_cb_download_partition_init;
  void* m_cb_download_partition_init_arg;
  StageProgressCallbackFn m_cb_download_partition;
  void* m_cb_download_partition_arg;
  ReadbackInitCallbackFn m_cb_readback_init;
  void* m_cb_readback_init_arg;
  StageProgressCallbackFn m_cb_readback;
  void* m_cb_readback_arg;
  StageInitCallbackFn m_cb_download_bootloader_init;
  void* m_cb_download_bootloader_init_arg;
  StageProgressCallbackFn m_cb_download_bootloader;
  void* m_cb_download_bootloader_arg;
  PromptCallbackFn m_cb_post_process_prompt;
  void* m_cb_post_process_prompt_arg;
  PromptCallbackFn m_cb_fat_changed;
  void* m_cb_fat_changed_arg;
  // Parameter data (single load; in Multi-Load the DA report callback fills
  // them for the load the target accepted, so the library reads them after it).
  uint32_t m_sec_setting_enable;
  uint32_t m_sec_setting_value;
  uint32_t m_cust_para_enable;
  uint32_t m_cust_para_len;
  uint8_t* m_cust_para_buf;
  uint32_t m_sec_ro_enable;
  uint32_t m_sec_ro_len;
  uint8_t* m_sec_ro_buf;
  uint32_t m_otp_enable;
  OTP_OPERATION m_otp_operation;
  uint32_t m_otp_addr;
  uint32_t m_otp_len;
  uint8_t* m_otp_buf;
  StageInitCallbackFn m_cb_update_param_init;
  void* m_cb_update_param_init_arg;
  PercentCallbackFn m_cb_update_param;
  void* m_cb_update_param_arg;
  uint32_t m_format_after_download;
  uint32_t m_auto_format_fat;
  uint32_t m_erase_validation;
  uint32_t m_format_begin_addr;
  uint32_t m_format_length;
  uint32_t m_emmc_format_range[6];  // BP1, GP1, UA: start and length in 512-byte blocks
  FormatInitCallbackFn m_cb_format_init;
  void* m_cb_format_init_arg;
  PercentCallbackFn m_cb_format;
  void* m_cb_format_arg;
  FormatReportCallbackFn m_cb_format_report;
  void* m_cb_format_report_arg;
  StageInitCallbackFn m_cb_post_process_init;
  void* m_cb_post_process_init_arg;
  PercentCallbackFn m_cb_post_process;
  void* m_cb_post_process_arg;
  uint32_t m_check_target_resource_layout;
  uint32_t m_check_bbchip_eco_version;
  uint32_t m_sequential_download;
  uint32_t m_enable_wdt_timeout;
  uint16_t m_wdt_timeout_ms;
  uint32_t m_gps_enable;
  uint32_t m_gps_gpio_power;
  uint32_t m_gps_gpio_reset;
  uint32_t m_gps_gpio_standby;
  uint32_t m_gps_gpio_32k;
  StageInitCallbackFn m_cb_pre_format_init;
  void* m_cb_pre_format_init_arg;
  PercentCallbackFn m_cb_pre_format;
  void* m_cb_pre_format_arg;
  uint32_t m_enable_fat_range_check_before_dl;
  uint32_t m_wdt_mode_a;
  uint32_t m_wdt_mode_b;
  uint32_t m_keep_cbr_region_intact;
  LINUX_NVRAM_PARTITION_OPTION m_backup_nvram_partition;
  uint32_t m_nor_safe_mode;
};

struct DownloadResult {
  uint32_t m_images_written;  // images written by this download
  uint64_t m_bytes_written;
  uint32_t m_bootloader_not_updated;  // warning 1
  uint32_t m_bootloader_mismatch;     // warning 2
  uint32_t m_boot_cert_not_updated;   // warning 3
};

struct ReadbackArg {
  HW_StorageType_E m_storage_type;
  RB_HANDLE m_rb_handle;
  ReadbackInitCallbackFn m_cb_readback_init;
  void* m_cb_readback_init_arg;
  StageProgressCallbackFn m_cb_readback;
  void* m_cb_readback_arg;
};

struct ReadbackResult {
  uint32_t m_entries_read;
  uint64_t m_bytes_read;
};

struct FormatArg {
  HW_StorageType_E m_storage_type;
  uint32_t m_erase_validation;
  FORMAT_ACTION_TYPE_E m_format_action;
  // NOR: byte range.
  uint32_t m_format_begin_addr;
  uint32_t m_format_length;
  // NAND: erase flag and byte range.
  uint32_t m_nand_erase_flag;
  uint32_t m_nand_begin_addr;
  uint32_t m_nand_length;
  // eMMC: ranges of the three partitions in 512-byte blocks.
  uint32_t m_emmc_bp1_begin;
  uint32_t m_emmc_bp1_length;
  uint32_t m_emmc_gp1_begin;
  uint32_t m_emmc_gp1_length;
  uint32_t m_emmc_ua_begin;
  uint32_t m_emmc_ua_length;
  FormatInitCallbackFn m_cb_format_init;
  void* m_cb_format_init_arg;
  PercentCallbackFn m_cb_format;
  void* m_cb_format_arg;
  FormatReportCallbackFn m_cb_format_report;
  void* m_cb_format_report_arg;
  uint32_t m_enable_wdt_timeout;
  uint16_t m_wdt_timeout_ms;
  uint32_t m_wdt_mode_a;
  uint32_t m_wdt_mode_b;
  uint32_t m_nor_safe_mode;
};

// What a format did, handed to the format report callback.
struct FormatReport {
  uint32_t m_begin_addr;
  uint32_t m_length;
  uint32_t m_total_blocks;
  uint32_t m_bad_blocks;
  uint32_t m_error_blocks;
};

struct FormatResult {
  FormatReport m_report;
};

struct ParameterArg {
  DL_HANDLE m_dl_handle;
  uint32_t m_sec_setting_enable;
  uint32_t m_sec_setting_write;  // 1
  uint32_t m_sec_setting_value;
  uint32_t m_cust_para_enable;
  uint32_t m_cust_para_write;  // 1 write, 0 read
  uint32_t m_cust_para_len;    // read: in, the buffer's size; out, the bytes read
  uint8_t* m_cust_para_buf;
  uint32_t m_sec_ro_enable;
  uint32_t m_sec_ro_write;
  uint32_t m_sec_ro_len;
  uint8_t* m_sec_ro_buf;
  uint32_t m_otp_enable;
  OTP_OPERATION m_otp_operation;  // OTP_READ reads
  uint32_t m_otp_addr;
  uint32_t m_otp_len;
  uint8_t* m_otp_buf;
  StageInitCallbackFn m_cb_update_param_init;
  void* m_cb_update_param_init_arg;
  PercentCallbackFn m_cb_update_param;
  void* m_cb_update_param_arg;
  StageInitCallbackFn m_cb_post_process_init;
  void* m_cb_post_process_init_arg;
  PercentCallbackFn m_cb_post_process;
  void* m_cb_post_process_arg;
  uint32_t m_gps_enable;
  uint32_t m_gps_gpio_power;
  uint32_t m_gps_gpio_reset;
  uint32_t m_gps_gpio_standby;
  uint32_t m_gps_gpio_32k;
};

struct ParameterResult {
  uint32_t m_areas_written;
  uint32_t m_areas_read;
};

struct EnableBootArg {
  uint32_t m_boot_cert_len;
  uint8_t* m_boot_cert_buf;
  StageInitCallbackFn m_cb_enable_boot_init;
  void* m_cb_enable_boot_init_arg;
  PercentCallbackFn m_cb_enable_boot;
  void* m_cb_enable_boot_arg;
};

struct EnableBootResult {
  uint32_t m_boot_enabled;
};

// ---------------------------------------------------------------- session

struct SessionConnectArg {
  uint32_t m_read_timeout_ms;
  uint32_t m_write_timeout_ms;
  BootArg m_boot_arg;  // its before-DA user word points at SessionConnectResult::m_bbchip_type
  PromptCallbackFn m_cb_pre_process;
  void* m_cb_pre_process_arg;
  uint32_t m_connect_word_a;
  uint32_t m_connect_word_b;
  uint32_t m_nand_chip_select;
  uint32_t* m_p_nand_acccon;
  uint32_t m_enable_download_without_battery;
  uint32_t m_disable_flashID_comparison;
  uint32_t m_connect_word;
};

struct SessionConnectResult {
  BBCHIP_TYPE m_bbchip_type;
  char m_chip_name[45];
  EXT_CLOCK m_ext_clock;
  int32_t m_nor_status;  // 0: a NOR flash was detected
  uint16_t m_nor_device_id;
  uint32_t m_nor_size;
  int32_t m_nand_status;  // 0: a NAND flash was detected
  uint16_t m_nand_device_id;
  uint32_t m_nand_size;
  int32_t m_emmc_status;
  uint32_t m_emmc_size_blocks;
  int32_t m_int_sram_status;  // 0 detected, 3005 floating, 3006 not accessible, else not detected
  uint32_t m_int_sram_size;
  RamDetectResult m_ext_ram;
  uint32_t m_nsp_error_code;
};

struct MemoryTestArg {
  MEMORY_DEVICE_E m_memory_device;
  uint32_t m_start_addr;
  uint32_t m_size;
  MEMORY_ACCESS_WIDTH_E m_access_width;
  MEMORY_TEST_KIND_E m_test_kind;
  uint32_t m_pattern;
  MemoryTestProgressCallbackFn m_cb_progress;
  void* m_cb_progress_arg;
};

struct MemoryTestResult {
  uint32_t m_fail_addr;        // first failing address (test failed)
  uint32_t m_expected;         // value written there
  uint32_t m_actual;           // value read back
  uint32_t m_failed_bit;       // data or address line that failed
  uint32_t m_bad_block_count;  // NAND: bad blocks met
};

// ------------------------------------------------------ information records

struct RomSetting {
  ROM_SETTING_FAMILY m_version;  // 0 invalid, 1 config file, 2 scatter file
  uint32_t m_entry_count;
  uint64_t m_file_size;
  uint64_t m_content_hash;  // of the parsed file, checked again by DL_CreateROMEntries
  char m_path[512];
  int32_t m_error_line;    // the line a syntax error was found on (0: none)
  char m_error_text[256];  // what was wrong, naming the file and line
};

// One image entry of a load.
struct RomInfo {
  uint16_t m_index;
  uint32_t m_enable;
  // The kind (ROM_KIND); 0x10000000..0x100000FF: the entry is in error (its
  // status word), with the reason in m_error_text.
  uint32_t m_rom_kind;
  char m_name[80];
  char m_filepath[256];
  uint32_t m_region_addr;              // as written in the file: absolute or an offset
  uint32_t m_region_addr_is_relative;  // 1: m_region_addr is an offset from the previous region
  uint32_t m_begin_addr;               // resolved start address
  uint32_t m_end_addr;                 // last byte of the image (begin when nothing is loaded)
  uint32_t m_max_length;               // room of the region (0: up to the next region)
  uint64_t m_file_size;
  uint32_t m_loaded;  // a file is bound to the entry
  char m_error_text[256];
};

// One image entry of a configuration-file load (the _Ex family; the boot
// loader is apart, see DL_BL_GetInfo).
struct RomInfoEx {
  char m_name[80];
  uint16_t m_index;
  uint32_t m_enable;
  uint32_t m_begin_addr;
  uint32_t m_end_addr;
  char m_filepath[256];
};

struct SecureInfo {
  SECURE_INFO_LOAD_VERSION m_rom_setting_version;  // 0 scatter load, 1 config-file load
  HW_StorageType_E m_storage_type;
  uint32_t m_param_files_needed;
  uint32_t m_cust_para_allowed;
  uint32_t m_load_usb_support;
  uint32_t m_usb_dl_flag1;
  uint32_t m_usb_dl_flag2;
};

struct BinHeaderInfo {
  char m_header_name[36];
  char m_header_sub_name[72];
  uint32_t m_header_word1;
  uint32_t m_header_word2;
  uint32_t m_begin_addr;
  uint32_t m_length;
  uint32_t m_magic;
};

struct BinHeaderInfoList {
  uint16_t m_count;
  BinHeaderInfo m_headers[KOLM_MAX_BIN_HEADERS];
};

struct ReadbackEntry {
  char m_filename[256];
  uint32_t m_readback_addr;
  uint32_t m_readback_len;
  uint32_t m_enable;
  NAND_READ_FLAG m_read_flag;
};

struct DaInfo {
  char m_filepath[256];
  uint32_t m_start_addr;
  uint32_t m_code_length;
  uint32_t m_code_crc;
  char m_version[13];
  char m_build_date[64];
};

// A list of USB identity filters ("VID_xxxx&PID_yyyy" texts).
struct PortFilter {
  uint32_t m_count;
  const char* const* m_filters;
};
