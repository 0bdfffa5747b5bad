#pragma once
// What the worker shows and reads of the main window. The main window
// implements OperationWindow and installs itself with SetOperationWindow();
// every method runs on the main thread only: the worker reaches them through
// its Synchronize bridges (tboot_1::Sync...), and its constructor (which runs
// on the main thread at launch) takes the LaunchControls copy, so the worker
// never touches a widget.

#include <cstdint>

#include "platform/norvane/kolm.h"
#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"

using vcl::AnsiString;

// One row of the Parameters page: its check box and its Read/Write choice.
struct ParamPageRow {
  bool m_Checked = false;
  bool m_Read = false;  // false: Write
};

// The controls the worker reads, copied on the main thread at launch.
struct LaunchControls {
  // Either Multi-Load menu item is checked.
  bool m_MultiLoad = false;
  // Backup and restore menu states (TMainForm::GetBackupRestoreOptions).
  bool m_PreserveBackupData = false;
  bool m_UseComNumberAsBackupFolder = false;
  // The folder a restore choice restores from (empty without one).
  AnsiString m_RestoreFolder;
  // File Management page: the file on the phone and the PC path.
  AnsiString m_ExceptionLogFile;      // ed_ExceptionLog
  AnsiString m_ExceptionLogSavePath;  // ed_SaveExceptionLog
  // Parameters page rows.
  ParamPageRow m_Otp;
  ParamPageRow m_SecSetting;
  ParamPageRow m_SecRo;
  ParamPageRow m_CustPara;
  ParamPageRow m_Gps;
  // EMI dialog: "Enable Manual DRAM EMI Configuration" as its OK stored it.
  bool m_EnableDRAMSetting = false;
};

class OperationWindow {
 public:
  virtual ~OperationWindow() = default;

  // Launch: fill the copy of the controls the worker reads.
  virtual void CaptureLaunchControls(LaunchControls* controls) = 0;

  // Window lock and unlock (button_sentry) and Form_OK.
  virtual void LockWindow() = 0;
  virtual void UnlockWindow() = 0;
  virtual void HideFormOk() = 0;

  // TMainForm::ResetOperationStatus.
  virtual void ResetOperationStatus() = 0;

  // The gauge CGauge1.
  virtual void SetGaugeCaption(const AnsiString& caption) = 0;
  virtual void SetGaugeHint(const AnsiString& hint) = 0;
  virtual void SetGaugeColor(vcl::TColor color) = 0;
  virtual void SetGaugeProgress(int percent) = 0;

  // Panel `index` of the status bar sb_Main.
  virtual void SetStatusPanelText(int index, const AnsiString& text) = 0;
  // The four panels of m_HWStatus and its hint emptied.
  virtual void ClearHardwarePanels() = 0;
  // TMainForm::ShowHardwareStatus.
  virtual void ShowHardwareStatus(const ConnectResult& report, const AnsiString& chip_text,
                                  const AnsiString& ram_text, const AnsiString& detail_text) = 0;

  // Timer_Download and m_FakeProgressTimer on or off.
  virtual void SetDownloadTimer(bool on) = 0;
  virtual void SetFakeProgressTimer(bool on) = 0;

  // The USB-support indicators.
  virtual void BlinkChipUsbIndicator() = 0;
  virtual void BlinkLoadUsbIndicator() = 0;
  virtual void EndChipUsbIndicatorBlink() = 0;
  virtual void EndLoadUsbIndicatorBlink() = 0;

  // The one-button window's status text.
  virtual void SetVelkaStatus(const AnsiString& status) = 0;

  // DebugDAWindow shows `text`, scrolled to its end.
  virtual void ShowDebugConsole(const AnsiString& text) = 0;
  // Appends `text` to the last line of m_MT_ResultRichEditor.
  virtual void AppendMemoryTestResult(const AnsiString& text) = 0;
};

// The window the bridges reach; null while none is installed (then the
// bridges show only message boxes).
OperationWindow* GetOperationWindow();
void SetOperationWindow(OperationWindow* window);
