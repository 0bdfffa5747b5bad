// The worker's life: Execute, the dispatch on g_Operation with the compound
// roads of the download and the format, and the final report.
#include "engine/tboot.h"

#include <atomic>

#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/engine_globals.h"
#include "engine/error_message.h"
#include "engine/run_retries.h"
#include "engine/running_worker.h"
#include "engine/status_text.h"
#include "platform/norvane/kolm_status.h"
#include "platform/norvane/zelto_status.h"
#include "platform/vcl/application.h"
#include "platform/vcl/modal_service.h"
#include "platform/win/com_open_advice.h"

namespace {

bool GpsFlag() {
  return g_DefaultLoadNode.m_ParamConfig.m_gps_enable != 0;
}

int Backup(tboot_1* w, bool& p, bool& u, AnsiString& f) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  return WithRetries<&tboot_1::EnterZeltoBackup>(w, p, u, f);
}
int Restore(tboot_1* w, bool& p, bool& u, AnsiString& f) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  return WithRetries<&tboot_1::EnterZeltoRestore>(w, p, u, f);
}
int Upload(tboot_1* w) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  return WithRetries<&tboot_1::EnterZeltoUpload>(w);
}
int Reset(tboot_1* w) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  return WithRetries<&tboot_1::EnterZeltoResetFactoryDefault>(w);
}
int GpsOnce(tboot_1* w) {
  g_ErrorDomain.store(ERROR_DOMAIN_GPS);
  return w->GPSDownload();
}
int Format(tboot_1* w) {
  return WithRetries<&tboot_1::Format_Internal>(w);
}

const char kFolderLine[] = "The backup folder path is: ";
const char kRestoreOnlyFailed[] =
    "Already Backuped! Please try again. If the condition is the same, please call for help.\n";

std::atomic<int> g_AliveWorkers{0};

}  // namespace

bool tboot_1::AnyAlive() {
  return g_AliveWorkers.load() > 0;
}

tboot_1::tboot_1(bool createSuspended) : vcl::TThread(createSuspended) {
  g_AliveWorkers.fetch_add(1);
  // A stop pressed while no operation ran belongs to no run.
  g_StopFlag.store(0);
  m_Launch.m_MultiLoad = g_MultiLoadOption != SINGLE_LOAD;
  if (OperationWindow* window = GetOperationWindow()) window->CaptureLaunchControls(&m_Launch);
  if (MemoryTestPage* page = GetMemoryTestPage()) m_MemoryTestChoice = page->Choice();
}

tboot_1::~tboot_1() {
  g_AliveWorkers.fetch_sub(1);
}

void tboot_1::Execute() {
  SetRunningWorker(this);
  SyncLockWindow();
  struct Unlock {
    tboot_1* worker;
    ~Unlock() {
      g_Busy.store(0);
      worker->SyncUnlockWindow();
      SetRunningWorker(nullptr);
    }
  } unlock{this};

  if (StopAsked()) return;

  g_Busy.store(1);
  SyncResetStatus();
  m_StageText = AnsiString();
  m_StageHint = AnsiString();
  m_StageColor = 0xFF0000;
  m_Percent = 0;
  m_BytesDone = 0;
  m_ProgressValid = 1;
  SyncStartStage();

  g_ErrorDomain.store(ERROR_DOMAIN_KOLM);
  g_DownloadWarningKind.store(WARNING_NONE);

  if (g_DebugDaMode) {
    DebugDaConsole();
  } else {
    const int status = Dispatch();
    if (!StopAsked() && status != -1) FinalReport(status);
    if (!m_Message.IsEmpty()) SyncShowMessage();
  }

  Terminate();
  g_Busy.store(0);
  g_DlRootCertValid = 0;
  SyncUpdateProgress();
}

int tboot_1::Dispatch() {
  if (g_Operation == OP_FORMAT && g_FormatOption == FORMAT_TOTAL) {
    m_Message =
        "   WARNING ! Total Format operation will erase calibration and SDS data in flash.\n"
        "   For some special SW, the target without these data will boot-up fail.\n"
        "   Are you sure to total format this phone ?";
    m_Answer = vcl::mrNo;
    SyncAskConfirmation();
    if (m_Answer != vcl::mrYes) {
      m_Message = "Stop total formatting!";
      SyncEndOperationDisplay();
      return -1;
    }
  }
  int status = 0;
  switch (g_Operation) {
    case OP_DOWNLOAD:
      status = DownloadRoad();
      break;
    case OP_READBACK:
      status = WithRetries<&tboot_1::Readback_Internal>(this);
      break;
    case OP_FORMAT:
      status = FormatRoad();
      break;
    case OP_PARAMETER:
      status = WithRetries<&tboot_1::Parameter>(this);
      break;
    case OP_EXCEPTION_LOG:
      status = WithRetries<&tboot_1::KestrinAPITest>(this);
      break;
    case OP_MEMORY_TEST:
      status = WithRetries<&tboot_1::MemoryTest>(this);
      break;
    case OP_ENABLE_BOOT:
      status = WithRetries<&tboot_1::EnableBoot>(this);
      break;
    default:
      status = 0;
      break;
  }
  SyncEndOperationDisplay();
  return status;
}

int tboot_1::DownloadWithExtraAttempt() {
  int status = WithRetries<&tboot_1::Download_Internal>(this);
  if ((status == S_DL_TARGET_REBOOTED || status == S_DL_BL_UPDATED) && !StopAsked()) {
    status = Download_Internal();
  }
  return status;
}

int tboot_1::FormatWithRetries() {
  return Format(this);
}

void tboot_1::GetBackupRestoreOptions(bool& preserve, bool& useComNumber, AnsiString& folder,
                                      bool withRestoreFolder) {
  preserve = m_Launch.m_PreserveBackupData;
  useComNumber = m_Launch.m_UseComNumberAsBackupFolder;
  folder = withRestoreFolder ? m_Launch.m_RestoreFolder : AnsiString();
}

int tboot_1::RestoreFromChosenFolder(const char* failureMessage) {
  bool preserve = false;
  bool use_com = false;
  AnsiString folder;
  GetBackupRestoreOptions(preserve, use_com, folder, true);
  const int s = Restore(this, preserve, use_com, folder);
  if (s != 0) m_Message = failureMessage;
  return s;
}

int tboot_1::RestoreBackup(bool& preserve, bool& useComNumber, AnsiString& folder,
                           const char* failureMessage) {
  const int s = Restore(this, preserve, useComNumber, folder);
  if (s != 0) {
    m_Message += failureMessage;
    m_Message += AnsiString(kFolderLine) + folder;
  }
  return s;
}

int tboot_1::GpsInPlaceOfRestore(const char* doneMessage) {
  const int s = GpsOnce(this);
  if (s == 0) {
    m_Message = doneMessage;
    return -1;
  }
  m_Message = "Already Backup! If the condition is the same, please call for help\n";
  return s;
}

int tboot_1::RunRoad(const Road& road) {
  bool preserve = false;
  bool use_com = false;
  AnsiString folder;
  const auto step = [&]() { return road.step == nullptr ? 0 : (this->*road.step)(); };
  const bool gps_follows = road.gps_follows_step && GpsFlag();
  int s = 0;
  switch (g_BackupRestoreOption) {
    case BACKUP_STEP_RESTORE:
      GetBackupRestoreOptions(preserve, use_com, folder, false);
      if ((s = Backup(this, preserve, use_com, folder)) != 0) return s;
      if ((s = step()) != 0) {
        m_Message = road.step_failed_after_backup;
        m_Message += AnsiString(kFolderLine) + folder;
        return s;
      }
      if (gps_follows) {
        return GpsInPlaceOfRestore(
            "Download Succeed! Please use 'Restore Only' option to restore the backup files.");
      }
      return RestoreBackup(preserve, use_com, folder, road.restore_failed);
    case STEP_THEN_RESTORE:
      if ((s = step()) != 0) {
        m_Message = road.step_failed_before_restore;
        return s;
      }
      if (gps_follows)
        return GpsInPlaceOfRestore("Download Succeed! Please use 'Restore Only' option.");
      return RestoreFromChosenFolder(road.restore_failed);
    case RESTORE_ONLY:
      return RestoreFromChosenFolder(kRestoreOnlyFailed);
    default:
      break;
  }
  switch (g_UploadOption) {
    case STEP_THEN_UPLOAD:
      if ((s = step()) != 0) return s;
      if (gps_follows) {
        g_ErrorDomain.store(ERROR_DOMAIN_GPS);
        if ((s = WithRetries<&tboot_1::GPSDownload>(this)) == 0) {
          m_Message = "Download Succeed! Please use 'Upload Only' option.";
          return -1;
        }
        return s;
      }
      if ((s = Upload(this)) != 0) m_Message = road.upload_failed;
      return s;
    case UPLOAD_ONLY:
      return Upload(this);
    default:
      break;
  }
  return (this->*road.plain)();
}

int tboot_1::DownloadRoad() {
  const Road road{
      .step = &tboot_1::DownloadWithExtraAttempt,
      .gps_follows_step = true,
      .step_failed_after_backup =
          "Already Backup! Watch dog reset might not work. Please try the\n"
          "                  'Donwload/Format ->Restore' option . If the condition is the same, \n"
          "                  please call for help.\n ",
      .step_failed_before_restore =
          "Already Backup! Please try again. If the condition is the same, please call for help\n",
      .restore_failed =
          "Download Succeed! Please try 'Restore Only' option. If the condition is the same, "
          "please call for help.\n",
      .upload_failed =
          "Download Succeed! Please try the 'Upload Only' option. If the condition is the same, "
          "please call for help.\n",
      .plain = &tboot_1::PlainDownload,
  };
  return RunRoad(road);
}

int tboot_1::PlainDownload() {
  int s = DownloadWithExtraAttempt();
  if (s != 0) return s;
  if (GpsFlag()) {
    if (g_UsbDownload) {
      m_Message =
          " GPS Download was forbidden by USB! \n Please use the UART cable to download 'GPS "
          "ROM'. ";
      return -1;
    }
    if ((s = GpsOnce(this)) != 0) return s;
  }
  if (g_FormatAfterDownloadOption == FORMAT_RESET_TO_FACTORY_DEFAULT) {
    if (GpsFlag()) {
      m_Message = " Please press Format and Select 'Reset to Factroy Deafault'. ";
      return -1;
    }
    return Reset(this);
  }
  return 0;
}

int tboot_1::FormatRoad() {
  // A format whose action is the reset has no step of its own.
  const bool reset_only = g_FormatOption == FORMAT_RESET_TO_FACTORY_DEFAULT;
  const Road road{
      .step = reset_only ? nullptr : &tboot_1::FormatWithRetries,
      .gps_follows_step = false,
      .step_failed_after_backup =
          "Already Backuped! Please try 'Download/Format->Restore' option. If the condition is "
          "the same, please call for help.\n",
      .step_failed_before_restore =
          "Format failed. If the condition is the same, please call for help.\n",
      .restore_failed =
          "Format Succeed! Please try 'Restore Only' option. If the condition is the same, "
          "please call for help.\n",
      .upload_failed =
          "Format Succeed! Please try the 'Upload Only' option and press 'Download Key'. If the "
          "condition is the same, please call for help.\n",
      .plain = &tboot_1::PlainFormat,
  };
  return RunRoad(road);
}

int tboot_1::PlainFormat() {
  return g_FormatOption == FORMAT_RESET_TO_FACTORY_DEFAULT ? Reset(this) : Format(this);
}

namespace {

ErrorMessageInput ReportInput(tboot_1& w, int status, uint8_t nsp) {
  ErrorMessageInput input;
  input.status = status;
  input.nsp_error_code = nsp;
  input.hint = w.m_Message.str();
  input.com_port = g_ComPort.load();
  input.baudrate = static_cast<int>(w.m_ComPortSetting.m_baudrate);
  input.kolm_status_name = [](int32_t s) { return KolmStatusTextOf(s); };
  input.zelto_status_name = [](int32_t s) { return ZeltoStatusTextOf(s); };
  input.show_message = [&w](const std::string& text) {
    w.Synchronize([&text] { vcl::ShowMessage(AnsiString(text)); });
  };
  return input;
}

}  // namespace

void tboot_1::BuildKolmErrorMessage(int status, uint8_t nsp_error_code) {
  m_Message = AnsiString(MakeKolmErrorMessage(ReportInput(*this, status, nsp_error_code)));
}

void tboot_1::FinalReport(int status) {
  if (status != 0) {
    const uint8_t nsp = static_cast<uint8_t>(m_ConnectResult.m_nsp_error_code & 0xFF);
    const int domain = g_ErrorDomain.load();
    ErrorMessageInput input = ReportInput(*this, status, nsp);
    // A port that would not open: the hint says why and what to do.
    const bool port_failed = domain == ERROR_DOMAIN_ZELTO
                                 ? status == ZELTO_COM_OPEN_FAILED
                                 : domain != ERROR_DOMAIN_GPS && status == S_COM_PORT_OPEN_FAIL;
    if (port_failed && input.hint.empty()) input.hint = win::ComOpenAdvice(g_ComPort.load());
    m_Message = AnsiString(MakeFinalReportMessage(domain, input));
    SyncShowMessage();
    return;
  }
  static const char kBlanks[] = "                               ";
  switch (g_DownloadWarningKind.load()) {
    case WARNING_BOOTLOADER_NOT_UPDATED:
      m_Message = AnsiString(
                      "WARNING: Under the Bootloader USB Download or Secure USB Download for "
                      "EndUser mode, BootLoader is not updated.\n") +
                  kBlanks + "Please Notice it!!";
      break;
    case WARNING_BOOTLOADER_VERSION_MISMATCH:
      m_Message = AnsiString(
                      "WARNING: The downloaded bootloader's paired version or feature combination "
                      "is not match with target.\n") +
                  kBlanks + "Please re-download remaining Ombra bins.  Please Notice it!!";
      break;
    case WARNING_BOOT_CERT_NOT_UPDATED:
      m_Message = AnsiString(
                      "WARNING: Under the EndUser download mode, Kestrin has already dispose "
                      "BOOT_CERT on handset. So BOOT_CERT is not updated in this time\n") +
                  kBlanks + "Please Notice it!!";
      break;
    default:
      break;
  }
  SyncShowMessage();
  SyncShowSuccess();
}
