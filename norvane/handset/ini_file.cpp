#include "norvane/handset/ini_file.h"

#include <fstream>
#include <sstream>

#include "norvane/handset/state_files.h"

namespace handset {
namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool IniFile::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  sections_.clear();
  sections_.push_back(Section{});
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[') {
      if (t.back() != ']' || t.size() < 3) {
        *error = path + ":" + std::to_string(number) + ": bad section line \"" + t + "\"";
        return false;
      }
      sections_.push_back(Section{Trim(t.substr(1, t.size() - 2)), {}});
      continue;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos || eq == 0) {
      *error = path + ":" + std::to_string(number) + ": expected key=value, found \"" + t + "\"";
      return false;
    }
    sections_.back().entries.push_back(Entry{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))});
  }
  return true;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
  std::ostringstream out;
  bool first = true;
  for (const auto& s : sections_) {
    if (s.name.empty() && s.entries.empty()) continue;
    if (!first) out << "\n";
    first = false;
    if (!s.name.empty()) out << "[" << s.name << "]\n";
    for (const auto& e : s.entries) {
      if (e.key.empty()) {
        out << "; " << e.value << "\n";
      } else {
        out << e.key << "=" << e.value << "\n";
      }
    }
  }
  const std::string text = out.str();
  if (!WriteFileAtomically(path, text.data(), text.size())) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

IniFile::Section& IniFile::Find(const std::string& name) {
  for (auto& s : sections_) {
    if (s.name == name) return s;
  }
  sections_.push_back(Section{name, {}});
  return sections_.back();
}

bool IniFile::Has(const std::string& section, const std::string& key) const {
  for (const auto& s : sections_) {
    if (s.name != section) continue;
    for (const auto& e : s.entries) {
      if (e.key == key) return true;
    }
  }
  return false;
}

std::string IniFile::Get(const std::string& section, const std::string& key,
                         const std::string& fallback) const {
  for (const auto& s : sections_) {
    if (s.name != section) continue;
    for (const auto& e : s.entries) {
      if (e.key == key) return e.value;
    }
  }
  return fallback;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  Section& s = Find(section);
  for (auto& e : s.entries) {
    if (e.key == key) {
      e.value = value;
      return;
    }
  }
  s.entries.push_back(Entry{key, value});
}

void IniFile::Comment(const std::string& section, const std::string& text) {
  Find(section).entries.push_back(Entry{"", text});
}

}  // namespace handset
