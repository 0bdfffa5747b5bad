#include "norvane/handset/ini_file.h"

#include "platform/win/files.h"
#include "platform/win/ini_lines.h"

namespace handset {
namespace {

// A profile is a few kilobytes.
constexpr uint64_t kMaxIniBytes = 1 << 20;

}  // namespace

IniFile::IniFile() : ini_(false, false, false) {
  ini_.SetSpaces(false);
}

bool IniFile::Load(const std::string& path, std::string* error) {
  std::string text;
  std::string why;
  if (!win::ReadRegularFile(path, kMaxIniBytes, &text, &why)) {
    *error = why;
    return false;
  }
  const win::IniLineProblem bad = win::FindMalformedIniLine(text);
  if (bad.line != 0) {
    *error =
        path + ":" + std::to_string(bad.line) + ": " + bad.reason + ", found \"" + bad.text + "\"";
    return false;
  }
  ini_.Reset();
  if (ini_.LoadData(text) < 0) {
    *error = path + ": cannot be read as an INI file";
    return false;
  }
  return true;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
  std::string text;
  std::string why;
  if (ini_.Save(text, false) < 0 || !win::WriteWholeFileAtomic(path, text, &why)) {
    *error = why.empty() ? path + ": cannot be written" : why;
    return false;
  }
  return true;
}

bool IniFile::Has(const std::string& section, const std::string& key) const {
  return ini_.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

std::string IniFile::Get(const std::string& section, const std::string& key,
                         const std::string& fallback) const {
  const char* value = ini_.GetValue(section.c_str(), key.c_str(), nullptr);
  return value == nullptr ? fallback : std::string(value);
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  const bool commented = !comment_.empty() && section == comment_section_;
  ini_.SetValue(section.c_str(), key.c_str(), value.c_str(),
                commented ? comment_.c_str() : nullptr);
  if (commented) comment_.clear();
}

void IniFile::Comment(const std::string& section, const std::string& text) {
  comment_section_ = section;
  comment_ = "; " + text;
}

}  // namespace handset
