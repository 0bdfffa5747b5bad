// The worker's bridges: each Sync... hands its main-thread half to the main
// thread through Synchronize and returns once it ran there.
#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/engine_globals.h"
#include "engine/operation_window.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/vcl/application.h"
#include "platform/vcl/modal_service.h"

namespace {

// The installed window, or null.
OperationWindow* Window() {
  return GetOperationWindow();
}

}  // namespace

int GetUsbWarningKind(const ConnectResult& report) {
  const bool usb = g_UsbDownload != 0;
  if (g_RomSettingVersion == 1) {
    if (report.m_usb_dl_status == 0x80) return 2;
    if (!usb) return 0;
    return report.m_bbchip_type == QN432 ? 1 : 2;
  }
  if (g_RomSettingVersion == 2) {
    if (report.m_usb_dl_status == 0xFE) return usb ? 1 : 0;
    return 2;
  }
  return 0;
}

// ------------------------------------------------------- worker halves

void tboot_1::SyncResetStatus() {
  Synchronize([this] { ResetStatus(); });
}
void tboot_1::SyncStartStage() {
  Synchronize([this] { StartStage(); });
}
void tboot_1::SyncUpdateProgress() {
  Synchronize([this] { UpdateProgress(); });
}
void tboot_1::SyncShowMessage() {
  Synchronize([this] { ShowPendingMessage(); });
}
void tboot_1::SyncAskConfirmation() {
  Synchronize([this] { AskConfirmation(); });
}
void tboot_1::SyncShowHardwareStatus() {
  Synchronize([this] { ShowHardwareStatus(); });
}
void tboot_1::SyncCheckUsbSupport() {
  Synchronize([this] { CheckUsbSupport(); });
}
void tboot_1::SyncShowSuccess() {
  Synchronize([this] { ShowSuccess(); });
}
void tboot_1::SyncStartElapsedTimer() {
  Synchronize([this] { StartElapsedTimer(); });
}
void tboot_1::SyncEndOperationDisplay() {
  Synchronize([this] { EndOperationDisplay(); });
}

void tboot_1::SyncStartFakeProgress() {
  Synchronize([] {
    if (OperationWindow* w = Window()) w->SetFakeProgressTimer(true);
  });
}

void tboot_1::SyncStopFakeProgress() {
  Synchronize([] {
    if (OperationWindow* w = Window()) w->SetFakeProgressTimer(false);
  });
}

void tboot_1::SyncCompleteFakeProgress() {
  Synchronize([] {
    if (OperationWindow* w = Window()) {
      w->SetGaugeProgress(100);
      w->SetFakeProgressTimer(false);
    }
  });
}

void tboot_1::SyncResetGauge() {
  Synchronize([this] {
    if (OperationWindow* w = Window()) {
      w->SetGaugeCaption(m_StageText);
      w->SetGaugeHint(m_StageHint);
      w->SetGaugeColor(m_StageColor);
      w->SetGaugeProgress(0);
    }
  });
}

void tboot_1::SyncLockWindow() {
  Synchronize([] {
    if (OperationWindow* w = Window()) {
      w->HideFormOk();
      w->LockWindow();
    }
    g_UiLocked.store(1);
  });
}

void tboot_1::SyncUnlockWindow() {
  Synchronize([] {
    if (OperationWindow* w = Window()) w->UnlockWindow();
    g_UiLocked.store(0);
    g_StopFlag.store(0);
  });
}

void tboot_1::SyncSetStatusPanel(int index, const AnsiString& text) {
  Synchronize([index, &text] {
    if (OperationWindow* w = Window()) w->SetStatusPanelText(index, text);
  });
}

void tboot_1::SyncClearHardwarePanels() {
  Synchronize([] {
    if (OperationWindow* w = Window()) w->ClearHardwarePanels();
  });
}

void tboot_1::SyncSetVelkaStatus(const AnsiString& text) {
  Synchronize([&text] {
    if (OperationWindow* w = Window()) w->SetVelkaStatus(text);
  });
}

void tboot_1::SyncShowDebugConsole() {
  Synchronize([this] {
    if (OperationWindow* w = Window()) w->ShowDebugConsole(m_ConsoleText);
  });
}

void tboot_1::SyncAppendMemoryTestResult(const AnsiString& text) {
  Synchronize([&text] {
    if (OperationWindow* w = Window()) w->AppendMemoryTestResult(text);
    if (MemoryTestPage* page = GetMemoryTestPage()) page->AppendToLastLine(text);
  });
}

// -------------------------------------------------- main-thread halves

void tboot_1::ResetStatus() {
  if (OperationWindow* w = Window()) {
    w->ResetOperationStatus();
  } else {
    g_ElapsedSeconds.store(0);
    g_StageElapsedSeconds.store(0);
  }
}

void tboot_1::StartStage() {
  OperationWindow* w = Window();
  if (m_StageText.IsEmpty() && !StopAsked()) {
    m_StageText = "Waiting";
    if (w != nullptr) w->SetVelkaStatus("请稍后...");
  }
  if (w != nullptr) {
    w->SetGaugeHint(m_StageHint);
    w->SetGaugeCaption(m_StageText);
    w->SetGaugeColor(m_StageColor);
    w->SetGaugeProgress(m_Percent);
  }
  if (m_ProgressValid) {
    g_StageElapsedSeconds.store(0);
    if (w != nullptr) w->SetStatusPanelText(0, TransferPanelText(m_BytesDone, 0));
  }
}

void tboot_1::UpdateProgress() {
  OperationWindow* w = Window();
  const bool stop = StopAsked();
  if (m_StageText.IsEmpty() && !stop) m_StageText = "Waiting";
  if (m_StageText == "Waiting" && stop) m_StageText = AnsiString();
  if (w != nullptr) {
    w->SetGaugeProgress(m_Percent);
    w->SetGaugeCaption(m_StageText);
    w->SetGaugeHint(m_StageHint);
  }
  if (m_ProgressValid) {
    g_TransferredBytes.store(m_BytesDone);
    if (w != nullptr) {
      w->SetStatusPanelText(0, TransferPanelText(m_BytesDone, g_StageElapsedSeconds.load()));
    }
  }
}

void tboot_1::ShowPendingMessage() {
  if (!m_Message.IsEmpty()) vcl::ShowMessage(m_Message);
  m_Message = AnsiString();
}

void tboot_1::AskConfirmation() {
  if (!m_Message.IsEmpty()) {
    m_Answer = vcl::MessageDlg(m_Message, vcl::mtConfirmation, vcl::mbYes | vcl::mbNo);
  }
  m_Message = AnsiString();
}

void tboot_1::ShowHardwareStatus() {
  m_ChipText[0] = m_RamText[0] = m_DetailText[0] = '\0';
  Kolm_DaReportToString(&m_ConnectResult, m_ChipText, sizeof m_ChipText, m_RamText,
                        sizeof m_RamText, m_DetailText, sizeof m_DetailText);
  m_ChipText[sizeof m_ChipText - 1] = '\0';
  m_RamText[sizeof m_RamText - 1] = '\0';
  m_DetailText[sizeof m_DetailText - 1] = '\0';
  if (OperationWindow* w = Window()) {
    w->ShowHardwareStatus(m_ConnectResult, m_ChipText, m_RamText, m_DetailText);
  }
}

void tboot_1::CheckUsbSupport() {
  OperationWindow* w = Window();
  if (w == nullptr) return;
  switch (GetUsbWarningKind(m_ConnectResult)) {
    case 1:
      w->BlinkChipUsbIndicator();
      break;
    case 2:
      w->BlinkLoadUsbIndicator();
      break;
    default:
      break;
  }
}

void tboot_1::ShowSuccess() {
  EndOperationDisplay();
  if (OperationWindow* w = Window()) w->SetVelkaStatus("更新完成");
}

void tboot_1::StartElapsedTimer() {
  if (OperationWindow* w = Window()) w->SetDownloadTimer(true);
}

void tboot_1::EndOperationDisplay() {
  if (OperationWindow* w = Window()) {
    w->SetDownloadTimer(false);
    w->EndLoadUsbIndicatorBlink();
    w->EndChipUsbIndicatorBlink();
  }
}
