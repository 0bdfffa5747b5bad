#pragma once
// The console's backup and restore commands: the phone's calibration and
// factory data through engineering mode, into a folder inside "backup" of
// the state folder and back (backup_folder_choice.h says which folder).
// Nothing outside that folder is written, emptied or read.

#include <string>

#include "console/command.h"
#include "console/command_settings.h"
#include "console/general_setting.h"

namespace ConsoleMode {

class BackupCommand : public Command {
 public:
  // A configured folder that does not lie directly inside "backup" raises
  // a runtime error naming the key and the value.
  BackupCommand(const GeneralSetting& general, const BackupSetting& setting);
  bool Execute() override;

 private:
  bool Backup(const std::string& name);

  GeneralSetting m_GeneralSetting;
  BackupSetting m_BackupSetting;
  std::string m_ConfiguredName;  // inside "backup"; empty when none is configured
};

class RestoreCommand : public Command {
 public:
  // As the backup command's.
  RestoreCommand(const GeneralSetting& general, const RestoreSetting& setting);
  bool Execute() override;

 private:
  GeneralSetting m_GeneralSetting;
  RestoreSetting m_RestoreSetting;
  std::string m_ConfiguredName;
};

}  // namespace ConsoleMode
