// Backup, restore and upload of the phone's files, and the checks of a
// backup folder.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "norvane/wire/crc.h"
#include "norvane/zelto/backup_ini.h"
#include "norvane/zelto/backup_list.h"
#include "norvane/zelto/debug_log.h"
#include "norvane/zelto/eng_client.h"
#include "norvane/zelto/library_state.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

// The folder's path on this system, with its trailing "/"; empty when the
// text is empty.
std::string FolderPath(const char* text) {
  if (text == nullptr || text[0] == '\0') return {};
  return win::IncludeTrailingPathDelimiter(win::MapPath(text));
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

uint8_t Count8(size_t n) {
  return static_cast<uint8_t>(std::min<size_t>(n, 255));
}

// A backup or restore without BACKUP.INI (no path, or no file there) takes
// every file; an INI that is there must be in the format.
int ReadIni(const char* path, BackupIni* ini) {
  *ini = BackupIni{};
  std::error_code ec;
  if (path == nullptr || path[0] == '\0' || !fs::exists(win::MapPath(path), ec)) {
    Log(std::string("  no BACKUP.INI") + (path != nullptr && path[0] ? " at " : "") +
        (path != nullptr ? path : "") + ": every file");
    return ZELTO_OK;
  }
  std::string error;
  if (!ReadBackupIni(win::MapPath(path), ini, &error)) {
    Log("  " + error);
    return ZELTO_INI_FILE_ERROR;
  }
  return ZELTO_OK;
}

// What a backup and a restore check first: the INI, and that the folder
// (`*folder`, as this system names it) is there.
int ReadIniAndFolder(const char* ini_path, const char* folder_path, BackupIni* ini,
                     std::string* folder) {
  const int status = ReadIni(ini_path, ini);
  if (status != ZELTO_OK) return status;
  *folder = FolderPath(folder_path);
  if (!IsFolder(*folder)) {
    Log("  no folder " + *folder);
    return folder->empty() ? ZELTO_INVALID_ARGUMENT : ZELTO_FOLDER_ERROR;
  }
  return ZELTO_OK;
}

int Backup(const char* name, const ZeltoBackupArg* arg, const ZeltoStopFlag* stop, bool with_imei) {
  CallScope call(name, true, stop);
  if (call.status() != ZELTO_OK) return call.status();
  if (arg == nullptr) return call.Finish(ZELTO_INVALID_ARGUMENT);
  BackupIni ini;
  std::string folder;
  int status = ReadIniAndFolder(arg->m_pIniFilePath, arg->m_pBackupFolderPath, &ini, &folder);
  if (status != ZELTO_OK) return call.Finish(status);
  EngClient eng(call.line(), call.stop());
  BackupList list;
  if (with_imei) {
    status = StatusOf(eng.ImeiLocations(&list.imeis));
    if (status != ZELTO_OK) return call.Finish(status);
  }
  std::vector<BackupFile> offered;
  status = StatusOf(eng.ListFiles(&offered));
  if (status != ZELTO_OK) return call.Finish(status);
  for (const BackupFile& f : offered) {
    if (!ValidFactoryFileName(f.name)) {
      Log("  the phone names a file \"" + f.name + "\", which is not a plain file name");
      return call.Finish(ZELTO_TARGET_ERROR);
    }
    if (ini.all_files || std::find(ini.files.begin(), ini.files.end(), f.name) != ini.files.end()) {
      list.files.push_back(f);
    }
  }
  for (const std::string& wanted : ini.files) {
    const bool found = std::any_of(list.files.begin(), list.files.end(),
                                   [&wanted](const BackupFile& f) { return f.name == wanted; });
    if (!found) {
      Log("  the phone has no factory-data file " + wanted);
      return call.Finish(ZELTO_TARGET_ERROR);
    }
  }
  // Until the new list is written the folder is no backup.
  std::remove((folder + kBackupListName).c_str());
  const uint8_t total = Count8(list.files.size());
  for (size_t i = 0; i < list.files.size(); ++i) {
    const BackupFile& f = list.files[i];
    std::vector<uint8_t> bytes;
    status = StatusOf(eng.ReadFile(f.name, f.size, &bytes, {}));
    if (status != ZELTO_OK) return call.Finish(status);
    if (wire::Crc32(bytes) != f.crc) {
      Log("  " + f.name + " arrived different from what the phone listed");
      return call.Finish(ZELTO_TARGET_ERROR);
    }
    if (!win::WriteWholeFileAtomic(folder + f.name, bytes)) {
      Log("  cannot write " + folder + f.name);
      return call.Finish(ZELTO_FILE_WRITE_ERROR);
    }
    Log("  saved " + f.name + " (" + std::to_string(bytes.size()) + " bytes)");
    if (arg->m_cb_file_progress != nullptr) {
      arg->m_cb_file_progress(total, Count8(i + 1), arg->m_cb_file_progress_arg);
    }
  }
  if (!WriteBackupList(folder, list)) return call.Finish(ZELTO_FILE_WRITE_ERROR);
  return ZELTO_OK;
}

// Reads every file of the folder's list and checks it against the list.
// On failure `*bad` names the file.
int LoadBackup(const std::string& folder, const BackupList& list,
               std::vector<std::vector<uint8_t>>* contents, std::string* bad) {
  contents->clear();
  for (const BackupFile& f : list.files) {
    std::vector<uint8_t> bytes;
    if (!win::ReadRegularFile(folder + f.name, kMaxFactoryFileBytes, &bytes) ||
        bytes.size() != f.size || wire::Crc32(bytes) != f.crc) {
      *bad = f.name;
      Log("  " + folder + f.name + " is missing or damaged");
      return ZELTO_BACKUP_INCOMPLETE;
    }
    contents->push_back(std::move(bytes));
  }
  return ZELTO_OK;
}

int Restore(const char* name, const ZeltoRestoreArg* arg, const ZeltoStopFlag* stop,
            bool with_imei) {
  CallScope call(name, true, stop);
  if (call.status() != ZELTO_OK) return call.status();
  if (arg == nullptr) return call.Finish(ZELTO_INVALID_ARGUMENT);
  BackupIni ini;
  std::string folder;
  int status = ReadIniAndFolder(arg->m_pIniFilePath, arg->m_pRestoreFolderPath, &ini, &folder);
  if (status != ZELTO_OK) return call.Finish(status);
  BackupList list;
  std::string error;
  if (!ReadBackupList(folder, &list, &error)) {
    Log("  " + error);
    return call.Finish(ZELTO_BACKUP_INCOMPLETE);
  }
  // Everything is checked before the first byte goes to the phone.
  std::vector<std::vector<uint8_t>> contents;
  std::string bad;
  status = LoadBackup(folder, list, &contents, &bad);
  if (status != ZELTO_OK) return call.Finish(status);
  EngClient eng(call.line(), call.stop());
  if (with_imei) {
    std::vector<ImeiPlace> places;
    status = StatusOf(eng.ImeiLocations(&places));
    if (status != ZELTO_OK) return call.Finish(status);
  }
  const uint8_t total = Count8(list.files.size());
  for (size_t i = 0; i < list.files.size(); ++i) {
    status =
        StatusOf(eng.WriteFile(wire::EngArea::FactoryData, list.files[i].name, contents[i], {}));
    if (status != ZELTO_OK) return call.Finish(status);
    Log("  restored " + list.files[i].name);
    if (arg->m_cb_file_progress != nullptr) {
      arg->m_cb_file_progress(total, Count8(i + 1), arg->m_cb_file_progress_arg);
    }
  }
  return ZELTO_OK;
}

void ClearResult(ZeltoResult* result) {
  std::memset(result, 0, sizeof *result);
}

void NoteBad(ZeltoResult* result, const std::string& name) {
  std::strncpy(result->m_bad_file, name.c_str(), sizeof result->m_bad_file - 1);
}

}  // namespace
}  // namespace zelto

using zelto::CallScope;

int ZELTO_BackupCalibration(const ZeltoBackupArg* arg, ZeltoStopFlag* stop) {
  return zelto::Backup("ZELTO_BackupCalibration", arg, stop, true);
}

int ZELTO_BackupCalibrationNoImeiLocation(const ZeltoBackupArg* arg, ZeltoStopFlag* stop) {
  return zelto::Backup("ZELTO_BackupCalibrationNoImeiLocation", arg, stop, false);
}

int ZELTO_RestoreCalibration(const ZeltoRestoreArg* arg, ZeltoStopFlag* stop) {
  return zelto::Restore("ZELTO_RestoreCalibration", arg, stop, true);
}

int ZELTO_RestoreCalibrationNoImeiLocation(const ZeltoRestoreArg* arg, ZeltoStopFlag* stop) {
  return zelto::Restore("ZELTO_RestoreCalibrationNoImeiLocation", arg, stop, false);
}

int ZELTO_ClearBackupFolder(const char* folder) {
  CallScope call("ZELTO_ClearBackupFolder", false);
  if (call.status() != ZELTO_OK) return call.status();
  const std::string path = zelto::FolderPath(folder);
  if (path.empty() || path == "/") return call.Finish(ZELTO_INVALID_ARGUMENT);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return ZELTO_OK;
  if (!std::filesystem::is_directory(path, ec)) return call.Finish(ZELTO_FOLDER_ERROR);
  // Only the folder's own files go; sub-folders are left alone.
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    const auto kind = entry.symlink_status(ec).type();
    if (kind != std::filesystem::file_type::regular &&
        kind != std::filesystem::file_type::symlink) {
      continue;
    }
    if (!std::filesystem::remove(entry.path(), ec)) {
      zelto::Log("  cannot delete " + entry.path().string());
      return call.Finish(ZELTO_FILE_WRITE_ERROR);
    }
  }
  return ec ? call.Finish(ZELTO_FOLDER_ERROR) : ZELTO_OK;
}

int ZELTO_GetBackupResult(const char* folder, ZeltoResult* result) {
  CallScope call("ZELTO_GetBackupResult", false);
  if (call.status() != ZELTO_OK) return call.status();
  if (result == nullptr) return call.Finish(ZELTO_INVALID_ARGUMENT);
  zelto::ClearResult(result);
  const std::string path = zelto::FolderPath(folder);
  if (!zelto::IsFolder(path)) return call.Finish(ZELTO_FOLDER_ERROR);
  zelto::BackupList list;
  std::string error;
  if (!zelto::ReadBackupList(path, &list, &error)) {
    zelto::Log("  " + error);
    zelto::NoteBad(result, zelto::kBackupListName);
    return call.Finish(ZELTO_BACKUP_INCOMPLETE);
  }
  std::vector<std::vector<uint8_t>> contents;
  std::string bad;
  const int status = zelto::LoadBackup(path, list, &contents, &bad);
  result->m_file_count = static_cast<uint32_t>(list.files.size());
  result->m_imei_location_count = static_cast<uint32_t>(list.imeis.size());
  uint64_t bytes = 0;
  for (const auto& f : list.files) bytes += f.size;
  result->m_total_bytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
  if (status != ZELTO_OK) zelto::NoteBad(result, bad);
  return call.Finish(status);
}

int ZELTO_GetRestoreResult(const char* folder, ZeltoResult* result) {
  CallScope call("ZELTO_GetRestoreResult", true);
  if (call.status() != ZELTO_OK) return call.status();
  if (result == nullptr) return call.Finish(ZELTO_INVALID_ARGUMENT);
  zelto::ClearResult(result);
  const std::string path = zelto::FolderPath(folder);
  zelto::BackupList list;
  std::string error;
  if (!zelto::IsFolder(path) || !zelto::ReadBackupList(path, &list, &error)) {
    zelto::Log("  " + error);
    return call.Finish(ZELTO_BACKUP_INCOMPLETE);
  }
  std::vector<zelto::BackupFile> held;
  const int status = zelto::StatusOf(zelto::EngClient(call.line(), call.stop()).ListFiles(&held));
  if (status != ZELTO_OK) return call.Finish(status);
  result->m_file_count = static_cast<uint32_t>(list.files.size());
  result->m_imei_location_count = static_cast<uint32_t>(list.imeis.size());
  uint64_t bytes = 0;
  for (const zelto::BackupFile& want : list.files) {
    bytes += want.size;
    const auto it = std::find_if(held.begin(), held.end(), [&want](const zelto::BackupFile& f) {
      return f.name == want.name;
    });
    if (it == held.end() || it->size != want.size || it->crc != want.crc) {
      zelto::NoteBad(result, want.name);
      zelto::Log("  the phone does not hold " + want.name + " as restored");
      return call.Finish(ZELTO_RESTORE_MISMATCH);
    }
  }
  result->m_total_bytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
  return ZELTO_OK;
}
