#include "console/zelto_connection.h"

#include <iostream>

#include "console/command_steps.h"
#include "console/general_setting.h"
#include "console/logger.h"
#include "console/port_advice.h"
#include "console/stop_flag.h"

namespace ConsoleMode {

bool ConnectZeltoWithCertificates(GeneralSetting& general, const char* failurePrefix,
                                  BootResult* bootResult) {
  AuthenticationHandle auth(general);
  if (!LoadCertificates(general, failurePrefix)) return false;
  g_Logger.StartTimer();
  if (!ConnectZeltoTarget(general.GetParameter(), &auth.Get(), &general.m_SctrlCert,
                          &general.m_RootCert, bootResult)) {
    return false;
  }
  auth.Release();
  return true;
}

bool ConnectZeltoTarget(const GeneralKestrinParameter& general, AUTH_HANDLE* auth,
                        SCERT_HANDLE* scert, ROOTCERT_HANDLE* rootCert, BootResult* bootResult) {
  const bool usb = general.GetString("com-port") == "USB";
  uint16_t port = 0;
  const int status = usb ? ConnectZeltoUsb(general, auth, scert, rootCert, bootResult, &port)
                         : ConnectZeltoUart(general, auth, scert, rootCert, bootResult);
  if (status == 0) return true;
  const int com = usb ? port : general.GetComPortNumber();
  g_Logger.SetLevel(1) << "[ZELTO] connect with target failed: " << ZELTO_StatusToString(status)
                       << ZeltoPortAdvice(status, com) << std::endl;
  return false;
}

int ConnectZeltoUart(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                     ROOTCERT_HANDLE* rootCert, BootResult* bootResult) {
  ZeltoConnectArg arg{};
  ZeltoConnectResult result{};
  general.FillZeltoConnectArg(arg, *auth, *scert, *rootCert);
  general.ClearZeltoConnectResult(result);
  const int status = ZELTO_ConnectWithTarget(&arg, &g_StopFlag, &result);
  *bootResult = result.m_boot_result;
  return status;
}

int ConnectZeltoUsb(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                    ROOTCERT_HANDLE* rootCert, BootResult* bootResult, uint16_t* foundPort) {
  ZeltoUsbConnectArg arg{};
  ZeltoUsbConnectResult result{};
  general.FillZeltoUsbConnectArg(arg, *auth, *scert, *rootCert);
  general.ClearZeltoUsbConnectResult(result);
  uint16_t port = 0;
  if (!FindUsbComPort("Searching for newly created USB COM port", &port, false)) {
    g_Logger.SetLevel(1) << "No USB COM port detected" << std::endl;
    return 1;
  }
  arg.m_com_port = port;
  if (foundPort != nullptr) *foundPort = port;
  const int status = ZELTO_ConnectWithTargetUsb(&arg, &g_StopFlag, &result);
  *bootResult = result.m_boot_result;
  return status;
}

bool EnableTargetWatchdog() {
  const uint32_t watchdogMs = 5000;
  const int status = ZELTO_EnableWatchdog(5000, &watchdogMs);
  if (status == 0) return true;
  g_Logger.SetLevel(1) << "Failed to enable watchdog timer: " << ZELTO_StatusToString(status)
                       << std::endl;
  return false;
}

}  // namespace ConsoleMode
