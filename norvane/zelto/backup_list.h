#pragma once
// The list a backup writes last into its folder, "BACKUP.LST": every file
// with its size and CRC-32, and the IMEI locations the phone reported.
// A folder without it, or whose files differ from it, is not a backup.
//
//   ZELTO-BACKUP 1
//   FILE CALIB 4096 1a2b3c4d
//   IMEI CALIB 64 15

#include <cstdint>
#include <string>
#include <vector>

namespace zelto {

constexpr const char* kBackupListName = "BACKUP.LST";

struct BackupFile {
  std::string name;
  uint32_t size = 0;
  uint32_t crc = 0;
};

struct ImeiPlace {
  std::string file;
  uint32_t offset = 0;
  uint32_t length = 0;
};

struct BackupList {
  std::vector<BackupFile> files;
  std::vector<ImeiPlace> imeis;
};

// Writes the list into `folder` (with its trailing "/"), atomically.
bool WriteBackupList(const std::string& folder, const BackupList& list);
// Reads it; false with the reason in `*error`.
bool ReadBackupList(const std::string& folder, BackupList* out, std::string* error);

// The largest factory-data or upload file read (win::ReadRegularFile).
constexpr uint64_t kMaxFactoryFileBytes = 64 << 20;

}  // namespace zelto
