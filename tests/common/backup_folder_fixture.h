#pragma once
// A state folder of the test's own, and the files of backup folders.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "file_contents.h"
#include "platform/win/temp_folder.h"

namespace backup_test {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The regular files of a folder by name; links and folders are left out.
inline Files FilesOf(const fs::path& folder) {
  Files files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      files[entry.path().filename().string()] = FileBytes(entry.path());
    }
  }
  return files;
}

class BackupFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_Dir.path().empty());
    setenv("XDG_STATE_HOME", (m_Dir / "state").c_str(), 1);
    m_Root = m_Dir / "state/kestrin/backup";
  }

  // A folder outside the state folder holding one file.
  std::string Outside() const {
    const std::string outside = m_Dir / "outside";
    fs::create_directories(outside);
    PutFile(outside + "/keep.txt", "keep");
    return outside;
  }
  bool OutsideIsWhole() const { return FilesOf(m_Dir / "outside") == Files{{"keep.txt", "keep"}}; }

  TempFolder m_Dir;
  std::string m_Root;
};

}  // namespace backup_test
