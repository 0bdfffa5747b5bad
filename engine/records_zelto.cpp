// The records of the Zelto library's engineering-mode calls.
#include <cstring>

#include "app/tool_state.h"
#include "common/boot_security.h"
#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/paths.h"

namespace {

constexpr uint32_t kZeltoConnectTimeoutMs = 20000;

char* NewTextCopy(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

int BuildZeltoBootArg(tboot_1& worker, ZeltoBootArg& arg, bool usb) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  BootSecurity boot = BootSecurityOfRun(worker);
  boot.m_cb_before_da = EmptyCallback;
  boot.m_cb_before_da_arg = &worker;
  boot.m_usb_enable = usb ? 1 : 0;
  FillBootSecurity(boot, arg);
  arg.m_enable_download_without_battery = g_DownloadWithoutBattery ? 1 : 0;
  return 0;
}

int BuildZeltoConnectArg(tboot_1& worker, ZeltoConnectArg& arg, ZeltoConnectResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_com_port = static_cast<uint32_t>(g_ComPort.load());
  const uint32_t rates[ZELTO_BAUDRATE_LIST_SIZE] = {6,   7,   8,   9,   10,  255,
                                                    255, 255, 255, 255, 255, 0};
  std::memcpy(arg.m_baudrate_list, rates, sizeof rates);
  arg.m_baudrate_list_valid = 1;
  BuildZeltoBootArg(worker, arg.m_boot_arg, false);
  arg.m_ms_connect_timeout = kZeltoConnectTimeoutMs;
  return 0;
}

int BuildZeltoUsbConnectArg(tboot_1& worker, ZeltoUsbConnectArg& arg,
                            ZeltoUsbConnectResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_com_port = static_cast<uint32_t>(g_ComPort.load());
  BuildZeltoBootArg(worker, arg.m_boot_arg, true);
  arg.m_ms_connect_timeout = kZeltoConnectTimeoutMs;
  return 0;
}

int BuildZeltoBackupArg(tboot_1& worker, ZeltoBackupArg& arg, const AnsiString& folder) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  arg.m_pIniFilePath = NewTextCopy(win::BackupIniPath());
  arg.m_pBackupFolderPath = NewTextCopy(folder.str());
  arg.m_cb_file_progress = ZeltoBackupProgressCallback;
  arg.m_cb_file_progress_arg = &worker;
  return 0;
}

int BuildZeltoRestoreArg(tboot_1& worker, ZeltoRestoreArg& arg, const AnsiString& folder) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  arg.m_pIniFilePath = NewTextCopy(win::BackupIniPath());
  arg.m_pRestoreFolderPath = NewTextCopy(folder.str());
  arg.m_cb_file_progress = ZeltoRestoreProgressCallback;
  arg.m_cb_file_progress_arg = &worker;
  return 0;
}

int BuildZeltoUploadArg(tboot_1& worker, ZeltoUploadArg& arg, AnsiString& imei_text,
                        AnsiString& mac_text) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  arg.m_pIniFilePath = NewTextCopy(win::BackupIniPath());
  arg.m_cb_file_progress = ZeltoUploadProgressCallback;
  arg.m_cb_file_progress_arg = &worker;
  arg.m_cb_imei_list = ImeiListCallback;
  arg.m_cb_imei_list_arg = &imei_text;
  arg.m_cb_percent = ZeltoProgressCallback;
  arg.m_cb_percent_arg = &worker;
  arg.m_cb_mac_address = MacAddressCallback;
  arg.m_cb_mac_address_arg = &mac_text;
  return 0;
}

int BuildWatchdogArg(uint32_t& watchdog_ms) {
  watchdog_ms = 5000;
  return 0;
}

int ClearZeltoResult(ZeltoResult& result) {
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  return 0;
}

void FreeZeltoBackupArg(ZeltoBackupArg& arg) {
  delete[] arg.m_pIniFilePath;
  delete[] arg.m_pBackupFolderPath;
  arg.m_pIniFilePath = nullptr;
  arg.m_pBackupFolderPath = nullptr;
}

void FreeZeltoRestoreArg(ZeltoRestoreArg& arg) {
  delete[] arg.m_pIniFilePath;
  delete[] arg.m_pRestoreFolderPath;
  arg.m_pIniFilePath = nullptr;
  arg.m_pRestoreFolderPath = nullptr;
}

void FreeZeltoUploadArg(ZeltoUploadArg& arg) {
  delete[] arg.m_pIniFilePath;
  arg.m_pIniFilePath = nullptr;
}
