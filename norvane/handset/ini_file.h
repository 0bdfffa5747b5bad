#pragma once
// A small INI reader and writer for the handset profile: "[section]",
// "key=value", "; comment" and "# comment" lines. Keys keep their order.

#include <string>
#include <utility>
#include <vector>

namespace handset {

class IniFile {
 public:
  // False with a message naming the file and line when it cannot be read
  // or a line is neither a section, a key nor a comment.
  bool Load(const std::string& path, std::string* error);
  // Written to a temporary file and renamed over `path`.
  bool Save(const std::string& path, std::string* error) const;

  bool Has(const std::string& section, const std::string& key) const;
  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "") const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Comment(const std::string& section, const std::string& text);

 private:
  struct Entry {
    std::string key;  // empty: a comment line holding `value`
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  Section& Find(const std::string& name);
  std::vector<Section> sections_;
};

}  // namespace handset
