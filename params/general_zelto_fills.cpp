// The general set's fills of the Zelto engineering-mode connect records.

#include "common/boot_security.h"
#include "common/log_sink.h"
#include "params/general_parameter.h"
#include "platform/norvane/zelto.h"

namespace {

void Log(const char* label, uint32_t value) {
  LogLine(kTraceLevel) << label << value;
}

// The line speeds engineering mode may run at, tried in order.
constexpr uint32_t kZeltoBaudrates[ZELTO_BAUDRATE_LIST_SIZE] = {
    UART_BAUD_38400,       UART_BAUD_19200,       UART_BAUD_9600,        UART_BAUD_4800,
    UART_BAUD_2400,        ZELTO_BAUDRATE_UNUSED, ZELTO_BAUDRATE_UNUSED, ZELTO_BAUDRATE_UNUSED,
    ZELTO_BAUDRATE_UNUSED, ZELTO_BAUDRATE_UNUSED, ZELTO_BAUDRATE_UNUSED, 0,
};
static_assert(UART_BAUD_38400 == 6 && UART_BAUD_2400 == 10);

constexpr uint32_t kZeltoConnectTimeoutMs = 120000;

}  // namespace

namespace {

void FillZeltoBootArg(const GeneralKestrinParameter& set, ZeltoBootArg& boot, uint32_t usbEnable,
                      AUTH_HANDLE authHandle, SCERT_HANDLE scertHandle,
                      ROOTCERT_HANDLE rootCertHandle) {
  BootSecurity security = set.GetBootSecurity(authHandle, scertHandle, rootCertHandle);
  security.m_usb_enable = usbEnable;
  FillBootSecurity(security, boot);
  Log("@ zelto m_bbchip_type:", boot.m_bbchip_type);
  Log("@ zelto m_ext_clock:", boot.m_ext_clock);
  Log("@ zelto m_ms_boot_timeout:", boot.m_ms_boot_timeout);
  Log("@ zelto m_max_start_cmd_retry_count:", boot.m_max_start_cmd_retry_count);
  Log("@ zelto m_speedup_kolm_baudrate:", boot.m_speedup_kolm_baudrate);
  Log("@ zelto m_rootcert_force_assign:", boot.m_rootcert_force_assign);
  boot.m_enable_download_without_battery = 0;
}

}  // namespace

void GeneralKestrinParameter::FillZeltoConnectArg(ZeltoConnectArg& arg, AUTH_HANDLE authHandle,
                                                  SCERT_HANDLE scertHandle,
                                                  ROOTCERT_HANDLE rootCertHandle) const {
  arg = ZeltoConnectArg{};
  arg.m_com_port = static_cast<uint32_t>(GetComPortNumber());
  for (int i = 0; i < ZELTO_BAUDRATE_LIST_SIZE; ++i) arg.m_baudrate_list[i] = kZeltoBaudrates[i];
  arg.m_baudrate_list_valid = 1;
  FillZeltoBootArg(*this, arg.m_boot_arg, 0, authHandle, scertHandle, rootCertHandle);
  arg.m_ms_connect_timeout = kZeltoConnectTimeoutMs;
}

void GeneralKestrinParameter::FillZeltoUsbConnectArg(ZeltoUsbConnectArg& arg,
                                                     AUTH_HANDLE authHandle,
                                                     SCERT_HANDLE scertHandle,
                                                     ROOTCERT_HANDLE rootCertHandle) const {
  arg = ZeltoUsbConnectArg{};
  arg.m_com_port = static_cast<uint32_t>(GetComPortNumber());
  FillZeltoBootArg(*this, arg.m_boot_arg, 1, authHandle, scertHandle, rootCertHandle);
  arg.m_ms_connect_timeout = kZeltoConnectTimeoutMs;
}

void GeneralKestrinParameter::ClearZeltoConnectResult(ZeltoConnectResult& result) const {
  result = ZeltoConnectResult{};
}

void GeneralKestrinParameter::ClearZeltoUsbConnectResult(ZeltoUsbConnectResult& result) const {
  result = ZeltoUsbConnectResult{};
}
