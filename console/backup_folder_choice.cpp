#include "console/backup_folder_choice.h"

#include <iostream>
#include <stdexcept>

#include "common/backup_folders.h"
#include "common/phone_rid.h"
#include "console/logger.h"
#include "platform/norvane/zelto.h"

namespace ConsoleMode {

namespace {

constexpr uint32_t kRidQueryMs = 500;
constexpr uint32_t kRidReadMs = 1000;

}  // namespace

std::string ConfiguredBackupFolderName(const KestrinParameter& parameter, const char* key,
                                       const std::string& where) {
  const std::string value = parameter.GetString(key);
  if (value.empty()) return std::string();
  std::string name;
  std::string error;
  if (!BackupFolderNameOf(value, &name, &error)) {
    throw std::runtime_error(std::string(key) + where + ": " + error);
  }
  return name;
}

bool ChooseBackupFolderName(const KestrinParameter& general, const std::string& configured,
                            std::string* name) {
  const PhoneRid rid = ReadPhoneRid(kRidQueryMs, kRidReadMs);
  if (rid.kind == PhoneRid::Kind::Failed) {
    g_Logger.SetLevel(1) << "Failed to read the phone's RID: " << ZELTO_StatusToString(rid.status)
                         << std::endl;
    return false;
  }
  if (rid.kind == PhoneRid::Kind::Given && IsRidFolderName(rid.text)) {
    *name = rid.text;
    return true;
  }
  if (rid.kind == PhoneRid::Kind::None && !configured.empty()) {
    *name = configured;
    return true;
  }
  const std::string port = general.GetString("com-port");
  if (!IsRidFolderName(port)) {
    g_Logger.SetLevel(1) << "The COM port \"" << port << "\" cannot name a backup folder"
                         << std::endl;
    return false;
  }
  *name = port;
  return true;
}

}  // namespace ConsoleMode
