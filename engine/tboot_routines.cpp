// The worker's single-call routines: download, readback, format, enable
// boot, parameter update and the exception log.
#include <cassert>

#include "app/file_helpers.h"
#include "app/tool_state.h"
#include "engine/records.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

namespace {

// The single-call records: COM port, connect and the operation's record.
int BuildConnection(tboot_1& w) {
  if (BuildComPortSetting(w, w.m_ComPortSetting) != 0) return -1;
  return BuildConnectArg(w, w.m_ConnectArg, w.m_ConnectResult);
}

}  // namespace

bool tboot_1::PrepareComPort() {
  if (!g_UsbDownload) return true;
  int port = 0;
  if (!WaitForNewComPort(port)) return false;
  g_ComPort.store(port);
  SyncSetStatusPanel(2, "COM" + AnsiString(std::to_string(port)));
  return true;
}

int tboot_1::Download_Internal() {
  g_ErrorDomain.store(ERROR_DOMAIN_KOLM);
  if (!PrepareComPort()) return -1;
  if (BuildConnection(*this) != 0) return -1;
  if (BuildDownloadArg(*this, m_DownloadArg, m_DownloadResult) != 0) return -1;
  const int status = FlashDownload(&m_ComPortSetting, &m_ConnectArg, &m_ConnectResult,
                                   &m_DownloadArg, &m_DownloadResult, &g_StopFlag);
  if (status != 0) return status;
  int kind = WARNING_NONE;
  if (m_DownloadResult.m_bootloader_not_updated != 0) {
    kind = WARNING_BOOTLOADER_NOT_UPDATED;
  } else if (m_DownloadResult.m_bootloader_mismatch != 0) {
    kind = WARNING_BOOTLOADER_VERSION_MISMATCH;
  } else if (m_DownloadResult.m_boot_cert_not_updated != 0) {
    kind = WARNING_BOOT_CERT_NOT_UPDATED;
  }
  g_DownloadWarningKind.store(kind);
  return 0;
}

int tboot_1::Readback_Internal() {
  g_ErrorDomain.store(ERROR_DOMAIN_KOLM);
  if (!PrepareComPort()) return -1;
  if (BuildConnection(*this) != 0) return -1;
  BuildReadbackArg(*this, m_ReadbackArg, m_ReadbackResult);
  return FlashReadback(&m_ComPortSetting, &m_ConnectArg, &m_ConnectResult, &m_ReadbackArg,
                       &m_ReadbackResult, &g_StopFlag);
}

int tboot_1::Format_Internal() {
  g_ErrorDomain.store(ERROR_DOMAIN_KOLM);
  if (!PrepareComPort()) return -1;
  if (BuildConnection(*this) != 0) return -1;
  if (BuildFormatArg(*this, m_FormatArg, m_FormatResult) != 0) return -1;
  return FlashFormat(&m_ComPortSetting, &m_ConnectArg, &m_ConnectResult, &m_FormatArg,
                     &m_FormatResult, &g_StopFlag);
}

int tboot_1::EnableBoot() {
  if (!g_BootCert_Enabled) {
    // The launch checks the Boot Cert file first; never send without one.
    m_Message = "Please specify a valid Boot Cert file.";
    return -1;
  }
  if (!PrepareComPort()) return -1;
  SyncStartElapsedTimer();
  if (BuildConnection(*this) != 0) return -1;
  BuildEnableBootArg(*this, m_EnableBootArg, m_EnableBootResult);
  return FlashEnableBoot(&m_ComPortSetting, &m_ConnectArg, &m_ConnectResult, &m_EnableBootArg,
                         &m_EnableBootResult, &g_StopFlag);
}

int tboot_1::Parameter() {
  if (!PrepareComPort()) return -1;
  SyncStartElapsedTimer();
  if (!g_ParamTargetIsPage) {
    m_Message = "Please Setup any parameter first!";
    return -1;
  }
  const LaunchControls& page = m_Launch;
  const bool areas = page.m_Otp.m_Checked || page.m_SecSetting.m_Checked ||
                     page.m_SecRo.m_Checked || page.m_CustPara.m_Checked;
  if (!areas && !page.m_Gps.m_Checked) return 0;
  if (BuildConnection(*this) != 0) return -1;
  BuildParameterArg(*this, m_ParameterArg, m_ParameterResult);
  const int status = FlashParameter(&m_ComPortSetting, &m_ConnectArg, &m_ConnectResult,
                                    &m_ParameterArg, &m_ParameterResult, &g_StopFlag);
  if (status != 0) return status;

  // Save what was read; a save that fails makes the run a failure.
  const struct {
    const ParamPageRow& row;
    uint32_t read_enable;
    const AnsiString& path;
    const uint8_t* buffer;
    uint32_t length;
  } saves[] = {
      {page.m_Otp, g_ParamReadbackConfig.m_otp_enable, g_ParamReadbackConfig.m_otp_path,
       m_ParameterArg.m_otp_buf, m_ParameterArg.m_otp_len},
      {page.m_SecRo, g_ParamReadbackConfig.m_sec_ro_enable, g_ParamReadbackConfig.m_sec_ro_path,
       m_ParameterArg.m_sec_ro_buf, m_ParameterArg.m_sec_ro_len},
      {page.m_CustPara, g_ParamReadbackConfig.m_cust_para_enable,
       g_ParamReadbackConfig.m_cust_para_path, m_ParameterArg.m_cust_para_buf,
       m_ParameterArg.m_cust_para_len},
  };
  AnsiString failed;
  for (const auto& save : saves) {
    if (!save.row.m_Checked || !save.row.m_Read || save.read_enable == 0) continue;
    if (SaveBufferToFile(save.path.c_str(), save.buffer, save.length) != 0) {
      failed += win::Format("Failed to open \"%s\"!\n", save.path.c_str());
    }
  }
  if (!failed.IsEmpty()) {
    m_Message = failed;
    return -1;
  }

  if (page.m_Gps.m_Checked) {
    if (g_UsbDownload) {
      m_Message =
          " GPS Download/Readback was forbidden by USB!\n Please use the UART cable to "
          "Download/Readback GPS ROM. ";
      return -1;
    }
    if (!page.m_Gps.m_Read && g_ParamDownloadConfig.m_gps_enable) {
      g_ErrorDomain.store(ERROR_DOMAIN_GPS);
      return GPSDownload();
    }
    if (page.m_Gps.m_Read && g_ParamReadbackConfig.m_gps_enable) {
      g_ErrorDomain.store(ERROR_DOMAIN_GPS);
      return GPSReadback();
    }
  }
  return 0;
}

int tboot_1::KestrinAPITest() {
  if (!PrepareComPort()) return -1;
  SyncStartElapsedTimer();
  const int port = g_ComPort.load();
  if (port < 1 || port > 255) {
    m_Message =
        win::Format("COM%d cannot be used: the phone's port number must be from 1 to 255.", port);
    return -1;
  }
  BuildSessionConnectArg(*this, m_SessionConnectArg, m_SessionConnectResult);
  int status = Session_Connect(static_cast<uint8_t>(port), &m_SessionConnectArg,
                               &m_SessionConnectResult, &g_StopFlag, &g_SessionHandle);
  if (status != 0) return status;
  status = Session_GetExceptionLog(g_SessionHandle, m_Launch.m_ExceptionLogFile.c_str(),
                                   m_Launch.m_ExceptionLogSavePath.c_str());
  Session_Disconnect(&g_SessionHandle, 0, 0);
  return status;
}
