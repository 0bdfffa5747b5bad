#include "console/download_command.h"

#include <algorithm>
#include <iostream>

#include "console/command_steps.h"
#include "console/file_limits.h"
#include "console/logger.h"
#include "console/performance_record.h"
#include "console/stop_flag.h"
#include "platform/win/files.h"
#include "console/port_advice.h"
#include "platform/win/paths.h"

namespace ConsoleMode {

bool LoadDownloadAgent(const GeneralSetting& general, DA_HANDLE handle) {
  const std::string path = general.GetParameter().GetString("download-agent-file-path");
  const int status = DA_Load(handle, path.c_str(), 0);
  if (status != 0) {
    g_Logger.SetLevel(1) << "DA_Load() failed: " << Kolm_StatusToString(status) << std::endl;
    return false;
  }
  DaInfo info{};
  if (DA_GetInfo(handle, &info) == 0) {
    SetPerformanceDaVersion(g_PerformanceRecord, FieldText(info.m_version));
  }
  return true;
}

bool ReadFileContents(const std::string& path, std::vector<uint8_t>* contents, std::string* error) {
  std::string bytes;
  if (!win::ReadRegularFile(path, kMaxSecureRoBytes, &bytes, error)) return false;
  contents->assign(bytes.begin(), bytes.end());
  return true;
}

void CopyScatterPath(GeneralSetting& general, const KestrinParameter& own) {
  general.GetParameter().SetString("scatter-file-path", own.GetString("scatter-file-path"));
}

std::string SecureRoPathBeside(const std::string& scatterPath) {
  const std::string mapped = win::MapPath(scatterPath);
  return win::ExtractFilePath(mapped) + "SECURE_RO";
}

DownloadCommand::DownloadCommand(const GeneralSetting& general, const DownloadSetting& setting)
    : m_GeneralSetting(general), m_DownloadSetting(setting), m_DownloadHandle(m_DownloadSetting) {
  CopyScatterPath(m_GeneralSetting, m_DownloadSetting.GetParameter());
  EnableDataCardSwitch(m_GeneralSetting);
}

bool DownloadCommand::Execute() {
  g_Logger.SetLevel(1) << "DownloadCommand::Execute" << std::endl;
  GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  DA_HANDLE daHandle = nullptr;
  DAHandleInitializer daGuard(&daHandle);
  if (!LoadDownloadAgent(m_GeneralSetting, daHandle)) return false;
  DA_SetStartAddr(daHandle, general.GetUInt32("da-non-standard-start-address"));

  AuthenticationHandle auth(m_GeneralSetting);
  if (!LoadCertificates(m_GeneralSetting, "Download failed: ")) return false;

  ComPortSetting com{};
  ConnectArg connect{};
  ConnectResult connectResult{};
  DownloadArg arg{};
  DownloadResult result{};
  general.FillComPortSetting(com);
  general.FillConnectArg(connect, daHandle, auth.Get(), m_GeneralSetting.m_SctrlCert,
                         m_GeneralSetting.m_RootCert);
  general.ClearConnectResult(connectResult);

  DL_HANDLE& dlHandle = m_DownloadHandle.GetHandle();
  if (dlHandle == nullptr) {
    g_Logger.SetLevel(1) << "Download failed: the download list could not be built" << std::endl;
    return false;
  }
  const DownloadKestrinParameter& download = m_DownloadSetting.GetParameter();
  download.FillDownloadArg(arg, dlHandle);
  DL_GetConnectWord(dlHandle, &connect.m_connect_word);

  std::vector<uint8_t> secureRo;
  const std::vector<std::string> list = GetDownloadList(m_DownloadSetting);
  if (std::find(list.begin(), list.end(), "SECURE_RO") != list.end()) {
    // No file beside the scatter: the download goes on without secure RO
    // data. A file that is there but cannot be taken fails the command.
    const std::string path = SecureRoPathBeside(general.GetString("scatter-file-path"));
    if (win::KindOfPath(path) != win::PathKind::Missing) {
      std::string error;
      if (!ReadFileContents(path, &secureRo, &error)) {
        g_Logger.SetLevel(1) << "Download failed: the secure RO file " << error << std::endl;
        return false;
      }
      arg.m_sec_ro_enable = 1;
      arg.m_sec_ro_len = static_cast<uint32_t>(secureRo.size());
      arg.m_sec_ro_buf = secureRo.data();
    }
  }
  download.ClearDownloadResult(result);

  if (!UseUsbComPortWhenNone("Searching for a newly created USB COM port...", com, connect))
    return false;

  g_Logger.StartTimer();
  const int status = FlashDownload(&com, &connect, &connectResult, &arg, &result, &g_StopFlag);

  if (result.m_bootloader_not_updated != 0) {
    g_Logger.SetLevel(1) << "BootLoader is not updated under the UART Download for EndUser mode"
                         << std::endl;
  }
  if (result.m_bootloader_mismatch != 0) {
    g_Logger.SetLevel(1) << "BootLoader's feature combination is not match with target's Ombra"
                         << std::endl;
  }
  auth.Release();

  if (status == 0) {
    g_Logger.SetLevel(1) << "Download succeeded." << std::endl;
    return true;
  }
  g_Logger.SetLevel(1) << "Download failed: " << Kolm_StatusToString(status)
                       << KolmPortAdvice(status, com.m_com_port) << std::endl;
  return false;
}

}  // namespace ConsoleMode
