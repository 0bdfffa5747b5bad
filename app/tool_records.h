#pragma once
// Records of the window's tool state: one handset load (MultiLoadNode) with
// its side files and parameter settings, what a parameter update reads back,
// and the entries of the two download histories.
//
// Buffers are heap blocks (new[]) owned by the record that holds them and
// freed (delete[]) by whoever replaces them. The records never cross into
// the libraries: the record builders copy them field by field.

#include <cstdint>
#include <vector>

#include "platform/norvane/kolm.h"
#include "platform/vcl/ansi_string.h"

using vcl::AnsiString;

// GPIO pin of the GPS chip that "gps.ini" did not give.
constexpr uint32_t GPS_PIN_NOT_GIVEN = 0xFFFF;

// What a parameter update writes to the phone, and the side files of a load.
struct ParamDownloadConfig_T {
  uint32_t m_sec_setting_enable = 0;
  // Bit 0 lock down; bits 1-3 forbid download, readback, format of CODE;
  // bits 4-5 forbid download, readback of SEC_RO; bits 6-8 forbid download,
  // readback, format of FAT; bit 9 restricted area access forbidden.
  uint32_t m_sec_setting = 0;
  uint32_t m_cust_para_enable = 0;
  uint32_t m_cust_para_len = 0;
  uint8_t* m_cust_para_buf = nullptr;
  AnsiString m_cust_para_path;
  uint32_t m_sec_ro_enable = 0;
  uint32_t m_sec_ro_len = 0;
  uint8_t* m_sec_ro_buf = nullptr;
  AnsiString m_sec_ro_path;
  uint32_t m_otp_range_set = 0;
  uint32_t m_otp_enable = 0;
  int32_t m_otp_op = 0;  // OTP_OPERATION: write, lock, or write and lock
  uint32_t m_otp_addr = 0;
  uint32_t m_otp_len = 0;
  uint8_t* m_otp_buf = nullptr;
  AnsiString m_otp_path;
  uint32_t m_gps_enable = 0;
  uint32_t m_gps_folder_found = 0;
  AnsiString m_gps_folder;
  AnsiString m_gps_firmware_path;
  AnsiString m_gps_ini_path;
  uint32_t m_gps_firmware_len = 0;
  uint32_t m_gpio_gps_power_pin = 0;
  uint32_t m_gpio_gps_reset_pin = 0;
  uint32_t m_gpio_gps_standby_pin = 0;
  uint32_t m_gpio_gps_32k_pin = 0;
};

// What a parameter update reads back from the phone, and where it goes.
struct ParamReadbackConfig_T {
  uint32_t m_cust_para_len_set = 0;
  uint32_t m_cust_para_enable = 0;
  uint32_t m_cust_para_len = 0;
  uint8_t* m_cust_para_buf = nullptr;
  AnsiString m_cust_para_path;
  uint32_t m_sec_ro_len_set = 0;
  uint32_t m_sec_ro_enable = 0;
  uint32_t m_sec_ro_len = 0;
  uint8_t* m_sec_ro_buf = nullptr;
  AnsiString m_sec_ro_path;
  uint32_t m_otp_range_set = 0;
  uint32_t m_otp_enable = 0;
  uint32_t m_otp_addr = 0;
  uint32_t m_otp_len = 0;
  uint8_t* m_otp_buf = nullptr;
  AnsiString m_otp_path;
  uint32_t m_gps_len_set = 0;
  uint32_t m_gps_enable = 0;
  AnsiString m_gps_path;
  uint32_t m_gps_len = 0;
};

// One handset load. A new node has no scatter file ("0"), no handle, and a
// parameter block that writes OTP by default and knows no GPS pins.
struct MultiLoadNode {
  MultiLoadNode();

  AnsiString m_ScatterPath;
  DL_HANDLE m_DlHandle = nullptr;
  ParamDownloadConfig_T m_ParamConfig;
  // What RomSetting_Load reported: 0 none, 1 config-file load, more a scatter.
  int m_RomSettingVersion = 0;
};

// Frees the side-file and OTP buffers of a load's parameter block.
void FreeParamBuffers(ParamDownloadConfig_T& config);

// One image file of a history entry.
struct DownloadBinFile {
  AnsiString m_Filepath;
  bool m_Enable = false;
};

// One download-history entry: a scatter or config file and its images.
struct DownloadSet {
  AnsiString m_Scatter;
  std::vector<DownloadBinFile> m_BinFiles;
};

// Same scatter file and the same image paths in the same order; the enable
// flags do not count.
bool operator==(const DownloadSet& a, const DownloadSet& b);
