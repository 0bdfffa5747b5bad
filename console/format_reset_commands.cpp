#include "console/format_reset_commands.h"

#include <iostream>

#include "console/command_steps.h"
#include "console/download_command.h"
#include "console/logger.h"
#include "console/port_advice.h"
#include "console/stop_flag.h"
#include "console/zelto_connection.h"

namespace ConsoleMode {

FormatCommand::FormatCommand(const GeneralSetting& general, const FormatSetting& setting)
    : m_GeneralSetting(general), m_FormatSetting(setting) {
  CopyScatterPath(m_GeneralSetting, m_FormatSetting.GetParameter());
  EnableDataCardSwitch(m_GeneralSetting);
}

bool FormatCommand::Execute() {
  g_Logger.SetLevel(1) << "FormatCommand::Execute" << std::endl;
  GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  DA_HANDLE daHandle = nullptr;
  DAHandleInitializer daGuard(&daHandle);
  if (!LoadDownloadAgent(m_GeneralSetting, daHandle)) return false;

  AuthenticationHandle auth(m_GeneralSetting);
  if (!LoadCertificates(m_GeneralSetting, "Format failed: ")) return false;

  ComPortSetting com{};
  ConnectArg connect{};
  ConnectResult connectResult{};
  FormatArg arg{};
  FormatResult result{};
  general.FillComPortSetting(com);
  general.FillConnectArg(connect, daHandle, auth.Get(), m_GeneralSetting.m_SctrlCert,
                         m_GeneralSetting.m_RootCert);
  general.ClearConnectResult(connectResult);
  const FormatKestrinParameter& format = m_FormatSetting.GetParameter();
  format.FillFormatArg(arg);
  format.ClearFormatResult(result);

  if (!UseUsbComPortWhenNone("Searching for newly created USB COM port", com, connect))
    return false;

  g_Logger.StartTimer();
  const int status = FlashFormat(&com, &connect, &connectResult, &arg, &result, &g_StopFlag);
  auth.Release();

  if (status == 0) {
    g_Logger.SetLevel(1) << "Format succeeded." << std::endl;
    return true;
  }
  g_Logger.SetLevel(1) << "Format failed: " << Kolm_StatusToString(status)
                       << KolmPortAdvice(status, com.m_com_port) << std::endl;
  return false;
}

ResetToFactoryDefaultCommand::ResetToFactoryDefaultCommand(
    const GeneralSetting& general, const ResetToFactoryDefaultSetting& setting)
    : m_GeneralSetting(general), m_ResetSetting(setting) {
  EnableDataCardSwitch(m_GeneralSetting);
}

bool ResetToFactoryDefaultCommand::Execute() {
  g_Logger.SetLevel(1) << "ResetToFactoryDefaultCommand::Execute" << std::endl;
  BootResult bootResult{};
  if (!ConnectZeltoWithCertificates(m_GeneralSetting,
                                    "Reset-to-factory-default failed: ", &bootResult)) {
    return false;
  }

  const int status = ZELTO_ResetToFactoryDefault(40000);
  if (m_ResetSetting.GetParameter().GetBool("enable-watchdog-timer")) {
    g_Logger.SetLevel(1) << "Try to enable watchdog timer." << std::endl;
    if (!EnableTargetWatchdog()) {
      ZELTO_Disconnect();
      return false;
    }
  }
  ZELTO_Disconnect();

  if (status == 0) {
    g_Logger.SetLevel(1) << "Reset-to-factory-default succeeded." << std::endl;
    return true;
  }
  g_Logger.SetLevel(1) << "Reset-to-factory-default failed: " << ZELTO_StatusToString(status)
                       << std::endl;
  return false;
}

}  // namespace ConsoleMode
