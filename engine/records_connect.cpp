// The connection records: COM port, boot, connect and session connect.
#include <cstring>

#include "app/tool_state.h"
#include "common/boot_security.h"
#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

namespace {

constexpr uint32_t kLibraryDefaultTimeout = 0x0FFFFFFF;

ROOTCERT_HANDLE RootCertHandleOfRun() {
  if (g_RootCertLoaded) return g_RootCertHandle;
  if (g_DlRootCertValid) return g_DlRootCertHandle;
  return nullptr;
}

void FillConnectWord(uint32_t* word) {
  DL_GetConnectWord(g_DefaultLoadNode.m_DlHandle, word);
}

}  // namespace

int BuildComPortSetting(tboot_1& worker, ComPortSetting& setting) {
  setting = ComPortSetting{};
  const int port = g_ComPort.load();
  if (port < 1 || port > 255) {
    worker.m_Message =
        AnsiString(win::Format("COM%d cannot be used: the phone's port number "
                               "must be from 1 to 255.",
                               port));
    return -1;
  }
  setting.m_com_port = static_cast<uint8_t>(port);
  setting.m_baudrate = static_cast<UART_BAUDRATE>(g_BaudrateIndex);
  setting.m_read_timeout_ms = g_ComReadTimeout;
  setting.m_write_timeout_ms = g_ComWriteTimeout;
  return 0;
}

BootSecurity BootSecurityOfRun(tboot_1& worker) {
  BootSecurity boot;
  boot.m_bbchip_type = static_cast<BBCHIP_TYPE>(g_BBChipType);
  boot.m_ext_clock = static_cast<EXT_CLOCK>(g_ExternalClock);
  boot.m_ms_boot_timeout = kLibraryDefaultTimeout;
  boot.m_max_start_cmd_retry_count = static_cast<uint32_t>(g_BootRomStartCmdRetryCount);
  boot.m_cb_power_on = PowerOnCallback;
  boot.m_cb_power_on_arg = &worker;
  boot.m_speedup_kolm_baudrate = g_SpeedUpBootRomBaudrate;
  boot.m_auth_handle = g_AuthLoaded ? g_AuthHandle : nullptr;
  boot.m_cb_challenge = Vaxa_Challenge;
  boot.m_cb_challenge_arg = &worker;
  boot.m_cb_challenge_end = Vaxa_ChallengeEnd;
  boot.m_cb_challenge_end_arg = &worker;
  boot.m_scert_handle = g_ScertLoaded ? g_ScertHandle : nullptr;
  boot.m_rootcert_force_assign = g_SendRootCertForcibly;
  boot.m_rootcert_handle = RootCertHandleOfRun();
  return boot;
}

int BuildBootArg(tboot_1& worker, BootArg& arg, void* chip_word) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  BootSecurity boot = BootSecurityOfRun(worker);
  boot.m_cb_before_da = BeforeDaCallback;
  boot.m_cb_before_da_arg = chip_word;
  boot.m_usb_enable = g_UsbDownload;
  FillBootSecurity(boot, arg);
  arg.m_p_emi_bank0_cfg = g_EmiBank[0].m_auto ? nullptr : &g_EmiBank[0].m_config;
  arg.m_p_emi_bank1_cfg = g_EmiBank[1].m_auto ? nullptr : &g_EmiBank[1].m_config;
  arg.m_da_handle = g_SkipBootRom ? nullptr : g_DaHandle;
  arg.m_cb_download_da_init = DaDownloadInitCallback;
  arg.m_cb_download_da_init_arg = &worker;
  arg.m_cb_download_da = DaDownloadProgressCallback;
  arg.m_cb_download_da_arg = &worker;
  const char* scatter =
      (g_CurrentLoadNode != nullptr) ? g_CurrentLoadNode->m_ScatterPath.c_str() : "";
  Scatter_GetBootSetting(scatter, &arg.m_scatter_boot_setting, 0);
  arg.m_enable_usb_2_0 = g_EnableUsb20;
  return 0;
}

int BuildConnectArg(tboot_1& worker, ConnectArg& arg, ConnectResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  BuildBootArg(worker, arg.m_boot_arg, &result.m_bbchip_type);
  arg.m_cb_da_report = DaReportCallback;
  arg.m_cb_da_report_arg = &worker;
  arg.m_cb_pre_process = FirstDownloadPreProcessCallback;
  arg.m_cb_pre_process_arg = &worker;
  arg.m_baudrate_full_sync_count = g_BaudrateFullSyncCount;
  arg.m_connect_word_a = 0;
  arg.m_connect_word_b = 8;
  arg.m_nand_chip_select = g_EnableNfiCs1;
  arg.m_p_nand_acccon = g_NandAccconAuto ? nullptr : &g_NandAccconValue;
  arg.m_enable_dram_setting = worker.m_Launch.m_EnableDRAMSetting ? 1 : 0;
  if (arg.m_enable_dram_setting == 1) arg.m_dram_emi_setting = g_DramEmiSetting;
  arg.m_enable_download_without_battery = g_DownloadWithoutBattery ? 1 : 0;
  arg.m_disable_flashID_comparison = g_DisableFlashIdComparison;
  FillConnectWord(&arg.m_connect_word);
  return 0;
}

int BuildSessionConnectArg(tboot_1& worker, SessionConnectArg& arg, SessionConnectResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_read_timeout_ms = g_ComReadTimeout;
  arg.m_write_timeout_ms = g_ComWriteTimeout;
  BuildBootArg(worker, arg.m_boot_arg, &result.m_bbchip_type);
  arg.m_cb_pre_process = FirstDownloadPreProcessCallback;
  arg.m_cb_pre_process_arg = &worker;
  arg.m_connect_word_a = 0;
  arg.m_connect_word_b = 8;
  arg.m_nand_chip_select = g_EnableNfiCs1;
  arg.m_p_nand_acccon = g_NandAccconAuto ? nullptr : &g_NandAccconValue;
  arg.m_enable_download_without_battery = g_DownloadWithoutBattery ? 1 : 0;
  arg.m_disable_flashID_comparison = g_DisableFlashIdComparison;
  FillConnectWord(&arg.m_connect_word);
  return 0;
}
