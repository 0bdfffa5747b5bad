#include "norvane/zelto/backup_ini.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/win/files.h"
#include "platform/win/ini_lines.h"
#include "platform/win/paths.h"
#include "platform/win/simple_ini.h"
#include "platform/win/trim.h"

namespace zelto {
namespace {

// A list of some hundred files.
constexpr uint64_t kMaxIniBytes = 1 << 20;

// A value without what follows a ';' on its line (a comment) and without
// the blanks around it; empty when the key is missing.
std::string ValueOf(const CSimpleIniA& ini, const char* section, const char* key) {
  const char* value = ini.GetValue(section, key, nullptr);
  if (value == nullptr) return std::string();
  const std::string_view text(value);
  return std::string(win::TrimBlanks(text.substr(0, text.find(';'))));
}

}  // namespace

bool ValidFactoryFileName(const std::string& name) {
  if (name.empty() || name.size() > 63 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

bool ReadBackupIni(const std::string& path, BackupIni* out, std::string* error) {
  std::string text;
  if (!win::ReadRegularFile(path, kMaxIniBytes, &text)) {
    *error = path + ": cannot be opened";
    return false;
  }
  const win::IniLineProblem bad = win::FindMalformedIniLine(text);
  if (bad.line != 0) {
    *error = path + " line " + std::to_string(bad.line) + ": " + bad.reason;
    return false;
  }
  CSimpleIniA ini(true, false, false);
  if (ini.LoadData(text) < 0) {
    *error = path + ": cannot be read as an INI file";
    return false;
  }
  const std::string folder = win::ExtractFilePath(path);
  BackupIni result;
  const bool listed = ini.GetValue("Backup", "Files", nullptr) != nullptr;
  const std::string files = ValueOf(ini, "Backup", "Files");
  result.all_files = !listed || files == "*";
  if (!result.all_files) {
    size_t start = 0;
    while (start <= files.size()) {
      size_t comma = files.find(',', start);
      if (comma == std::string::npos) comma = files.size();
      const std::string name(win::TrimBlanks(std::string_view(files).substr(start, comma - start)));
      if (!ValidFactoryFileName(name)) {
        *error = path + ": [Backup] Files: bad file name \"" + name + "\"";
        return false;
      }
      result.files.push_back(name);
      start = comma + 1;
    }
  }
  CSimpleIniA::TNamesDepend keys;
  ini.GetAllKeys("Upload", keys);
  keys.sort(CSimpleIniA::Entry::LoadOrder());
  for (const CSimpleIniA::Entry& key : keys) {
    const std::string name = key.pItem;
    if (!ValidFactoryFileName(name)) {
      *error = path + ": [Upload] bad file name \"" + name + "\"";
      return false;
    }
    const std::string value = ValueOf(ini, "Upload", key.pItem);
    if (value.empty()) {
      *error = path + ": [Upload] no file for " + name;
      return false;
    }
    std::string file = win::MapPath(value);
    if (file[0] != '/') file = folder + file;
    result.uploads.emplace_back(name, file);
  }
  // Other sections and keys belong to other tools and are left alone.
  *out = std::move(result);
  return true;
}

}  // namespace zelto
