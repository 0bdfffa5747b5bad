// The factory-data backup in engineering mode: the phone's calibration data
// into its folder under "backup". The data goes into a work folder beside
// the phone's folder, which takes the old folder's place only once the
// library has checked it complete.
#include <string>

#include "app/tool_state.h"
#include "common/backup_folders.h"
#include "common/usb_after_backup.h"
#include "engine/factory_common.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"

namespace {

constexpr uint32_t kQueryMs = 5000;
constexpr uint32_t kUsbAfterBackupMs = 5000;

// The library's calls on the work folder; 0 once the backup is complete there.
int BackUpInto(tboot_1& worker, const std::string& work) {
  const int query = ZELTO_QueryTargetFunction(kQueryMs, "ZELTO_MISC_GetIMEILocation");
  if (query != 0 && query != ZELTO_FUNCTION_NOT_SUPPORTED) return query;
  ZeltoBackupArg arg;
  BuildZeltoBackupArg(worker, arg, vcl::AnsiString(work));
  const int status = query == 0 ? ZELTO_BackupCalibration(&arg, &g_StopFlag)
                                : ZELTO_BackupCalibrationNoImeiLocation(&arg, &g_StopFlag);
  FreeZeltoBackupArg(arg);
  if (status != 0) return status;
  ZeltoResult result;
  ClearZeltoResult(result);
  return ZELTO_GetBackupResult((work + "/").c_str(), &result);
}

}  // namespace

int tboot_1::EnterZeltoBackup(bool& preserve, bool& useComNumber, AnsiString& folder) {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  if (!ZeltoUsbWait(*this)) return -1;
  SyncStartElapsedTimer();
  SyncSetVelkaStatus("备份原厂数据...");
  ShowZeltoStage(*this, "Enter Zelto to Backup Calibration Data ...", 0xDBB0CC);
  m_Percent = 0;
  m_ProgressValid = 0;
  SyncStartStage();

  BootResult boot{};
  int s = ConnectZeltoTarget(*this, boot);
  if (s != 0) {
    ZELTO_Disconnect();
    return s;
  }
  AnsiString name;
  if (!GetBackupFolderName(*this, name, preserve, useComNumber)) {
    ZELTO_Disconnect();
    m_Message = "Failed to get data using ZELTO_MISC_GetRID API";
    return -1;
  }
  std::string error;
  switch (CreateBackupFolder(name, folder, &error)) {
    case 0:
      ZELTO_Disconnect();
      m_Message = "Failed to create Backup Folder!" + folder + "\n" + AnsiString(error);
      return -1;
    case 1:
      if (g_DownloadWithoutBattery != 1) {
        ZELTO_Disconnect();
        m_Message = "There is a  directory with the same RID/COM#:  " + folder + ".";
        return -1;
      }
      // Retries are on: the new backup is written beside the old one.
      break;
    default:
      break;
  }
  if (!PrepareBackupWorkFolder(name.str(), &error)) {
    ZELTO_Disconnect();
    m_Message = "Failed to create Backup Folder!" + folder + "\n" + AnsiString(error);
    return -1;
  }
  s = BackUpInto(*this, BackupWorkFolderOf(name.str()));
  if (s != 0) {
    DiscardBackupWorkFolder(name.str());
    ZELTO_Disconnect();
    return s;
  }
  if (!ReplaceBackupFolder(name.str(), &error)) {
    DiscardBackupWorkFolder(name.str());
    ZELTO_Disconnect();
    m_Message = "Failed to create Backup Folder!" + folder + "\n" + AnsiString(error);
    return -1;
  }

  if (g_UsbDownload && NeedsUsbStepAfterBackup(boot.m_bbchip_type)) {
    s = ZELTO_UsbAfterBackup(kUsbAfterBackupMs, 0);
    if (s != 0) {
      ZELTO_Disconnect();
      return s;
    }
  }
  uint32_t watchdog_ms = 0;
  BuildWatchdogArg(watchdog_ms);
  s = ZELTO_EnableWatchdog(5000, &watchdog_ms);
  ZELTO_Disconnect();
  return s;
}
