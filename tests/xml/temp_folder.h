/*
 * Gives tests real files on disk: the constructor creates a uniquely named folder, Write stores a
 * file in it and returns the full path to hand to the code under test, and the destructor deletes
 * the tree. Copying is disabled because two objects with one path would both remove it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer.
    m_Path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // With an error_code, remove_all reports failures without throwing filesystem errors out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (m_Path / name).string(); }

  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path m_Path;
};
