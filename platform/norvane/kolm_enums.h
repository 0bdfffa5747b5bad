#pragma once
// Enumerations of the Kolm library: chip types, clocks, baud rates, storage
// kinds, format actions and the small value sets the records carry.
// Included by kolm.h; not meant to be included on its own by callers.

#include <cstdint>

// Chip models of the Norvane baseband family. The values have gaps.
enum BBCHIP_TYPE : uint32_t {
  QN410 = 0,
  QN410B = 1,
  QN422 = 2,
  QN422B = 4,
  QN457 = 5,
  QN436 = 6,
  QN462 = 7,
  QN445 = 8,
  QN427 = 9,
  QN418 = 10,
  QN418M = 11,
  QN439 = 12,
  QN471 = 13,
  QN491T = 14,
  QN403 = 15,
  QN445D = 16,
  QN418D = 17,
  QN403P = 18,
  QN483 = 19,
  QN451 = 20,
  QN451B = 21,
  QK442_MD = 22,
  QK442_AP = 23,
  QN491A = 24,
  QN442_MD = 25,
  QN442_AP = 26,
  QN414 = 27,
  QN468T = 28,
  QN475T = 29,
  QN491B = 30,
  QN475 = 32,
  QN475D = 33,
  QN406 = 34,
  QN432 = 37,
  QN432H = 38,
  QN478B = 40,
  QN425 = 128,
  QN468 = 129,
  QN409 = 130,
  QN425M = 131,
  QN425W = 132,
  AUTO_DETECT_BBCHIP = 254,
  UNKNOWN_BBCHIP_TYPE = 255,
};

// External clock of the target.
enum EXT_CLOCK : uint32_t {
  EXT_13M = 1,
  EXT_26M = 2,
  EXT_39M = 3,
  EXT_52M = 4,
  AUTO_DETECT_EXT_CLOCK = 254,
  UNKNOWN_EXT_CLOCK = 255,
};

// Line speed of the boot ROM and DA connection.
enum UART_BAUDRATE : uint32_t {
  UART_BAUD_921600 = 1,
  UART_BAUD_460800 = 2,
  UART_BAUD_230400 = 3,
  UART_BAUD_115200 = 4,
  UART_BAUD_57600 = 5,
  UART_BAUD_38400 = 6,
  UART_BAUD_19200 = 7,
  UART_BAUD_9600 = 8,
  UART_BAUD_4800 = 9,
  UART_BAUD_2400 = 10,
  UART_BAUD_1200 = 11,
  UART_BAUD_300 = 12,
  UART_BAUD_110 = 13,
};

// What a format (or the format after a download) does.
enum FORMAT_ACTION_TYPE_E : uint32_t {
  NOT_FORMAT = 0,
  FAT_FORMAT = 1,
  NORMAL_MANUAL_FORMAT = 2,
  EMMC_MANUAL_FORMAT = 3,
  REGION_FROMAT = 4,
  TOTAL_FORMAT = 5,
};

// The flash kind of the target.
enum HW_StorageType_E : uint32_t {
  HW_STORAGE_NOR = 0,
  HW_STORAGE_NAND = 1,
  HW_STORAGE_EMMC = 2,
};

// Backup of a Linux NVRAM partition around a download.
enum LINUX_NVRAM_PARTITION_OPTION : uint32_t {
  LNP_NONE = 0,
  LNP_BACKUP_RESTORE = 1,
  LNP_RESTORE_ONLY = 2,
};

// The family of a parsed scatter or configuration file, as RomSetting_Load
// reports it in RomSetting::m_version.
enum ROM_SETTING_FAMILY : uint32_t {
  ROM_SETTING_INVALID = 0,
  ROM_SETTING_CONFIG_FILE = 1,
  ROM_SETTING_SCATTER_FILE = 2,
};

// The family of a load as DL_GetSecureInfo reports it in
// SecureInfo::m_rom_setting_version (note: not the values above).
enum SECURE_INFO_LOAD_VERSION : uint32_t {
  SECURE_INFO_SCATTER_LOAD = 0,
  SECURE_INFO_CONFIG_LOAD = 1,
};

// Image kinds of RomInfo::m_rom_kind.
enum ROM_KIND : uint32_t {
  ROM_KIND_BOOTLOADER = 0,       // boot-loader image, USB rules of flag 1
  ROM_KIND_NORMAL = 1,           // ordinary code or data image
  ROM_KIND_EXT_BOOTLOADER = 2,   // second-stage boot loader, USB rules of both flags
  ROM_KIND_SINGLE_HEADER = 257,  // image with one bin header
  ROM_KIND_HEADER_LIST = 258,    // image with a list of bin headers
};

// Kind words from ROM_KIND_ERROR_FIRST to ROM_KIND_ERROR_LAST mark an entry in
// error: ROM_KIND_ERROR_FIRST + its ROM_ERROR_REASON.
constexpr uint32_t ROM_KIND_ERROR_FIRST = 0x10000000;
constexpr uint32_t ROM_KIND_ERROR_LAST = 0x100000FF;

// Reasons of an entry in error (added to ROM_KIND_ERROR_FIRST).
enum ROM_ERROR_REASON : uint32_t {
  ROM_ERROR_FILE_MISSING = 0,
  ROM_ERROR_FILE_UNREADABLE = 1,
  ROM_ERROR_TOO_LARGE = 2,
  ROM_ERROR_BAD_HEADER = 3,
};

// OTP operations of ParameterArg::m_otp_operation and DownloadArg::m_otp_operation.
enum OTP_OPERATION : uint32_t {
  OTP_READ = 0,
  OTP_WRITE = 1,
  OTP_LOCK = 2,
  OTP_WRITE_AND_LOCK = 3,
};

// Read methods of a NAND readback (ReadbackEntry::m_read_flag).
enum NAND_READ_FLAG : uint32_t {
  NAND_READ_PAGE_SPARE = 0,
  NAND_READ_PAGE_ONLY = 1,
  NAND_READ_SPARE_ONLY = 2,
  NAND_READ_PAGE_WITH_ECC = 3,
  NAND_READ_PAGE_SPARE_BMT = 5,
  NAND_READ_PAGE_ONLY_BMT = 6,
  NAND_READ_PAGE_SPARE_WITH_ECC = 7,
};

// Memory tests (MemoryTestArg).
enum MEMORY_DEVICE_E : uint32_t {
  MEMORY_DEVICE_NOR = 0,
  MEMORY_DEVICE_NAND = 1,
  MEMORY_DEVICE_SRAM = 2,
  MEMORY_DEVICE_DRAM = 3,
};

enum MEMORY_ACCESS_WIDTH_E : uint32_t {
  MEMORY_ACCESS_8BIT = 0,
  MEMORY_ACCESS_16BIT = 1,
  MEMORY_ACCESS_32BIT = 2,
};

enum MEMORY_TEST_KIND_E : uint32_t {
  MEMORY_TEST_PATTERN = 1,
  MEMORY_TEST_INC_DEC = 2,
  MEMORY_TEST_ADDRESS_BUS = 3,
  MEMORY_TEST_DATA_BUS = 4,
};

// External RAM kinds of RamDetectResult::m_type and ConnectResult::m_ram_type.
enum RAM_TYPE_E : uint32_t {
  RAM_TYPE_NONE = 0,
  RAM_TYPE_SRAM = 1,
  RAM_TYPE_DRAM = 2,
};

// Bit of the flags DL_BL_GetInfo writes: the load has a boot loader.
constexpr uint32_t DL_BL_FLAG_PRESENT = 0x1;

// The value of the stop flag that asks a long operation to stop.
constexpr int32_t KOLM_STOP_REQUEST = 9876;

// Sizes of the fixed tables the tool passes.
constexpr uint16_t KOLM_MAX_ROM_ENTRIES = 35;
constexpr uint16_t KOLM_MAX_BIN_HEADERS = 16;
constexpr uint16_t KOLM_MAX_COM_PORTS = 255;
