#pragma once
// The handset's INI files (the profile handset.ini, state.ini) as SimpleIni
// reads and writes them: "[section]", "key=value", "; comment" lines, names
// compared without regard to case, keys in the order they were added.

#include <string>

#include "platform/win/simple_ini.h"

namespace handset {

class IniFile {
 public:
  IniFile();

  // False with a message naming the file (and the line) when it cannot be
  // read or a line is neither a section, a key nor a comment.
  bool Load(const std::string& path, std::string* error);
  // Saved atomically over `path`.
  bool Save(const std::string& path, std::string* error) const;

  bool Has(const std::string& section, const std::string& key) const;
  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "") const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // A comment line written above the next key Set in `section`.
  void Comment(const std::string& section, const std::string& text);

 private:
  CSimpleIniA ini_;
  std::string comment_section_;
  std::string comment_;
};

}  // namespace handset
