#include "norvane/zelto/backup_ini.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/win/paths.h"

namespace zelto {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool ValidFactoryFileName(const std::string& name) {
  if (name.empty() || name.size() > 63 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

bool ReadBackupIni(const std::string& path, BackupIni* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be opened";
    return false;
  }
  const std::string folder = win::ExtractFilePath(path);
  BackupIni ini;
  std::string section;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + " line " + std::to_string(number) + ": ";
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const size_t comment = line.find(';');
    if (comment != std::string::npos) line.erase(comment);
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        *error = where + "a section without its ']'";
        return false;
      }
      section = Upper(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      *error = where + "expected key = value";
      return false;
    }
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (section == "BACKUP" && Upper(key) == "FILES") {
      ini.files.clear();
      ini.all_files = value == "*";
      if (ini.all_files) continue;
      size_t start = 0;
      while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        const std::string name = Trim(value.substr(start, comma - start));
        if (!ValidFactoryFileName(name)) {
          *error = where + "bad file name \"" + name + "\"";
          return false;
        }
        ini.files.push_back(name);
        start = comma + 1;
      }
    } else if (section == "UPLOAD") {
      if (!ValidFactoryFileName(key)) {
        *error = where + "bad file name \"" + key + "\"";
        return false;
      }
      if (value.empty()) {
        *error = where + "no file for " + key;
        return false;
      }
      std::string file = win::MapPath(value);
      if (file[0] != '/') file = folder + file;
      ini.uploads.emplace_back(key, file);
    }
    // Other sections and keys belong to other tools and are left alone.
  }
  *out = std::move(ini);
  return true;
}

}  // namespace zelto
