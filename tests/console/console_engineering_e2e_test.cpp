// Console mode's engineering-mode commands end to end against a virtual
// phone: reset to factory default, backup and restore, alone and together,
// with the backup folder rules.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "console/backup_restore_commands.h"
#include "console_run.h"
#include "platform/win/copydata.h"

namespace console_test {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files FolderFiles(const std::string& folder) {
  Files files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

// The phone's factory data without the backup's own list.
Files FactoryFilesOf(const std::string& folder) {
  Files files = FolderFiles(folder);
  files.erase("BACKUP.LST");
  return files;
}

class ConsoleEngineeringTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    WriteFile(m_Dir + "/BACKUP.INI", "[Backup]\nFiles = *\n");
  }

  void Serve(const std::string& extraIni = "", const handset::Profile& profile = SmallPhone()) {
    StartPhone(profile, extraIni);
    // The phone makes its sample factory data when it first serves.
    ASSERT_TRUE(fs::is_directory(Factory())) << Factory();
  }

  std::string Factory() const { return m_Dir + "/phone/factory"; }
  std::string FactoryDefault() const { return m_Dir + "/phone/factory_default"; }
  std::string BackupRoot() const { return m_Dir + "/state/kestrin/backup"; }

  std::string Backup(const std::string& extra = "") const {
    return "<backup-setting><ini-file-path>" + m_Dir +
           "/BACKUP.INI</ini-file-path><backup-directory-path>" + m_Dir +
           "/configured</backup-directory-path>" + extra + "</backup-setting>";
  }
  std::string Restore(const std::string& extra = "") const {
    return "<restore-setting><ini-file-path>" + m_Dir +
           "/BACKUP.INI</ini-file-path><restore-directory-path>" + m_Dir +
           "/configured</restore-directory-path>" + extra + "</restore-setting>";
  }
  static std::string Reset(const std::string& extra = "") {
    return "<reset-to-factory-default-setting>" + extra + "</reset-to-factory-default-setting>";
  }

  void ChangeFactoryData() {
    std::string calibration = ReadFile(Factory() + "/CALIB.DAT");
    ASSERT_FALSE(calibration.empty());
    calibration[0] = static_cast<char>(calibration[0] ^ 0x5A);
    WriteFile(Factory() + "/CALIB.DAT", calibration);
  }
};

TEST_F(ConsoleEngineeringTest, ResetsToTheFactoryDefault) {
  Serve();
  ChangeFactoryData();
  ASSERT_NE(FolderFiles(Factory()), FolderFiles(FactoryDefault()));
  const std::string path =
      WriteConfig(General() + Reset("<enable-watchdog-timer>true</enable-watchdog-timer>"));
  EXPECT_EQ(Run("-i " + path), 0) << m_Output;
  EXPECT_TRUE(Printed("ResetToFactoryDefaultCommand::Execute"));
  EXPECT_TRUE(Printed("Try to enable watchdog timer."));
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded."));
  EXPECT_EQ(FolderFiles(Factory()), FolderFiles(FactoryDefault()));
}

TEST_F(ConsoleEngineeringTest, AFailedResetEndsWithThree) {
  Serve();
  m_Phone->handset().faults().FailNext("eng_reset_factory", 3039);
  EXPECT_EQ(Run("-i " + WriteConfig(General() + Reset())), 3) << m_Output;
  EXPECT_TRUE(Printed("Reset-to-factory-default failed: "));
}

struct WatchdogCase {
  const char* what;
  const char* failing;  // the phone command that fails, or empty
  int code;
  bool resetFailureWritten;
};

class ResetWatchdogTest : public ConsoleEngineeringTest,
                          public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(ResetWatchdogTest, TheWatchdogIsTriedWhateverTheReset) {
  Serve();
  if (GetParam().failing[0] != '\0') {
    m_Phone->handset().faults().FailNext(GetParam().failing, 3039);
  }
  const std::string path =
      WriteConfig(General() + Reset("<enable-watchdog-timer>true</enable-watchdog-timer>"));
  EXPECT_EQ(Run("-i " + path), GetParam().code) << m_Output;
  EXPECT_TRUE(Printed("Try to enable watchdog timer."));
  EXPECT_EQ(Printed("Reset-to-factory-default failed: "), GetParam().resetFailureWritten);
  EXPECT_EQ(Printed("Reset-to-factory-default succeeded."), GetParam().code == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResetWatchdogTest,
    ::testing::Values(WatchdogCase{"none", "", 0, false},
                      WatchdogCase{"reset fails", "eng_reset_factory", 3, true},
                      // A watchdog that fails ends the command with no reset message.
                      WatchdogCase{"watchdog fails", "eng_watchdog", 3, false}),
    [](const ::testing::TestParamInfo<WatchdogCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(ConsoleEngineeringTest, ANoPhoneOnThePortFailsTheConnection) {
  Serve();
  EXPECT_EQ(Run("-i " + WriteConfig(General() + Reset()) + " -p 99"), 3) << m_Output;
  EXPECT_TRUE(Printed("[ZELTO] connect with target failed: "));
}

TEST_F(ConsoleEngineeringTest, AFirstBackupCreatesTheBackupFolderAndSendsNoRecord) {
  Serve();
  std::string error;
  auto receiver = win::CopyDataReceiver::Bind("Stelbo", &error);
  ASSERT_NE(receiver, nullptr) << error;
  ASSERT_FALSE(fs::exists(BackupRoot()));
  EXPECT_EQ(Run("-v -i " + WriteConfig(General() + Backup())), 0) << m_Output;
  const std::string folder = BackupRoot() + "/NV0123456789ABCD";
  EXPECT_TRUE(Printed("Backup folder: " + folder + "\n"));
  EXPECT_TRUE(Printed("Backup succeeded."));
  EXPECT_TRUE(Printed("Total Backup Files : 3, Current Backup File : 3"));
  EXPECT_EQ(FactoryFilesOf(folder), FolderFiles(Factory()));
  EXPECT_FALSE(fs::exists(folder + ".partial"));
  // Nothing went to the configured folder: the RID chose the folder.
  EXPECT_FALSE(fs::exists(m_Dir + "/configured"));
  // No DA was loaded, so no performance record.
  win::CopyDataMessage message;
  EXPECT_FALSE(receiver->Receive(&message, std::chrono::milliseconds(0)));
}

TEST_F(ConsoleEngineeringTest, ASecondBackupReplacesTheFirstOnlyOnceComplete) {
  Serve();
  const std::string path = WriteConfig(General() + Backup());
  ASSERT_EQ(Run("-i " + path), 0) << m_Output;
  const std::string folder = BackupRoot() + "/NV0123456789ABCD";
  const Files first = FolderFiles(folder);

  ChangeFactoryData();
  m_Phone->handset().faults().FailNext("eng_read_file", 3039);
  EXPECT_EQ(Run("-i " + path), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to backup calibration data"));
  EXPECT_EQ(FolderFiles(folder), first);
  EXPECT_FALSE(fs::exists(folder + ".partial"));

  // A file that is no part of the backup goes with the old backup.
  WriteFile(folder + "/STRAY.DAT", "old");
  EXPECT_EQ(Run("-i " + path), 0) << m_Output;
  EXPECT_EQ(FactoryFilesOf(folder), FolderFiles(Factory()));
  EXPECT_NE(FolderFiles(folder), first);
  EXPECT_FALSE(fs::exists(folder + "/STRAY.DAT"));
  EXPECT_FALSE(fs::exists(folder + ".previous"));
}

struct RidCase {
  const char* rid;
  const char* folder;  // below the backup folder
};

class RidTest : public ConsoleEngineeringTest, public ::testing::WithParamInterface<RidCase> {};

TEST_P(RidTest, NamesTheFolderOnlyWhenItIsAPlainName) {
  Serve(std::string("[engineering]\nrid = ") + GetParam().rid + "\n");
  EXPECT_EQ(Run("-i " + WriteConfig(General() + Backup())), 0) << m_Output;
  const std::string folder = BackupRoot() + "/" + GetParam().folder;
  EXPECT_EQ(FactoryFilesOf(folder), FolderFiles(Factory())) << m_Output;
  // No folder was made beside the backup folder, nor a second one in it.
  for (const auto& entry : fs::directory_iterator(m_Dir + "/state/kestrin")) {
    if (entry.is_directory()) {
      EXPECT_EQ(entry.path().filename(), "backup") << entry.path();
    }
  }
  size_t folders = 0;
  for (const auto& entry : fs::directory_iterator(BackupRoot())) folders += entry.is_directory();
  EXPECT_EQ(folders, 1u);
}

INSTANTIATE_TEST_SUITE_P(Rids, RidTest,
                         ::testing::Values(RidCase{"AB-12_cd", "AB-12_cd"}, RidCase{"../x", "7"},
                                           RidCase{"a b", "7"}, RidCase{"..", "7"}));

TEST(PhoneBackupFolderTest, FollowsTheRidRule) {
  const std::string root = ConsoleMode::BackupRootFolder();
  EXPECT_EQ(ConsoleMode::PhoneBackupFolder("NV01", "5"), root + "/NV01");
  EXPECT_EQ(ConsoleMode::PhoneBackupFolder(std::string(50, 'a'), "5"),
            root + "/" + std::string(50, 'a'));
  EXPECT_EQ(ConsoleMode::PhoneBackupFolder(std::string(51, 'a'), "5"), root + "/5");
  EXPECT_EQ(ConsoleMode::PhoneBackupFolder("a/b", "USB"), root + "/USB");
  EXPECT_EQ(ConsoleMode::PhoneBackupFolder("", "12"), root + "/12");
}

TEST_F(ConsoleEngineeringTest, APhoneWithoutRidUsesTheConfiguredFolder) {
  Serve("[engineering]\nrid =\n");
  fs::create_directories(m_Dir + "/configured");
  EXPECT_EQ(Run("-i " + WriteConfig(General() + Backup())), 0) << m_Output;
  EXPECT_TRUE(Printed("Backup folder: " + m_Dir + "/configured\n"));
  EXPECT_EQ(FactoryFilesOf(m_Dir + "/configured"), FolderFiles(Factory()));
}

TEST_F(ConsoleEngineeringTest, NoRidAndNoFolderFailsTheBackup) {
  Serve("[engineering]\nrid =\n");
  const std::string config =
      "<backup-setting><ini-file-path>" + m_Dir + "/BACKUP.INI</ini-file-path></backup-setting>";
  EXPECT_EQ(Run("-i " + WriteConfig(General() + config)), 3) << m_Output;
  EXPECT_TRUE(Printed("Backup folder: \n"));
  EXPECT_TRUE(Printed("Failed to create backup directory"));
}

TEST_F(ConsoleEngineeringTest, BackupResetRestoreBringsTheDataBack) {
  Serve();
  const Files original = FolderFiles(Factory());
  const std::string path =
      WriteConfig(General() + Backup("<enable-watchdog-timer>true</enable-watchdog-timer>") +
                  Reset() + Restore());
  EXPECT_EQ(Run("-i " + path), 0) << m_Output;
  EXPECT_TRUE(Printed("Backup succeeded."));
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded."));
  EXPECT_TRUE(Printed("Restore succeeded."));
  EXPECT_TRUE(Printed("All operations are done."));
  EXPECT_EQ(FolderFiles(Factory()), original);
  // The restore empties the folder it restored from.
  EXPECT_TRUE(FolderFiles(BackupRoot() + "/NV0123456789ABCD").empty());
}

TEST_F(ConsoleEngineeringTest, ARestoreWithoutImeiLocationsUsesTheOtherVariant) {
  handset::Profile profile = SmallPhone();
  std::erase(profile.functions, "ZELTO_MISC_GetIMEILocation");
  Serve("", profile);
  const Files original = FolderFiles(Factory());
  const std::string path = WriteConfig(General() + Backup() + Reset() + Restore());
  EXPECT_EQ(Run("-i " + path), 0) << m_Output;
  EXPECT_EQ(FolderFiles(Factory()), original);
}

TEST_F(ConsoleEngineeringTest, AFailedBackupStopsTheRunBeforeTheReset) {
  Serve();
  ChangeFactoryData();
  const Files changed = FolderFiles(Factory());
  m_Phone->handset().faults().FailNext("eng_list_files", 3039);
  const std::string path = WriteConfig(General() + Backup() + Reset() + Restore());
  EXPECT_EQ(Run("-i " + path), 3) << m_Output;
  EXPECT_FALSE(Printed("ResetToFactoryDefaultCommand::Execute"));
  EXPECT_EQ(FolderFiles(Factory()), changed);
}

}  // namespace
}  // namespace console_test
