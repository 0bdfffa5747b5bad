#pragma once
// tboot_1: the worker thread of one window operation. The launch creates it
// suspended (on the main thread, where it copies the controls it reads),
// marks it to free itself and resumes it. Execute() locks the window,
// dispatches on g_Operation, runs the routine under the retry rule, reports
// the outcome and unlocks the window; every change of a window control goes
// to the main thread through Synchronize, which blocks until it ran.

#include <cstdint>

#include "engine/memory_test_page.h"
#include "engine/operation_window.h"
#include "engine/retry.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"
#include "platform/vcl/thread.h"

class tboot_1 : public vcl::TThread {
 public:
  using IRetryWrapper = ::IRetryWrapper;
  template <typename T, int (T::*M)()>
  using RetryWrapper_0 = ::RetryWrapper_0<T, M>;
  template <typename T, typename A1, typename A2, typename A3, int (T::*M)(A1&, A2&, A3&)>
  using RetryWrapper_3 = ::RetryWrapper_3<T, A1, A2, A3, M>;

  // Runs on the main thread: takes the copy of the controls and clears a
  // stop that was pressed while no operation ran.
  explicit tboot_1(bool createSuspended);
  ~tboot_1() override;

  // True while a worker exists (from its construction until it freed
  // itself): the launch refuses a second one meanwhile.
  static bool AnyAlive();

  // ------------------------------------------------ stage display fields
  uint8_t m_ProgressValid = 0;
  uint8_t m_Percent = 0;
  uint32_t m_BytesDone = 0;
  uint32_t m_BytesTotal = 0;
  AnsiString m_StageText;
  AnsiString m_StageHint;
  vcl::TColor m_StageColor = 0;
  char m_LastConsoleChar = 0;

  // ------------------------------------- records, rebuilt by every attempt
  ComPortSetting m_ComPortSetting{};
  ConnectArg m_ConnectArg{};
  ConnectResult m_ConnectResult{};
  DownloadArg m_DownloadArg{};
  DownloadResult m_DownloadResult{};
  ReadbackArg m_ReadbackArg{};
  ReadbackResult m_ReadbackResult{};
  FormatArg m_FormatArg{};
  FormatResult m_FormatResult{};
  ParameterArg m_ParameterArg{};
  ParameterResult m_ParameterResult{};
  EnableBootArg m_EnableBootArg{};
  EnableBootResult m_EnableBootResult{};
  SessionConnectArg m_SessionConnectArg{};
  SessionConnectResult m_SessionConnectResult{};

  // The texts of the last DA report.
  char m_ChipText[512] = {};
  char m_RamText[512] = {};
  char m_DetailText[2048] = {};

  // The pending message or question, and the answer to the last question.
  AnsiString m_Message;
  int m_Answer = 0;
  // What the debug-DA console received.
  AnsiString m_ConsoleText;

  // The controls copied at launch.
  LaunchControls m_Launch;
  // The Memory Test page's choice of tests, copied at launch.
  MemoryTestChoice m_MemoryTestChoice;

  // ----------------------------------------------------------- routines
  // Each returns 0 on success, -1 for a failure described in m_Message,
  // any other value for a library status.
  int Download_Internal();
  int Readback_Internal();
  int Format_Internal();
  int Parameter();
  int EnableBoot();
  int KestrinAPITest();
  int MemoryTest();
  int GPSDownload();
  int GPSReadback();
  int EnterZeltoBackup(bool& preserve, bool& useComNumber, AnsiString& folder);
  int EnterZeltoRestore(bool& preserve, bool& useComNumber, AnsiString& folder);
  int EnterZeltoUpload();
  int EnterZeltoResetFactoryDefault();

  // The message of a failed Kolm status into m_Message (the old m_Message
  // becomes its hint).
  void BuildKolmErrorMessage(int status, uint8_t nsp_error_code);

  // The dispatch on g_Operation; returns the run's status.
  int Dispatch();
  // The message of a failed run, or the warning and success display.
  void FinalReport(int status);
  // Test Mode: the debug DA's console.
  void DebugDaConsole();

  // USB mode: waits for the phone's new COM port into `port`.
  bool WaitForNewComPort(int& port);
  bool ProbeComPort(int port);

  // ------------------------------------------- bridges to the main thread
  void SyncResetStatus();
  void SyncStartStage();
  void SyncUpdateProgress();
  void SyncStartFakeProgress();
  void SyncStopFakeProgress();
  void SyncCompleteFakeProgress();
  void SyncResetGauge();
  // ShowPendingMessage: a message box with m_Message, which is then emptied.
  void SyncShowMessage();
  // AskConfirmation: m_Answer := the Yes/No answer to m_Message.
  void SyncAskConfirmation();
  void SyncShowHardwareStatus();
  void SyncCheckUsbSupport();
  void SyncShowSuccess();
  void SyncStartElapsedTimer();
  void SyncEndOperationDisplay();
  void SyncLockWindow();
  void SyncUnlockWindow();
  void SyncSetStatusPanel(int index, const AnsiString& text);
  void SyncClearHardwarePanels();
  void SyncSetVelkaStatus(const AnsiString& text);
  void SyncShowDebugConsole();
  void SyncAppendMemoryTestResult(const AnsiString& text);

  // The main-thread halves of the bridges.
  void ResetStatus();
  void StartStage();
  void UpdateProgress();
  void ShowPendingMessage();
  void AskConfirmation();
  void ShowHardwareStatus();
  void CheckUsbSupport();
  void ShowSuccess();
  void StartElapsedTimer();
  void EndOperationDisplay();

 protected:
  void Execute() override;

 private:
  // What sets the download road apart from the format road, around which
  // both run one chain of backup, step, restore and upload: the road's own
  // step (none for a format whose action is the reset), whether the load's
  // GPS firmware follows it, the texts that say which steps are done when
  // a later one fails, and the road without backup, restore or upload.
  struct Road {
    int (tboot_1::*step)();
    bool gps_follows_step;
    const char* step_failed_after_backup;  // the backup folder follows
    const char* step_failed_before_restore;
    const char* restore_failed;
    const char* upload_failed;
    int (tboot_1::*plain)();
  };
  // The chain that g_BackupRestoreOption and g_UploadOption choose around
  // the road's step.
  int RunRoad(const Road& road);
  int DownloadRoad();
  int FormatRoad();
  int PlainDownload();
  int PlainFormat();
  // A download with its one extra attempt on S_DL_TARGET_REBOOTED and
  // S_DL_BL_UPDATED; a format with retries.
  int DownloadWithExtraAttempt();
  int FormatWithRetries();
  // The GPS firmware download that takes the restore's place after the
  // step; its success ends the run with doneMessage.
  int GpsInPlaceOfRestore(const char* doneMessage);
  // In USB mode: waits for the port and shows it; false when none came.
  bool PrepareComPort();
  // Reads the menu states (and the restore folder when asked).
  void GetBackupRestoreOptions(bool& preserve, bool& useComNumber, AnsiString& folder,
                               bool withRestoreFolder);
  // A restore from the restore folder; on failure m_Message says failureMessage.
  int RestoreFromChosenFolder(const char* failureMessage);
  // The restore of the backup just made; on failure m_Message adds
  // failureMessage and the backup folder.
  int RestoreBackup(bool& preserve, bool& useComNumber, AnsiString& folder,
                    const char* failureMessage);
};

// 1 when the Oxford USB-serial bridge answered the power-on pulse.
bool PowerOnOxfordBridge(COM_HANDLE device, tboot_1* worker);

// The USB warning of a DA report: 0 none, 1 the chip's boot ROM, 2 the load.
int GetUsbWarningKind(const ConnectResult& report);
