#include "console/command_steps.h"

#include <iostream>

#include "console/general_setting.h"
#include "console/logger.h"
#include "console/usb_port_wait.h"

namespace ConsoleMode {

AuthenticationHandle::AuthenticationHandle(const GeneralSetting& general) {
  const std::string path = general.GetParameter().GetString("authentication-file-path");
  if (path.empty()) return;
  AUTH_Create(&m_Handle);
  m_Created = true;
  AUTH_Load(m_Handle, path.c_str());
}

void AuthenticationHandle::Release() {
  if (!m_Created) return;
  AUTH_Destroy(&m_Handle);
  m_Handle = nullptr;
  m_Created = false;
}

bool LoadCertificates(GeneralSetting& general, const char* failurePrefix) {
  const GeneralKestrinParameter& parameter = general.GetParameter();
  if (!general.LoadRootCert()) {
    g_Logger.SetLevel(1) << failurePrefix << "the root certificate \""
                         << parameter.GetString("rootcert-file-path") << "\" cannot be loaded"
                         << std::endl;
    return false;
  }
  if (!general.LoadSctrlCert()) {
    g_Logger.SetLevel(1) << failurePrefix << "the certificate \""
                         << parameter.GetString("certification-file-path") << "\" cannot be loaded"
                         << std::endl;
    return false;
  }
  return true;
}

bool FindUsbComPort(const char* searching, uint16_t* port, bool byteSized) {
  g_Logger.SetLevel(1) << searching << std::endl;
  if (!WaitForNewUsbComPort(port)) return false;
  g_Logger.SetLevel(1) << "USB COM port detected: COM" << *port << std::endl;
  if (byteSized && *port > 255) {
    g_Logger.SetLevel(1) << "COM" << *port << " is beyond COM255, the last port a download can use"
                         << std::endl;
    return false;
  }
  return true;
}

bool UseUsbComPortWhenNone(const char* searching, ComPortSetting& com, ConnectArg& connect) {
  if (com.m_com_port != 0) return true;
  uint16_t port = 0;
  if (!FindUsbComPort(searching, &port, true)) {
    g_Logger.SetLevel(1) << "Download failed: no USB COM port detected" << std::endl;
    return false;
  }
  com.m_com_port = static_cast<uint8_t>(port);
  connect.m_boot_arg.m_usb_enable = 1;
  return true;
}

void EnableDataCardSwitch(GeneralSetting& general) {
  if (!general.GetParameter().GetBool("enable-usb-datacard-download")) return;
  if (general.m_UsbSwitch != nullptr) return;
  g_Logger.SetLevel(1) << "Enable Pelvotool" << std::endl;
  general.m_UsbSwitch = EnableUSBSwitch(nullptr);
}

}  // namespace ConsoleMode
