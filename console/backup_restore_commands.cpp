#include "console/backup_restore_commands.h"

#include <iostream>

#include "common/backup_folders.h"
#include "common/usb_after_backup.h"
#include "console/backup_folder_choice.h"
#include "console/command_steps.h"
#include "console/logger.h"
#include "console/stop_flag.h"
#include "console/zelto_connection.h"

namespace ConsoleMode {

namespace {

constexpr uint32_t kQueryMs = 5000;
constexpr uint32_t kUsbAfterBackupMs = 5000;

void Line(const std::string& text) {
  g_Logger.SetLevel(1) << text << std::endl;
}

std::string StatusText(int status) {
  return ZELTO_StatusToString(status);
}

bool IsImeiLocationAnswer(int answer) {
  return answer == ZELTO_OK || answer == ZELTO_FUNCTION_NOT_SUPPORTED;
}

}  // namespace

// --------------------------------------------------------------- backup

BackupCommand::BackupCommand(const GeneralSetting& general, const BackupSetting& setting)
    : m_GeneralSetting(general),
      m_BackupSetting(setting),
      m_ConfiguredName(ConfiguredBackupFolderName(setting.GetParameter(), "backup-directory-path",
                                                  " of backup-setting")) {
  EnableDataCardSwitch(m_GeneralSetting);
}

bool BackupCommand::Execute() {
  Line("BackupCommand::Execute");
  BootResult bootResult{};
  if (!ConnectZeltoWithCertificates(m_GeneralSetting, "Backup failed: ", &bootResult)) return false;
  const GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  std::string name;
  if (!ChooseBackupFolderName(general, m_ConfiguredName, &name)) {
    ZELTO_Disconnect();
    return false;
  }
  const std::string folder = BackupFolderOf(name);
  m_BackupSetting.GetParameter().SetString("backup-directory-path", folder);
  Line("Backup folder: " + folder);

  if (!Backup(name)) {
    ZELTO_Disconnect();
    return false;
  }

  const bool usb = general.GetString("com-port") == "USB";
  if (usb && NeedsUsbStepAfterBackup(bootResult.m_bbchip_type)) {
    const int status = ZELTO_UsbAfterBackup(kUsbAfterBackupMs, 0);
    if (status != 0) {
      Line("Failed to leave the phone's USB backup mode: " + StatusText(status));
      ZELTO_Disconnect();
      return false;
    }
  }
  if (m_BackupSetting.GetParameter().GetBool("enable-watchdog-timer")) {
    Line("Try to enable watchdog timer.");
    if (!EnableTargetWatchdog()) {
      ZELTO_Disconnect();
      return false;
    }
  }
  ZELTO_Disconnect();
  return true;
}

// Writes the backup into the work folder beside the phone's folder and puts
// it in place once it is complete and checked, so that a failed backup
// leaves the last good one.
bool BackupCommand::Backup(const std::string& name) {
  const std::string folder = BackupFolderOf(name);
  std::string error;
  if (!PrepareBackupWorkFolder(name, &error)) {
    Line("Failed to create backup directory: " + error);
    return false;
  }
  const std::string work = BackupWorkFolderOf(name);
  auto fail = [&](const std::string& text) {
    Line(text);
    DiscardBackupWorkFolder(name);
    return false;
  };
  int status = ZELTO_ClearBackupFolder(work.c_str());
  if (status != 0) return fail("Failed to clear backup directory: " + StatusText(status));

  BackupKestrinParameter backup = m_BackupSetting.GetParameter();
  backup.SetString("backup-directory-path", work);
  ZeltoBackupArg arg{};
  const int answer = ZELTO_QueryTargetFunction(kQueryMs, "ZELTO_MISC_GetIMEILocation");
  if (!IsImeiLocationAnswer(answer)) {
    return fail("Failed to find ZELTO_MISC_GetIMEILocation function: " + StatusText(answer));
  }
  backup.FillBackupArg(arg);
  status = answer == ZELTO_OK ? ZELTO_BackupCalibration(&arg, &g_StopFlag)
                              : ZELTO_BackupCalibrationNoImeiLocation(&arg, &g_StopFlag);
  if (status != 0) return fail("Failed to backup calibration data: " + StatusText(status));
  Line("Backup succeeded.");

  ZeltoResult result{};
  backup.ClearBackupResult(result);
  status = ZELTO_GetBackupResult((work + "/").c_str(), &result);
  if (status != 0) {
    Line("Failed to get backup result: " + StatusText(status));
    return fail("Path" + folder);
  }
  if (!ReplaceBackupFolder(name, &error)) {
    return fail("Failed to replace the backup in " + folder + ": " + error);
  }
  return true;
}

// -------------------------------------------------------------- restore

RestoreCommand::RestoreCommand(const GeneralSetting& general, const RestoreSetting& setting)
    : m_GeneralSetting(general),
      m_RestoreSetting(setting),
      m_ConfiguredName(ConfiguredBackupFolderName(setting.GetParameter(), "restore-directory-path",
                                                  " of restore-setting")) {
  EnableDataCardSwitch(m_GeneralSetting);
}

bool RestoreCommand::Execute() {
  Line("RestoreCommand::Execute");
  BootResult bootResult{};
  if (!ConnectZeltoWithCertificates(m_GeneralSetting, "Restore failed: ", &bootResult))
    return false;
  const GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  auto fail = [](const std::string& text) {
    if (!text.empty()) Line(text);
    ZELTO_Disconnect();
    return false;
  };

  const int answer = ZELTO_QueryTargetFunction(kQueryMs, "ZELTO_MISC_GetIMEILocation");
  std::string name;
  if (!ChooseBackupFolderName(general, m_ConfiguredName, &name)) return fail("");
  const std::string folder = BackupFolderOf(name);
  RestoreKestrinParameter& restore = m_RestoreSetting.GetParameter();
  restore.SetString("restore-directory-path", folder);

  if (!IsImeiLocationAnswer(answer)) {
    return fail("Failed to find ZELTO_MISC_GetIMEILocation function: " + StatusText(answer));
  }
  std::string error;
  if (CheckRestoreFolder(name, &error) != RestoreFolderCheck::Ready) {
    return fail("Failed to restore calibration data: " + error);
  }

  ZeltoRestoreArg arg{};
  restore.FillRestoreArg(arg);
  int status = answer == ZELTO_OK ? ZELTO_RestoreCalibration(&arg, &g_StopFlag)
                                  : ZELTO_RestoreCalibrationNoImeiLocation(&arg, &g_StopFlag);
  if (status != 0) return fail("Failed to restore calibration data: " + StatusText(status));
  Line("Restore succeeded.");

  ZeltoResult result{};
  restore.ClearRestoreResult(result);
  status = ZELTO_GetRestoreResult(folder.c_str(), &result);
  if (status != 0) return fail("Failed to get restore result: " + StatusText(status));
  status = ZELTO_ClearBackupFolder(folder.c_str());
  if (status != 0) {
    return fail("Failed to delete all files in the backup directory: " + StatusText(status));
  }
  if (restore.GetBool("enable-watchdog-timer")) {
    Line("Try to enable watchdog timer.");
    if (!EnableTargetWatchdog()) return fail("");
  }
  ZELTO_Disconnect();
  return true;
}

}  // namespace ConsoleMode
