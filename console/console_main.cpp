#include "console/console_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "console/command_line.h"
#include "console/config.h"
#include "console/logger.h"
#include "console/performance_record.h"
#include "console/stop_flag.h"
#include "console/stop_signals.h"
#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"
#include "platform/win/console.h"

using namespace ConsoleMode;

namespace {

void StartLibraries(const CommandLineArguments& arguments) {
  ZELTO_Init(0);
  Kolm_SetDebugLogPath(arguments.GetKolmLogFile().c_str());
  ZELTO_SetDebugLogPath(arguments.GetZeltoLogFile().c_str());
  Kolm_DebugOn();
  ZELTO_DebugOn();
}

// Runs the configuration's commands; true when all succeeded.
bool RunCommands(const CommandLineArguments& arguments) {
  Config config(arguments);
  config.Dump();
  SharedPtr<Command> macro = config.CreateMacroCommand();
  return macro->Execute();
}

// True when something written to the standard output did not arrive (its
// reader went away).
bool OutputLost() {
  std::cout.flush();
  return std::cout.fail() || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}

}  // namespace

int ConsoleModeMain(const std::vector<std::string>& commandLine) {
  if (win::GetParentProcessId() == 0) return 1;
  if (!win::AttachParentConsole()) return 2;

  const StopSignals signals;
  g_StopFlag.store(0);
  try {
    const CommandLineArguments arguments(commandLine, false);
    g_Logger.SetVerbosity(arguments.GetVerbosity());
    arguments.RequireConfigFile();
    FillPerformanceRecord(g_PerformanceRecord, static_cast<int32_t>(getpid()),
                          arguments.GetPlatform(), arguments.GetCodeBase(),
                          arguments.GetTestDescription(), arguments.GetTestStep());
    StartLibraries(arguments);

    const bool succeeded = RunCommands(arguments);
    ZELTO_Deinit();
    if (!succeeded) {
      if (signals.Received() != 0) {
        g_Logger.SetLevel(1) << "Stopped by " << SignalName(signals.Received()) << "." << std::endl;
      }
      return 3;
    }

    g_Logger.SetLevel(1) << "All operations are done." << std::endl;
    if (HasPerformanceDaVersion(g_PerformanceRecord)) {
      g_PerformanceRecord.m_ElapsedSeconds = g_Logger.ElapsedSeconds();
      g_Logger.SendPerformanceReport();
    }
    return OutputLost() ? 2 : 0;
  } catch (const UsageExit& exit) {
    return exit.m_ExitCode;
  } catch (const std::exception& error) {
    g_Logger.SetLevel(1) << "[Error] " << error.what() << std::endl;
    return 4;
  }
}
