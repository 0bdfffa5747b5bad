// The general set's fills of the Kolm connection records.

#include "common/boot_security.h"
#include "common/log_sink.h"
#include "params/dram_emi_keys.h"
#include "params/general_parameter.h"

namespace {

void Log(const char* label, uint32_t value) {
  LogLine(kTraceLevel) << label << value;
}

}  // namespace

void GeneralKestrinParameter::FillComPortSetting(ComPortSetting& setting) const {
  const int port = GetComPortNumber();
  if (port > 255) {
    throw std::runtime_error("Invalid value of \"com-port\": \"" + GetString("com-port") +
                             "\" is above the highest COM port number, 255");
  }
  setting.m_com_port = static_cast<uint8_t>(port);
  if (!IsAbsent("baudrate")) setting.m_baudrate = StringToBaudrate("baudrate", 0);
  setting.m_read_timeout_ms = static_cast<uint32_t>(GetInt("com-port-read-timeout"));
  setting.m_write_timeout_ms = static_cast<uint32_t>(GetInt("com-port-write-timeout"));
}

void GeneralKestrinParameter::FillConnectArg(ConnectArg& arg, DA_HANDLE daHandle,
                                             AUTH_HANDLE authHandle, SCERT_HANDLE scertHandle,
                                             ROOTCERT_HANDLE rootCertHandle) {
  arg = ConnectArg{};
  BootArg& boot = arg.m_boot_arg;

  BootSecurity security = GetBootSecurity(authHandle, scertHandle, rootCertHandle);
  security.m_usb_enable = IsUsbComPort() ? 1 : 0;
  FillBootSecurity(security, boot);
  Log("@ m_bbchip_type:", boot.m_bbchip_type);
  Log("@ m_ext_clock:", boot.m_ext_clock);
  Log("@ m_max_start_cmd_retry_count:", boot.m_max_start_cmd_retry_count);
  Log("@ m_speedup_kolm_baudrate:", boot.m_speedup_kolm_baudrate);

  boot.m_p_emi_bank0_cfg = nullptr;
  boot.m_p_emi_bank1_cfg = nullptr;
  if (!IsAbsent("emi-setting$bank0-auto") && !GetBool("emi-setting$bank0-auto")) {
    m_EmiBank0Config = GetUInt32("emi-setting$bank0-config");
    boot.m_p_emi_bank0_cfg = &m_EmiBank0Config;
  }
  if (!IsAbsent("emi-setting$bank1-auto") && !GetBool("emi-setting$bank1-auto")) {
    m_EmiBank1Config = GetUInt32("emi-setting$bank1-config");
    boot.m_p_emi_bank1_cfg = &m_EmiBank1Config;
  }

  boot.m_da_handle = daHandle;
  boot.m_cb_download_da_init = m_Callbacks.m_DownloadDaInit.callback;
  boot.m_cb_download_da_init_arg = m_Callbacks.m_DownloadDaInit.user;
  boot.m_cb_download_da = m_Callbacks.m_DownloadDa.callback;
  boot.m_cb_download_da_arg = m_Callbacks.m_DownloadDa.user;
  Log("@ m_usb_enable:", boot.m_usb_enable);
  boot.m_enable_usb_2_0 = GetBool("usb-high-speed-download") ? 1 : 0;
  Log("@ m_enable_usb_2_0:", boot.m_enable_usb_2_0);

  arg.m_cb_da_report = m_Callbacks.m_DaReport.callback;
  arg.m_cb_da_report_arg = m_Callbacks.m_DaReport.user;
  arg.m_cb_pre_process = m_Callbacks.m_PreProcess.callback;
  arg.m_cb_pre_process_arg = m_Callbacks.m_PreProcess.user;
  arg.m_baudrate_full_sync_count = static_cast<uint8_t>(GetInt("baudrate-full-sync"));
  Log("@ m_baudrate_full_sync_count:", arg.m_baudrate_full_sync_count);
  arg.m_connect_word_a = 0;
  arg.m_connect_word_b = 8;
  arg.m_nand_chip_select = GetBool("enable-NFI-cs1") ? 1 : 0;
  Log("@ m_nand_chip_select:", arg.m_nand_chip_select);

  arg.m_p_nand_acccon = nullptr;
  if (!IsAbsent("emi-setting$nand-acccon-auto") && !GetBool("emi-setting$nand-acccon-auto")) {
    m_NandAccconConfig = GetUInt32("emi-setting$nand-acccon-config");
    arg.m_p_nand_acccon = &m_NandAccconConfig;
  }

  arg.m_enable_dram_setting = 0;
  if (!IsAbsent("emi-setting$enable-dram-emi-config") &&
      GetBool("emi-setting$enable-dram-emi-config")) {
    arg.m_enable_dram_setting = 1;
    for (size_t i = 0; i < kDramEmiWordCount; ++i) {
      *DramEmiWord(arg.m_dram_emi_setting, i) = GetUInt32(kDramEmiKeys[i]);
    }
  }

  arg.m_enable_download_without_battery = GetBool("usb-download-without-battery") ? 1 : 0;
  Log("@ m_enable_download_without_battery:", arg.m_enable_download_without_battery);
  arg.m_disable_flashID_comparison = GetBool("disable-flash-id-comparison") ? 1 : 0;
  Log("@ m_disable_flashID_comparison:", arg.m_disable_flashID_comparison);

  const std::string scatterPath = GetString(kScatterFilePathKey);
  LogLine(kTraceLevel) << "@ scatter-file-path:" << scatterPath;
  // The scatter part of the boot record is the library's; what it makes of
  // an empty or wrong path is its own affair.
  Scatter_GetBootSetting(scatterPath.c_str(), &boot.m_scatter_boot_setting, 0);
  Log("@ m_rootcert_force_assign:", boot.m_rootcert_force_assign);
}
