#pragma once
// "BACKUP.INI": which factory-data files a backup takes and which files an
// upload sends. Format (norvane/PROTOCOL_ENGINEERING.md):
//
//   [Backup]
//   Files = CALIB, RF_TABLE        ; or * for every file the phone keeps
//   [Upload]
//   CUSTOM_CFG = files/custom.cfg  ; name on the phone = file, relative to this file's folder

#include <string>
#include <utility>
#include <vector>

namespace zelto {

struct BackupIni {
  bool all_files = true;           // "*" or no Files key
  std::vector<std::string> files;  // the names, when not all
  // (name on the phone, path on this system) in file order.
  std::vector<std::pair<std::string, std::string>> uploads;
};

// Reads the file at `path` (already mapped). false with the line and reason
// in `*error` when it cannot be read or a line is not in the format.
bool ReadBackupIni(const std::string& path, BackupIni* out, std::string* error);

// A factory-data file name: 1 to 63 letters, digits, '_', '-' and '.', not
// starting with '.'. Anything else never becomes a file of a backup folder.
bool ValidFactoryFileName(const std::string& name);

}  // namespace zelto
