#include "platform/win/paths.h"

#include <gtest/gtest.h>

#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace win {
namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/home/ann/state", 1);
    setenv("XDG_CONFIG_HOME", "/home/ann/conf", 1);
  }
};

TEST_F(PathsTest, FoldersFollowTheBaseDirectoryRules) {
  struct Case {
    const char* state;
    const char* config;
    std::string expected_state;
    std::string expected_config;
  } cases[] = {
      {"/var/s", "/etc/c", "/var/s/kestrin", "/etc/c/kestrin"},
      {nullptr, nullptr, "/home/ann/.local/state/kestrin", "/home/ann/.config/kestrin"},
      {"", "", "/home/ann/.local/state/kestrin", "/home/ann/.config/kestrin"},
      {"relative", "rel", "/home/ann/.local/state/kestrin", "/home/ann/.config/kestrin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected_state);
    if (c.state)
      setenv("XDG_STATE_HOME", c.state, 1);
    else
      unsetenv("XDG_STATE_HOME");
    if (c.config)
      setenv("XDG_CONFIG_HOME", c.config, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(StateFolder(), c.expected_state);
    EXPECT_EQ(ConfigFolder(), c.expected_config);
  }
}

TEST_F(PathsTest, WindowsPathsMapToThisSystem) {
  struct Case {
    std::string windows;
    std::string mapped;
  } cases[] = {
      {"C:\\dump.txt", "/home/ann/state/kestrin/dump.txt"},
      {"c:\\KOLM_DLL_gps.log", "/home/ann/state/kestrin/KOLM_DLL_gps.log"},
      {"D:\\loads\\rom\\A.cfg", "/home/ann/state/kestrin/loads/rom/A.cfg"},
      {"C:/mixed\\slashes/x", "/home/ann/state/kestrin/mixed/slashes/x"},
      {"C:\\\\double", "/home/ann/state/kestrin/double"},
      {"C:", "/home/ann/state/kestrin"},
      {"C:name.bin", "/home/ann/state/kestrin/name.bin"},
      {"rom\\HOLVEN60M_WAP_11B_BB.cfg", "rom/HOLVEN60M_WAP_11B_BB.cfg"},
      {"\\GPS\\M-core", "/GPS/M-core"},
      {"/already/posix/Path.BIN", "/already/posix/Path.BIN"},
      {"1:\\x", "1:/x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MapPath(c.windows), c.mapped) << c.windows;
}

TEST_F(PathsTest, PathPiecesSplitOnSlashOnly) {
  struct Case {
    std::string path, file_path, file_dir, name, ext, ini;
  } cases[] = {
      {"/opt/k/bin/kestrin", "/opt/k/bin/", "/opt/k/bin", "kestrin", "", "/opt/k/bin/kestrin.INI"},
      {"a/b/c.txt", "a/b/", "a/b", "c.txt", ".txt", "a/b/c.INI"},
      {"a.d/file", "a.d/", "a.d", "file", "", "a.d/file.INI"},
      {"name.tar.gz", "", "", "name.tar.gz", ".gz", "name.tar.INI"},
      {"back\\slash.x", "", "", "back\\slash.x", ".x", "back\\slash.INI"},
      {"/top", "/", "/", "top", "", "/top.INI"},
      {"dir/", "dir/", "dir", "", "", "dir/.INI"},
      {"", "", "", "", "", ".INI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFilePath(c.path), c.file_path);
    EXPECT_EQ(ExtractFileDir(c.path), c.file_dir);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    EXPECT_EQ(ChangeFileExt(c.path, ".INI"), c.ini);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/b"), "a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/b//"), "a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/"), "/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}

TEST_F(PathsTest, ProgramFilesResolveAgainstTheInstallationAndConfigFolder) {
  std::string exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(access(exe.c_str(), X_OK), 0);
  EXPECT_EQ(InstallFolder() + "/" + ExecutableName(), exe);
  EXPECT_EQ(InstallFolder(), std::string(KESTRIN_BINARY_DIR) + "/bin");
  EXPECT_EQ(InstallPath("schemas\\ConsoleMode_v4_0.xsd"),
            InstallFolder() + "/schemas/ConsoleMode_v4_0.xsd");
  EXPECT_EQ(InstallPath("/resources/images/start.png"),
            InstallFolder() + "/resources/images/start.png");
  EXPECT_EQ(SettingsFilePath(), "/home/ann/conf/kestrin/" + ExecutableName() + ".INI");
  EXPECT_EQ(BackupIniPath(), "/home/ann/conf/kestrin/BACKUP.INI");
}

}  // namespace
}  // namespace win
