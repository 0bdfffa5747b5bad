#pragma once
// The console's backup and restore commands: the phone's calibration and
// factory data through engineering mode, into a backup folder of the PC and
// back. A phone that tells its RID gets the folder "backup/<RID>" in the
// state folder.

#include <string>

#include "console/command.h"
#include "console/command_settings.h"
#include "console/general_setting.h"

namespace ConsoleMode {

class BackupCommand : public Command {
 public:
  BackupCommand(const GeneralSetting& general, const BackupSetting& setting);
  bool Execute() override;

  // Creates the folder's last level, and the "backup" folder above it when
  // that is the one missing. An existing folder is a success.
  static bool CreateBackupFolder(const std::string& folder);

 private:
  bool Backup(const std::string& folder);

  GeneralSetting m_GeneralSetting;
  BackupSetting m_BackupSetting;
};

class RestoreCommand : public Command {
 public:
  RestoreCommand(const GeneralSetting& general, const RestoreSetting& setting);
  bool Execute() override;

 private:
  GeneralSetting m_GeneralSetting;
  RestoreSetting m_RestoreSetting;
};

// The phone's RID (appended to `rid`); false when the phone has none to give.
bool ReadTargetRid(std::string* rid);

// True when `rid` may name a folder: 1 to 50 letters, digits, "-" and "_".
bool IsUsableRid(const std::string& rid);

// The folder that holds every phone's backup: "backup" in the state folder.
std::string BackupRootFolder();

// The folder of one phone's backup: BackupRootFolder() + "/" + the RID when
// it is usable, else + "/" + the COM port's text.
std::string PhoneBackupFolder(const std::string& rid, const std::string& comPort);

}  // namespace ConsoleMode
