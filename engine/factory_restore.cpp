// The factory-data restore in engineering mode: a folder under "backup"
// written back into the phone, then emptied and removed unless the user
// keeps it.
#include <string>

#include "app/tool_state.h"
#include "common/backup_folders.h"
#include "engine/factory_common.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"

namespace {

constexpr uint32_t kQueryMs = 5000;
constexpr uint32_t kResetMs = 40000;

int RestoreFrom(tboot_1& worker, const AnsiString& folder) {
  const int query = ZELTO_QueryTargetFunction(kQueryMs, "ZELTO_MISC_GetIMEILocation");
  if (query != 0 && query != ZELTO_FUNCTION_NOT_SUPPORTED) return query;
  ZeltoRestoreArg arg;
  BuildZeltoRestoreArg(worker, arg, folder);
  const int status = query == 0 ? ZELTO_RestoreCalibration(&arg, &g_StopFlag)
                                : ZELTO_RestoreCalibrationNoImeiLocation(&arg, &g_StopFlag);
  FreeZeltoRestoreArg(arg);
  if (status != 0) return status;
  ZeltoResult result;
  ClearZeltoResult(result);
  return ZELTO_GetRestoreResult((folder + "/").c_str(), &result);
}

void StartRestoreStage(tboot_1& worker) {
  worker.SyncStartElapsedTimer();
  ShowZeltoStage(worker, "Enter Zelto to Restore Calibration Data ...", 0xFFCCCC);
  worker.m_Percent = 0;
  worker.m_BytesDone = 0;
  worker.m_ProgressValid = 0;
  worker.SyncStartStage();
  worker.SyncSetVelkaStatus("恢复原厂数据...");
}

}  // namespace

int tboot_1::EnterZeltoRestore(bool& preserve, bool& useComNumber, AnsiString& folder) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  SyncSetStatusPanel(5, AnsiString());
  SyncClearHardwarePanels();

  int s = 0;
  if (ResetComesFirst() && g_BackupRestoreOption != RESTORE_ONLY) {
    // The reset leaves its connection open for the restore.
    if ((s = ResetWithRetries(*this)) != 0) return s;
    StartRestoreStage(*this);
  } else {
    if (!ZeltoUsbWait(*this)) return -1;
    StartRestoreStage(*this);
    BootResult boot{};
    if ((s = ConnectZeltoTarget(*this, boot)) != 0) {
      ZELTO_Disconnect();
      return s;
    }
  }

  std::string name;
  std::string error;
  if (folder.IsEmpty()) {
    AnsiString rid_or_com;
    if (!GetBackupFolderName(*this, rid_or_com, preserve, useComNumber)) {
      ZELTO_Disconnect();
      m_Message = "Failed to get data using ZELTO_MISC_GetRID API";
      return -1;
    }
    name = rid_or_com.str();
    folder = AnsiString(BackupFolderOf(name));
  } else if (BackupFolderNameOf(folder.str(), &name, &error)) {
    folder = AnsiString(BackupFolderOf(name));
  }
  // A chosen folder, or a link in "backup", must not lead out of "backup".
  const RestoreFolderCheck check =
      name.empty() ? RestoreFolderCheck::Refused : CheckRestoreFolder(name, &error);
  if (check == RestoreFolderCheck::Refused) {
    ZELTO_Disconnect();
    m_Message =
        "Backup folder does not exist. Please select the option "
        "'Backup->Download/Format->Restore' to backup first.\n"
        "The restore folder " +
        folder + " is not inside the backup folder " + AnsiString(BackupRootFolder()) + ".\n" +
        AnsiString(error);
    return -1;
  }
  if (check == RestoreFolderCheck::Missing) {
    m_Message =
        "Backup folder does not exist. Please select the option "
        "'Backup->Download/Format->Restore' to backup first.";
    ZELTO_Disconnect();
    return -1;
  }
  if (g_FormatAfterDownloadOption == FORMAT_RESET_TO_FACTORY_DEFAULT) {
    if ((s = ZELTO_ResetToFactoryDefault(kResetMs)) != 0) {
      ZELTO_Disconnect();
      return s;
    }
  }
  if ((s = RestoreFrom(*this, folder)) != 0) {
    ZELTO_Disconnect();
    return s;
  }
  if (!preserve) {
    if ((s = ZELTO_ClearBackupFolder(folder.c_str())) != 0) {
      ZELTO_Disconnect();
      return s;
    }
  }
  ZELTO_Disconnect();
  if (!preserve && !RemoveEmptyBackupFolder(name, &error)) {
    // The phone holds its data again: the run succeeded, and the folder
    // left behind is only reported.
    m_Message = "Failed to remove Backup folder!" +
                AnsiString(" The restore succeeded; the folder " + folder.str() +
                           " is still there and may be removed by hand.");
  }
  return 0;
}
