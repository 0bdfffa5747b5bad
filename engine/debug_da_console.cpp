// Test Mode: the debug DA's console. The worker boots the phone as far as
// the DA and then shows whatever the DA writes on the line.
#include "app/tool_state.h"
#include "engine/com_port.h"
#include "engine/engine_globals.h"
#include "engine/records.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

void tboot_1::DebugDaConsole() {
  win::HANDLE port = nullptr;
  com_sentry sentry(port);
  const int com = g_ComPort.load();
  if (!OpenComPort(port, com, 115200)) {
    SyncEndOperationDisplay();
    m_Message = "Open COM" + AnsiString(std::to_string(com)) + "failed!";
    SyncShowMessage();
    return;
  }
  BootArg boot{};
  BootResult result{};
  BuildBootArg(*this, boot, &result.m_bbchip_type);
  const int status = Kolm_BootTarget(win::SerialPortOf(port), &boot, &result, &g_StopFlag);
  if (status != 0) {
    BuildKolmErrorMessage(status, static_cast<uint8_t>(result.m_nsp_error_code & 0xFF));
    SyncEndOperationDisplay();
    if (!StopAsked()) SyncShowMessage();
    return;
  }
  win::COMMTIMEOUTS timeouts{0, 1, 1000, 1, 1000};
  if (!win::SetCommTimeouts(port, &timeouts)) {
    SyncEndOperationDisplay();
    m_Message = "SetCommTimeouts(): Error: ret=" + AnsiString(std::to_string(win::GetLastError()));
    SyncShowMessage();
    return;
  }
  m_ConsoleText = AnsiString();
  bool refreshed_in_pause = false;
  while (g_DebugDaMode && !StopAsked()) {
    char byte = 0;
    win::DWORD got = 0;
    if (!win::ReadFile(port, &byte, 1, &got, nullptr)) break;  // the line went away
    if (got == 1) {
      m_LastConsoleChar = byte;
      m_ConsoleText += byte;
      refreshed_in_pause = false;
      if (m_ConsoleText.Length() % 1024 == 0) SyncShowDebugConsole();
    } else if (!refreshed_in_pause) {
      SyncShowDebugConsole();
      refreshed_in_pause = true;
    }
  }
  SyncEndOperationDisplay();
}
