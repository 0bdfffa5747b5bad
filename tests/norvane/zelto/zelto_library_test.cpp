// The Zelto library's side that needs no phone: its lifetime, the one
// connection's rules, status texts, the debug log and the folder calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "platform/norvane/zelto.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/temp_folder.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ZeltoLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KESTRIN_PORT_DIR", (dir_ / "ports").c_str(), 1);
    ASSERT_EQ(ZELTO_Init(0), ZELTO_OK);
  }
  void TearDown() override { ZELTO_Deinit(); }

  TempFolder dir_;
};

TEST(ZeltoLifetime, CallsBeforeInitFailCleanly) {
  char rid[32] = {};
  ZeltoResult result{};
  ZeltoConnectArg arg{};
  ZeltoConnectResult connected{};
  ZeltoStopFlag stop{0};
  arg.m_com_port = 3;
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop, &connected), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_QueryTargetFunction(500, "ZELTO_MISC_GetRID"), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_MISC_GetRID(1000, rid, 16), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_ClearBackupFolder("/tmp/none"), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_GetBackupResult("/tmp/none", &result), ZELTO_NOT_INITIALIZED);
  EXPECT_EQ(ZELTO_Deinit(), ZELTO_NOT_INITIALIZED);
  // Texts and the cancel need no initialisation.
  EXPECT_STREQ(ZELTO_StatusToString(ZELTO_OK), "ZELTO_OK");
  EXPECT_EQ(ZELTO_CancelBlockingCall(), ZELTO_OK);
}

TEST_F(ZeltoLibraryTest, CallsThatNeedAConnectionFailWithoutOne) {
  char rid[32] = {};
  uint32_t count = 0;
  uint32_t watchdog = 5000;
  ZeltoBackupArg backup{};
  ZeltoRestoreArg restore{};
  ZeltoUploadArg upload{};
  ZeltoResult result{};
  ZeltoStopFlag stop{0};
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_QueryTargetFunction(500, "ZELTO_MISC_GetRID"), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_MISC_GetRID(1000, rid, 16), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_MISC_GetIMEILocation(1000, nullptr, 0, &count), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_BackupCalibration(&backup, &stop), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_RestoreCalibrationNoImeiLocation(&restore, &stop), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_UploadFiles(&upload, &stop), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_GetRestoreResult("/tmp", &result), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_UsbAfterBackup(5000, 0), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(ZELTO_EnableWatchdog(5000, &watchdog), ZELTO_NOT_CONNECTED);
}

TEST_F(ZeltoLibraryTest, ConnectFailures) {
  ZeltoStopFlag stop{0};
  ZeltoConnectArg arg{};
  ZeltoConnectResult result{};
  arg.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
  arg.m_ms_connect_timeout = 600;

  arg.m_com_port = 0;
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop, &result), ZELTO_INVALID_ARGUMENT);
  arg.m_com_port = 41;  // nothing published
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop, &result), ZELTO_COM_OPEN_FAILED);

  // A line whose other end says nothing: no boot ROM answers.
  std::unique_ptr<win::PseudoTerminal> pty;
  ASSERT_EQ(win::PseudoTerminal::Open(true, &pty), win::SerialStatus::Ok);
  ASSERT_TRUE(win::PublishComPort(42, pty->slave_path()));
  arg.m_com_port = 42;
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop, &result), ZELTO_BOOT_FAILED);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_CONNECTED);

  // A stop asked for before the call ends it at once.
  stop.store(9876);
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop, &result), ZELTO_CANCELLED);
  EXPECT_EQ(ZELTO_ConnectWithTarget(nullptr, &stop, &result), ZELTO_INVALID_ARGUMENT);
}

TEST(ZeltoTexts, EveryStatusHasItsOwnText) {
  const int statuses[] = {ZELTO_OK,
                          ZELTO_FAILED,
                          ZELTO_NOT_INITIALIZED,
                          ZELTO_ALREADY_CONNECTED,
                          ZELTO_NOT_CONNECTED,
                          ZELTO_INVALID_ARGUMENT,
                          ZELTO_COM_OPEN_FAILED,
                          ZELTO_BOOT_FAILED,
                          ZELTO_AUTH_FAILED,
                          ZELTO_TIMEOUT,
                          ZELTO_CANCELLED,
                          ZELTO_LINE_ERROR,
                          ZELTO_TARGET_ERROR,
                          ZELTO_TARGET_BUSY,
                          ZELTO_INI_FILE_ERROR,
                          ZELTO_FOLDER_ERROR,
                          ZELTO_FILE_READ_ERROR,
                          ZELTO_FILE_WRITE_ERROR,
                          ZELTO_BACKUP_INCOMPLETE,
                          ZELTO_RESTORE_MISMATCH,
                          ZELTO_BUFFER_TOO_SMALL,
                          ZELTO_BUSY,
                          ZELTO_LOG_FILE_ERROR,
                          ZELTO_FUNCTION_NOT_SUPPORTED};
  std::set<std::string> seen;
  for (int status : statuses) {
    const char* text = ZELTO_StatusToString(status);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "ZELTO_UNKNOWN_STATUS") << status;
    EXPECT_TRUE(seen.insert(text).second) << text;
  }
  EXPECT_STREQ(ZELTO_StatusToString(-7), "ZELTO_UNKNOWN_STATUS");
  EXPECT_STREQ(ZELTO_StatusToString(5005), "ZELTO_UNKNOWN_STATUS");
}

TEST(ZeltoInfo, GivesVersionReleaseAndDate) {
  const char* version = nullptr;
  const char* release = nullptr;
  const char* date = nullptr;
  EXPECT_EQ(ZELTO_GetDLLInfo(&version, &release, &date, 0), ZELTO_OK);
  ASSERT_NE(version, nullptr);
  ASSERT_NE(release, nullptr);
  ASSERT_NE(date, nullptr);
  EXPECT_GT(std::strlen(version), 0u);
}

TEST_F(ZeltoLibraryTest, DebugLogFollowsItsPathAndCanBeCleared) {
  const std::string log = dir_ / "zelto.log";
  ASSERT_EQ(ZELTO_SetDebugLogPath(log.c_str()), ZELTO_OK);
  ASSERT_EQ(ZELTO_DebugOn(), ZELTO_OK);
  ZELTO_Disconnect();
  EXPECT_NE(ReadText(log).find("ZELTO_Disconnect"), std::string::npos);
  ASSERT_EQ(ZELTO_DebugClear(), ZELTO_OK);
  EXPECT_EQ(ReadText(log), "");
  ZELTO_DebugOff();
  ZELTO_Disconnect();
  EXPECT_EQ(ReadText(log), "");
  EXPECT_EQ(ZELTO_SetDebugLogPath(""), ZELTO_INVALID_ARGUMENT);
  ASSERT_EQ(ZELTO_SetDebugLogPath((dir_ / "no/such/folder/z.log").c_str()), ZELTO_OK);
  EXPECT_EQ(ZELTO_DebugOn(), ZELTO_LOG_FILE_ERROR);
}

TEST_F(ZeltoLibraryTest, TheDefaultLogLandsInTheStateFolderWhichIsMadeWhenMissing) {
  const std::string state = dir_ / "state";  // does not exist yet
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  ASSERT_EQ(ZELTO_SetDebugLogPath("C:\\ZELTO_DLL.log"), ZELTO_OK);
  EXPECT_EQ(ZELTO_DebugOn(), ZELTO_OK);
  ZELTO_Disconnect();
  ZELTO_DebugOff();
  unsetenv("XDG_STATE_HOME");
  EXPECT_NE(ReadText(state + "/kestrin/ZELTO_DLL.log").find("ZELTO_Disconnect"), std::string::npos);
}

TEST_F(ZeltoLibraryTest, ClearBackupFolderDeletesOnlyItsFiles) {
  const std::string folder = dir_ / "backup";
  std::filesystem::create_directories(folder + "/keep");
  std::ofstream(folder + "/CALIB.DAT") << "x";
  std::ofstream(folder + "/BACKUP.LST") << "y";
  std::ofstream(folder + "/keep/inner.txt") << "z";
  EXPECT_EQ(ZELTO_ClearBackupFolder(folder.c_str()), ZELTO_OK);
  EXPECT_FALSE(std::filesystem::exists(folder + "/CALIB.DAT"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/BACKUP.LST"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/keep/inner.txt"));
  EXPECT_EQ(ZELTO_ClearBackupFolder((dir_ / "missing").c_str()), ZELTO_OK);
  EXPECT_EQ(ZELTO_ClearBackupFolder(""), ZELTO_INVALID_ARGUMENT);
  EXPECT_EQ(ZELTO_ClearBackupFolder(nullptr), ZELTO_INVALID_ARGUMENT);
}

TEST_F(ZeltoLibraryTest, GetBackupResultRefusesAFolderThatIsNoBackup) {
  ZeltoResult result{};
  const std::string folder = dir_ / "b";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ZELTO_GetBackupResult((folder + "/").c_str(), &result), ZELTO_BACKUP_INCOMPLETE);
  EXPECT_STREQ(result.m_bad_file, "BACKUP.LST");
  EXPECT_EQ(ZELTO_GetBackupResult((dir_ / "none").c_str(), &result), ZELTO_FOLDER_ERROR);
  EXPECT_EQ(ZELTO_GetBackupResult(folder.c_str(), nullptr), ZELTO_INVALID_ARGUMENT);
}

}  // namespace
