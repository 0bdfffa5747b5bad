#include "console/backup_restore_commands.h"

#include <algorithm>
#include <iostream>

#include "console/command_steps.h"
#include "console/logger.h"
#include "console/zelto_connection.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace ConsoleMode {

namespace {

constexpr size_t kMaxRidLength = 50;
constexpr int kFunctionMissing = 31;

void Line(const std::string& text) {
  g_Logger.SetLevel(1) << text << std::endl;
}

// The folder a new backup is written into before it replaces the old one.
std::string PartialFolder(const std::string& folder) {
  return folder + ".partial";
}

// Puts a complete backup in place of the old one (which goes only now).
bool ReplaceFolder(const std::string& complete, const std::string& folder) {
  const std::string previous = folder + ".previous";
  if (win::GetFileAttributes(previous).exists) win::RemoveFolderTree(previous);
  const bool hadOld = win::GetFileAttributes(folder).exists;
  if (hadOld && !win::RenamePath(folder, previous)) return false;
  if (!win::RenamePath(complete, folder)) {
    if (hadOld) win::RenamePath(previous, folder);
    return false;
  }
  if (hadOld) win::RemoveFolderTree(previous);
  return true;
}

}  // namespace

bool ReadTargetRid(std::string* rid) {
  if (ZELTO_QueryTargetFunction(500, "ZELTO_MISC_GetRID") != 0) return false;
  char buffer[kMaxRidLength] = {};
  if (ZELTO_MISC_GetRID(1000, buffer, ZELTO_MAX_RID_LENGTH) != 0 || buffer[0] == '\0') {
    return false;
  }
  *rid += FieldText(buffer);
  return true;
}

bool IsUsableRid(const std::string& rid) {
  if (rid.empty() || rid.size() > kMaxRidLength) return false;
  return std::all_of(rid.begin(), rid.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

std::string BackupRootFolder() {
  return win::StateFolder() + "/backup";
}

std::string PhoneBackupFolder(const std::string& rid, const std::string& comPort) {
  if (IsUsableRid(rid)) return BackupRootFolder() + "/" + rid;
  std::string name = comPort;
  if (!IsUsableRid(name)) name = "unknown";
  return BackupRootFolder() + "/" + name;
}

// --------------------------------------------------------------- backup

BackupCommand::BackupCommand(const GeneralSetting& general, const BackupSetting& setting)
    : m_GeneralSetting(general), m_BackupSetting(setting) {
  EnableDataCardSwitch(m_GeneralSetting);
}

bool BackupCommand::CreateBackupFolder(const std::string& folder) {
  if (folder.empty()) return false;
  bool existed = false;
  if (win::CreateFolder(folder, &existed)) return true;
  const std::string parent = win::ExtractFileDir(folder);
  if (win::ExtractFileName(parent) == "backup" && !win::DirectoryExists(parent) &&
      win::CreateFolder(parent)) {
    return win::CreateFolder(folder, &existed);
  }
  return false;
}

bool BackupCommand::Execute() {
  Line("BackupCommand::Execute");
  BootResult bootResult{};
  if (!ConnectZeltoWithCertificates(m_GeneralSetting, "Backup failed: ", &bootResult)) return false;
  const GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  BackupKestrinParameter& backup = m_BackupSetting.GetParameter();
  std::string rid;
  if (ReadTargetRid(&rid)) {
    backup.SetString("backup-directory-path",
                     PhoneBackupFolder(rid, general.GetString("com-port")));
  }
  const std::string folder = win::MapPath(backup.GetString("backup-directory-path"));
  Line("Backup folder: " + folder);

  const bool done = Backup(folder);
  if (!done) {
    ZELTO_Disconnect();
    return false;
  }

  const bool usb = general.GetString("com-port") == "USB";
  if (usb && (bootResult.m_bbchip_type == QN425M || bootResult.m_bbchip_type == 137)) {
    if (ZELTO_UsbAfterBackup(5000, 0) != 0) {
      ZELTO_Disconnect();
      return false;
    }
  }
  if (backup.GetBool("enable-watchdog-timer")) {
    Line("Try to enable watchdog timer.");
    if (!EnableTargetWatchdog()) {
      ZELTO_Disconnect();
      return false;
    }
  }
  ZELTO_Disconnect();
  return true;
}

// Writes the backup beside the folder and puts it in place once it is
// complete and checked, so that a failed backup leaves the last good one.
bool BackupCommand::Backup(const std::string& folder) {
  if (!CreateBackupFolder(folder)) {
    Line("Failed to create backup directory");
    return false;
  }
  const std::string partial = PartialFolder(folder);
  if (win::GetFileAttributes(partial).exists) win::RemoveFolderTree(partial);
  if (!win::CreateFolder(partial)) {
    Line("Failed to create backup directory");
    return false;
  }
  auto fail = [&](const std::string& text) {
    Line(text);
    win::RemoveFolderTree(partial);
    return false;
  };
  if (ZELTO_ClearBackupFolder(partial.c_str()) != 0) {
    return fail("Failed to clear backup directory");
  }

  BackupKestrinParameter backup = m_BackupSetting.GetParameter();
  backup.SetString("backup-directory-path", partial);
  ZeltoBackupArg arg{};
  ZeltoStopFlag stop{0};
  int status = 0;
  const int answer = ZELTO_QueryTargetFunction(5000, "ZELTO_MISC_GetIMEILocation");
  if (answer == 0) {
    backup.FillBackupArg(arg);
    status = ZELTO_BackupCalibration(&arg, &stop);
  } else if (answer == kFunctionMissing) {
    backup.FillBackupArg(arg);
    status = ZELTO_BackupCalibrationNoImeiLocation(&arg, &stop);
  } else {
    return fail("Failed to find ZELTO_MISC_GetIMEILocation function");
  }
  if (status != 0) return fail("Failed to backup calibration data");
  Line("Backup succeeded.");

  ZeltoResult result{};
  backup.ClearBackupResult(result);
  if (ZELTO_GetBackupResult((partial + "/").c_str(), &result) != 0) {
    Line("Failed to get backup result");
    return fail("Path" + folder);
  }
  if (!ReplaceFolder(partial, folder)) {
    return fail("Failed to replace the backup in " + folder);
  }
  return true;
}

// -------------------------------------------------------------- restore

RestoreCommand::RestoreCommand(const GeneralSetting& general, const RestoreSetting& setting)
    : m_GeneralSetting(general), m_RestoreSetting(setting) {
  EnableDataCardSwitch(m_GeneralSetting);
}

bool RestoreCommand::Execute() {
  Line("RestoreCommand::Execute");
  BootResult bootResult{};
  if (!ConnectZeltoWithCertificates(m_GeneralSetting, "Restore failed: ", &bootResult))
    return false;
  const GeneralKestrinParameter& general = m_GeneralSetting.GetParameter();

  auto fail = [](const char* text) {
    if (text != nullptr) Line(text);
    ZELTO_Disconnect();
    return false;
  };

  const int answer = ZELTO_QueryTargetFunction(5000, "ZELTO_MISC_GetIMEILocation");
  RestoreKestrinParameter& restore = m_RestoreSetting.GetParameter();
  std::string rid;
  if (ReadTargetRid(&rid)) {
    restore.SetString("restore-directory-path",
                      PhoneBackupFolder(rid, general.GetString("com-port")));
  }
  const std::string folder = win::MapPath(restore.GetString("restore-directory-path"));
  restore.SetString("restore-directory-path", folder);

  ZeltoRestoreArg arg{};
  ZeltoStopFlag stop{0};
  int status = 0;
  if (answer == 0) {
    restore.FillRestoreArg(arg);
    status = ZELTO_RestoreCalibration(&arg, &stop);
  } else if (answer == kFunctionMissing) {
    restore.FillRestoreArg(arg);
    status = ZELTO_RestoreCalibrationNoImeiLocation(&arg, &stop);
  } else {
    return fail(nullptr);
  }
  if (status != 0) return fail("Failed to restore calibration data");
  Line("Restore succeeded.");

  ZeltoResult result{};
  restore.ClearRestoreResult(result);
  if (ZELTO_GetRestoreResult(folder.c_str(), &result) != 0) {
    return fail("Failed to get restore result");
  }
  if (ZELTO_ClearBackupFolder(folder.c_str()) != 0) {
    return fail("Failed to delete all files in the backup directory");
  }
  if (restore.GetBool("enable-watchdog-timer")) {
    Line("Try to enable watchdog timer.");
    if (!EnableTargetWatchdog()) return fail(nullptr);
  }
  ZELTO_Disconnect();
  return true;
}

}  // namespace ConsoleMode
