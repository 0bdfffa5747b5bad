#pragma once
// Files read and written the plain way, for tests to check what the
// product wrote (and to set up what it reads) without its own file layer.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

// The bytes of a file ("" when it cannot be read).
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutFile(const std::filesystem::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

// The regular files of a folder by name, with their bytes.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = FileBytes(entry.path());
  }
  return files;
}
