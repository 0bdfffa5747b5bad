#pragma once
// The main window's side of the worker's bridges: MainFormStatus puts what
// the worker shows into TMainForm's controls (the gauge CGauge1, the status
// bar sb_Main, the timer Timer_Download) and into the displays it adds to
// the window for the run (the hardware status bar m_HWStatus and the
// fake-progress timer). It runs on the main thread only; the worker reaches
// it through Synchronize.

#include <functional>

#include "engine/operation_window.h"

class TMainForm;
namespace vcl {
class TStatusBar;
class TTimer;
}  // namespace vcl

class MainFormStatus : public OperationWindow {
 public:
  // Adds m_HWStatus and m_FakeProgressTimer to `form` and installs itself
  // as the worker's window; the destructor uninstalls it.
  explicit MainFormStatus(TMainForm& form);
  ~MainFormStatus() override;
  MainFormStatus(const MainFormStatus&) = delete;
  MainFormStatus& operator=(const MainFormStatus&) = delete;

  // The controls this unit adds.
  vcl::TStatusBar* m_HWStatus = nullptr;
  vcl::TTimer* m_FakeProgressTimer = nullptr;

  // The launch copy of the controls that later pages own (backup menus,
  // File Management edits, Parameters page rows, the EMI dialog's box):
  // they fill it before a launch.
  LaunchControls m_PageControls;
  // The one-button window's status text, and who follows it.
  AnsiString m_VelkaStatus;
  std::function<void(const AnsiString&)> OnVelkaStatus;
  // The debug-DA console text and the memory-test result lines, for the
  // pages that show them.
  AnsiString m_DebugConsoleText;
  AnsiString m_MemoryTestResult;

  void CaptureLaunchControls(LaunchControls* controls) override;
  void LockWindow() override;
  void UnlockWindow() override;
  void HideFormOk() override;
  void ResetOperationStatus() override;
  void SetGaugeCaption(const AnsiString& caption) override;
  void SetGaugeHint(const AnsiString& hint) override;
  void SetGaugeColor(vcl::TColor color) override;
  void SetGaugeProgress(int percent) override;
  void SetStatusPanelText(int index, const AnsiString& text) override;
  void ClearHardwarePanels() override;
  void ShowHardwareStatus(const ConnectResult& report, const AnsiString& chip_text,
                          const AnsiString& ram_text, const AnsiString& detail_text) override;
  void SetDownloadTimer(bool on) override;
  void SetFakeProgressTimer(bool on) override;
  void BlinkChipUsbIndicator() override;
  void BlinkLoadUsbIndicator() override;
  void EndChipUsbIndicatorBlink() override;
  void EndLoadUsbIndicatorBlink() override;
  void SetVelkaStatus(const AnsiString& status) override;
  void ShowDebugConsole(const AnsiString& text) override;
  void AppendMemoryTestResult(const AnsiString& text) override;

  // USB indicator states: 0 unsupported, 1 supported, 2 and 3 blinking.
  int m_ChipUsbState = 1;
  int m_LoadUsbState = 1;

 private:
  void SetLocked(bool locked);
  TMainForm& m_Form;
};
