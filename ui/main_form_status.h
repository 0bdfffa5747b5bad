#pragma once
// The main window's side of the worker's bridges: MainFormStatus puts what
// the worker shows into TMainForm's controls (the gauge CGauge1, the status
// bar sb_Main, the timer Timer_Download, the two USB-support indicators)
// and into the displays it adds to the window for the run (the hardware
// status bar m_HWStatus and the fake-progress timer). It runs on the main
// thread only; the worker reaches it through Synchronize.

#include <cstdint>
#include <functional>

#include "engine/operation_window.h"

class TMainForm;
namespace vcl {
class TImageList;
class TStatusBar;
class TStatusPanel;
struct TRect;
class TTimer;
}  // namespace vcl

// The picture each USB-support indicator shows: 0 unsupported, 1 supported,
// 2 and 3 the two phases of a blink. Guarded by TMainForm::m_UsbIndicatorLock.
extern int g_LoadUsbIndicatorState;
extern int g_ChipUsbIndicatorState;
// The byte count last written into panel 0 of sb_Main.
extern unsigned g_LastShownTransferredBytes;

// Panel 4 of sb_Main: " 1:01 sec " for 61 seconds.
AnsiString ElapsedTimeText(int seconds);
// Panel 0 of sb_Main: "3000 Bytes / 1.46 KBps" for 3000 bytes in 2 seconds.
AnsiString TransferredBytesText(uint32_t bytes, int seconds);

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
  // The pictures of the indicators imgBLSupportUSB and imgKOLMSupportUSB.
  vcl::TImageList* ImageList_BLUSB = nullptr;
  vcl::TImageList* ImageList_KOLMUSB = nullptr;

  // The launch copy of the controls that later pages own (backup menus,
  // File Management edits, Parameters page rows): they fill it before a
  // launch. The tool pages' part is taken from their controls at each
  // launch; CaptureLaunchControls adds the Multi-Load mode and the EMI
  // dialog's stored DRAM choice.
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

  // Timer_Download's one-second tick: elapsed time, bytes and speed, and
  // one step of a blinking indicator (the load's first).
  void Timer_DownloadTimer();
  // Draws panel 1 of sb_Main, the operation method.
  void sb_MainDrawPanel(vcl::TStatusBar* bar, vcl::TStatusPanel* panel, const vcl::TRect& rect);

  // What the load and the chip's boot ROM support, set when the image list
  // is refilled.
  void MarkLoadUsbSupported();
  void MarkLoadUsbUnsupported();
  void MarkChipUsbSupported();
  void MarkChipUsbUnsupported();

 private:
  void ShowLoadUsbIndicator(int state, const AnsiString* hint);
  void ShowChipUsbIndicator(int state, const AnsiString* hint);
  TMainForm& m_Form;
};
