#include "norvane/zelto/backup_list.h"

#include <cstdio>
#include <sstream>

#include "norvane/zelto/backup_ini.h"
#include "platform/win/files.h"

namespace zelto {
namespace {

// A list of some hundred files.
constexpr uint64_t kMaxListBytes = 1 << 20;

// Exactly eight hexadecimal digits.
bool ParseHex32(const std::string& text, uint64_t* out) {
  if (text.size() != 8) return false;
  uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    value = value * 16 + static_cast<uint64_t>(digit);
  }
  *out = value;
  return true;
}

}  // namespace

bool WriteBackupList(const std::string& folder, const BackupList& list) {
  std::ostringstream text;
  text << "ZELTO-BACKUP 1\n";
  char crc[16];
  for (const BackupFile& f : list.files) {
    std::snprintf(crc, sizeof crc, "%08x", f.crc);
    text << "FILE " << f.name << ' ' << f.size << ' ' << crc << '\n';
  }
  for (const ImeiPlace& p : list.imeis) {
    text << "IMEI " << p.file << ' ' << p.offset << ' ' << p.length << '\n';
  }
  return win::WriteWholeFileAtomic(folder + kBackupListName, text.str());
}

bool ReadBackupList(const std::string& folder, BackupList* out, std::string* error) {
  const std::string path = folder + kBackupListName;
  std::string text;
  if (!win::ReadRegularFile(path, kMaxListBytes, &text)) {
    *error = path + ": missing";
    return false;
  }
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "ZELTO-BACKUP 1") {
    *error = path + ": not a backup list";
    return false;
  }
  BackupList list;
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind, name;
    uint64_t a = 0, b = 0;
    words >> kind >> name;
    const std::string where = path + " line " + std::to_string(number) + ": ";
    if (!ValidFactoryFileName(name)) {
      *error = where + "bad file name";
      return false;
    }
    if (kind == "FILE") {
      std::string crc;
      words >> a >> crc;
      if (words.fail() || !ParseHex32(crc, &b) || a > UINT32_MAX) {
        *error = where + "bad FILE line";
        return false;
      }
      list.files.push_back({name, static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
    } else if (kind == "IMEI") {
      words >> a >> b;
      if (words.fail() || a > UINT32_MAX || b > UINT32_MAX) {
        *error = where + "bad IMEI line";
        return false;
      }
      list.imeis.push_back({name, static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
    } else {
      *error = where + "unknown line";
      return false;
    }
  }
  *out = std::move(list);
  return true;
}

}  // namespace zelto
