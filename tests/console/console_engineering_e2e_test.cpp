// Console mode's engineering-mode commands end to end against a virtual
// phone: reset to factory default, backup and restore, alone and together,
// with the backup folder rules: which folder, only inside "backup", never
// through a link, and a phone whose RID cannot be read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "case_name.h"
#include "common/backup_folders.h"
#include "console_run.h"
#include "file_contents.h"
#include "platform/win/copydata.h"

namespace console_test {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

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
    PutFile(m_Dir + "/BACKUP.INI", "[Backup]\nFiles = *\n");
  }

  void Serve(const std::string& extraIni = "", const handset::Profile& profile = SmallPhone()) {
    StartPhone(profile, extraIni);
    // The phone makes its sample factory data when it first serves.
    ASSERT_TRUE(fs::is_directory(Factory())) << Factory();
  }

  std::string Factory() const { return m_Dir + "/phone/factory"; }
  std::string FactoryDefault() const { return m_Dir + "/phone/factory_default"; }
  std::string BackupRoot() const { return m_Dir + "/state/kestrin/backup"; }
  std::string RidFolder() const { return BackupRoot() + "/NV0123456789ABCD"; }

  // The settings of a backup and a restore; `folder` is the configured
  // folder, for a phone without RID.
  std::string Backup(const std::string& extra = "",
                     const std::string& folder = "C:\\backup\\configured") const {
    return "<backup-setting><ini-file-path>" + m_Dir +
           "/BACKUP.INI</ini-file-path><backup-directory-path>" + folder +
           "</backup-directory-path>" + extra + "</backup-setting>";
  }
  std::string Restore(const std::string& extra = "",
                      const std::string& folder = "C:\\backup\\configured") const {
    return "<restore-setting><ini-file-path>" + m_Dir +
           "/BACKUP.INI</ini-file-path><restore-directory-path>" + folder +
           "</restore-directory-path>" + extra + "</restore-setting>";
  }

  // A folder outside the state folder holding one file, to show that it
  // stays as it was.
  std::string Outside() const {
    const std::string outside = m_Dir + "/outside";
    fs::create_directories(outside);
    PutFile(outside + "/keep.txt", "keep");
    return outside;
  }
  bool OutsideIsWhole() const {
    return FolderFiles(m_Dir + "/outside") == Files{{"keep.txt", "keep"}};
  }
  static std::string Reset(const std::string& extra = "") {
    return "<reset-to-factory-default-setting>" + extra + "</reset-to-factory-default-setting>";
  }

  void ChangeFactoryData() {
    std::string calibration = FileBytes(Factory() + "/CALIB.DAT");
    ASSERT_FALSE(calibration.empty());
    calibration[0] = static_cast<char>(calibration[0] ^ 0x5A);
    PutFile(Factory() + "/CALIB.DAT", calibration);
  }
};

TEST_F(ConsoleEngineeringTest, ResetsToTheFactoryDefault) {
  Serve();
  ChangeFactoryData();
  ASSERT_NE(FolderFiles(Factory()), FolderFiles(FactoryDefault()));
  const std::string path =
      WriteConfig(General() + Reset("<enable-watchdog-timer>true</enable-watchdog-timer>"));
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  EXPECT_TRUE(Printed("ResetToFactoryDefaultCommand::Execute"));
  EXPECT_TRUE(Printed("Try to enable watchdog timer."));
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded."));
  EXPECT_EQ(FolderFiles(Factory()), FolderFiles(FactoryDefault()));
}

TEST_F(ConsoleEngineeringTest, AFailedResetEndsWithThree) {
  Serve();
  m_Phone->handset().faults().FailNext("eng_reset_factory", 3039);
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Reset())}), 3) << m_Output;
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
  EXPECT_EQ(Run({"-i", path}), GetParam().code) << m_Output;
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
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Reset()), "-p", "99"}), 3) << m_Output;
  EXPECT_TRUE(Printed("[ZELTO] connect with target failed: "));
}

TEST_F(ConsoleEngineeringTest, AFirstBackupCreatesTheBackupFolderAndSendsNoRecord) {
  Serve();
  std::string error;
  auto receiver = win::CopyDataReceiver::Bind("Stelbo", &error);
  ASSERT_NE(receiver, nullptr) << error;
  ASSERT_FALSE(fs::exists(BackupRoot()));
  EXPECT_EQ(Run({"-v", "-i", WriteConfig(General() + Backup())}), 0) << m_Output;
  const std::string folder = BackupRoot() + "/NV0123456789ABCD";
  EXPECT_TRUE(Printed("Backup folder: " + folder + "\n"));
  EXPECT_TRUE(Printed("Backup succeeded."));
  EXPECT_TRUE(Printed("Total Backup Files : 3, Current Backup File : 3"));
  EXPECT_EQ(FactoryFilesOf(folder), FolderFiles(Factory()));
  EXPECT_FALSE(fs::exists(folder + ".partial"));
  // Nothing went to the configured folder: the RID chose the folder.
  EXPECT_FALSE(fs::exists(BackupRoot() + "/configured"));
  // No DA was loaded, so no performance record.
  win::CopyDataMessage message;
  EXPECT_FALSE(receiver->Receive(&message, std::chrono::milliseconds(0)));
}

TEST_F(ConsoleEngineeringTest, ASecondBackupReplacesTheFirstOnlyOnceComplete) {
  Serve();
  const std::string path = WriteConfig(General() + Backup());
  ASSERT_EQ(Run({"-i", path}), 0) << m_Output;
  const std::string folder = BackupRoot() + "/NV0123456789ABCD";
  const Files first = FolderFiles(folder);

  ChangeFactoryData();
  m_Phone->handset().faults().FailNext("eng_read_file", 3039);
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to backup calibration data"));
  EXPECT_EQ(FolderFiles(folder), first);
  EXPECT_FALSE(fs::exists(folder + ".partial"));

  // A file that is no part of the backup goes with the old backup.
  PutFile(folder + "/STRAY.DAT", "old");
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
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
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 0) << m_Output;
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
                                           RidCase{"a b", "7"}, RidCase{"..", "7"}),
                         [](const auto& info) {
                           return NumberedCaseName(info.index, info.param.rid);
                         });

// ------------------------------------------- the folder of a phone without RID

struct NoRidCase {
  const char* what;
  const char* ini;  // the phone's [engineering] and [functions] sections
  bool withholdRid;
};

class NoRidTest : public ConsoleEngineeringTest, public ::testing::WithParamInterface<NoRidCase> {
 protected:
  void SetUp() override {
    ConsoleEngineeringTest::SetUp();
    handset::Profile profile = SmallPhone();
    if (GetParam().withholdRid) std::erase(profile.functions, "ZELTO_MISC_GetRID");
    Serve(GetParam().ini, profile);
  }
};

TEST_P(NoRidTest, UsesTheConfiguredFolderInsideBackup) {
  const Files original = FolderFiles(Factory());
  const std::string path = WriteConfig(General() + Backup("", "C:\\backup\\line3") + Reset() +
                                       Restore("", BackupRoot() + "/line3/"));
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  EXPECT_TRUE(Printed("Backup folder: " + BackupRoot() + "/line3\n"));
  EXPECT_EQ(FolderFiles(Factory()), original);
  EXPECT_TRUE(fs::is_directory(BackupRoot() + "/line3"));
  EXPECT_TRUE(FolderFiles(BackupRoot() + "/line3").empty());
}

TEST_P(NoRidTest, UsesTheComPortsFolderWhenNoneIsConfigured) {
  const std::string config =
      "<backup-setting><ini-file-path>" + m_Dir + "/BACKUP.INI</ini-file-path></backup-setting>";
  EXPECT_EQ(Run({"-i", WriteConfig(General() + config)}), 0) << m_Output;
  const std::string folder = BackupRoot() + "/" + std::to_string(m_Phone->com());
  EXPECT_TRUE(Printed("Backup folder: " + folder + "\n"));
  EXPECT_EQ(FactoryFilesOf(folder), FolderFiles(Factory()));
}

INSTANTIATE_TEST_SUITE_P(Phones, NoRidTest,
                         ::testing::Values(NoRidCase{"withheld", "", true},
                                           NoRidCase{"empty", "[engineering]\nrid =\n", false}),
                         [](const ::testing::TestParamInfo<NoRidCase>& info) {
                           return std::string(info.param.what);
                         });

// ---------------------------------------- nothing outside its own folder

struct OutsideCase {
  const char* what;
  std::string folder;  // OUTSIDE: a folder outside the state folder
};

class OutsideFolderTest : public ConsoleEngineeringTest,
                          public ::testing::WithParamInterface<OutsideCase> {};

// A phone without RID would take the configured folder; one that lies
// anywhere but directly inside "backup" is refused before anything reaches
// the phone, and every folder stays as it was.
TEST_P(OutsideFolderTest, IsRefusedBeforeThePhoneIsReached) {
  handset::Profile profile = SmallPhone();
  std::erase(profile.functions, "ZELTO_MISC_GetRID");
  Serve("", profile);
  ChangeFactoryData();
  const Files factory = FolderFiles(Factory());
  const std::string outside = Outside();
  // Another phone's backup, and a file of the state folder.
  fs::create_directories(BackupRoot() + "/OTHER");
  PutFile(BackupRoot() + "/OTHER/CALIB.DAT", "other");
  PutFile(m_Dir + "/state/kestrin/notes.txt", "notes");
  std::string folder = GetParam().folder;
  if (folder == "OUTSIDE") folder = outside;

  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "backup");
    const std::string key = restore ? "restore-directory-path" : "backup-directory-path";
    const std::string setting = restore ? Restore("", folder) : Backup("", folder);
    EXPECT_EQ(Run({"-i", WriteConfig(General() + Reset() + setting)}), 4) << m_Output;
    EXPECT_TRUE(
        Printed("[Error] " + key + " of " + (restore ? "restore" : "backup") + "-setting in \""))
        << m_Output;
    EXPECT_TRUE(Printed("\"" + folder + "\" ")) << m_Output;
    EXPECT_FALSE(Printed("ResetToFactoryDefaultCommand::Execute"));
    EXPECT_EQ(FolderFiles(Factory()), factory);
    EXPECT_TRUE(OutsideIsWhole());
    EXPECT_EQ(FolderFiles(BackupRoot() + "/OTHER"), (Files{{"CALIB.DAT", "other"}}));
    EXPECT_EQ(FileBytes(m_Dir + "/state/kestrin/notes.txt"), "notes");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OutsideFolderTest,
    ::testing::Values(OutsideCase{"outside", "OUTSIDE"}, OutsideCase{"backup_itself", "C:\\backup"},
                      OutsideCase{"backup_itself_with_dot", "C:\\backup\\."},
                      OutsideCase{"state_folder", "C:\\"}, OutsideCase{"relative", "examples"},
                      OutsideCase{"climbing_out", "C:\\backup\\..\\..\\..\\outside"},
                      OutsideCase{"nested", "C:\\backup\\OTHER\\deeper"},
                      OutsideCase{"work_folder", "C:\\backup\\OTHER.partial"}),
    [](const ::testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.what); });

// ----------------------------------------------------- links in "backup"

TEST_F(ConsoleEngineeringTest, ALinkPlantedAsTheWorkFolderIsRefused) {
  Serve();
  const std::string outside = Outside();
  fs::create_directories(BackupRoot());
  fs::create_directory_symlink(outside, RidFolder() + ".partial");
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 3) << m_Output;
  EXPECT_TRUE(
      Printed("Failed to create backup directory: \"" + RidFolder() + ".partial\" is a link"))
      << m_Output;
  EXPECT_TRUE(OutsideIsWhole());
  EXPECT_TRUE(fs::is_symlink(RidFolder() + ".partial"));
  EXPECT_FALSE(fs::exists(RidFolder()));
}

TEST_F(ConsoleEngineeringTest, APhonesFolderLinkedElsewhereIsNeitherWrittenNorRead) {
  Serve();
  const std::string outside = Outside();
  fs::create_directories(BackupRoot());
  fs::create_directory_symlink(outside, RidFolder());
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 3) << m_Output;
  EXPECT_TRUE(Printed("\"" + RidFolder() + "\" is a link")) << m_Output;
  EXPECT_TRUE(OutsideIsWhole());

  const Files factory = FolderFiles(Factory());
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to restore calibration data: \"" + RidFolder() + "\" is a link"));
  EXPECT_TRUE(OutsideIsWhole());
  EXPECT_EQ(FolderFiles(Factory()), factory);
}

TEST_F(ConsoleEngineeringTest, ARestoreFolderHoldingALinkIsRefused) {
  Serve();
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 0) << m_Output;
  const std::string outside = Outside();
  fs::remove(RidFolder() + "/CALIB.DAT");
  fs::create_symlink(outside + "/keep.txt", RidFolder() + "/CALIB.DAT");
  const Files factory = FolderFiles(Factory());
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 3) << m_Output;
  EXPECT_TRUE(Printed("\"" + RidFolder() + "/CALIB.DAT\" is a link")) << m_Output;
  EXPECT_EQ(FolderFiles(Factory()), factory);
  EXPECT_TRUE(OutsideIsWhole());
  EXPECT_TRUE(fs::is_symlink(RidFolder() + "/CALIB.DAT"));
}

// -------------------------------------------------- a RID that fails

struct RidFailureCase {
  const char* command;  // the phone command that fails once
  const char* printed;
};

class RidFailureTest : public ConsoleEngineeringTest,
                       public ::testing::WithParamInterface<RidFailureCase> {};

// A phone that offers its RID but does not give it is no phone without
// RID: the backup fails, and the next restore cannot take another folder's
// data into the phone.
TEST_P(RidFailureTest, FailsTheBackupInsteadOfChoosingAnotherFolder) {
  Serve();
  const std::string path = WriteConfig(General() + Backup());
  ASSERT_EQ(Run({"-i", path}), 0) << m_Output;
  const Files first = FolderFiles(RidFolder());

  ChangeFactoryData();
  m_Phone->handset().faults().FailNext(GetParam().command, 3039);
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_TRUE(Printed(GetParam().printed)) << m_Output;
  EXPECT_FALSE(Printed("Backup folder: "));
  EXPECT_FALSE(Printed("Backup succeeded."));
  EXPECT_EQ(FolderFiles(RidFolder()), first);
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(BackupRoot())) {
    folders.push_back(entry.path().filename());
  }
  EXPECT_EQ(folders, std::vector<std::string>{"NV0123456789ABCD"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RidFailureTest,
    ::testing::Values(RidFailureCase{"eng_get_rid", "Failed to read the phone's RID: "},
                      RidFailureCase{"eng_query", "Failed to read the phone's RID: "}),
    [](const ::testing::TestParamInfo<RidFailureCase>& info) {
      return std::string(info.param.command);
    });

TEST_F(ConsoleEngineeringTest, ARestoreWhoseRidFailsLeavesThePhoneAlone) {
  Serve();
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 0) << m_Output;
  ChangeFactoryData();
  const Files changed = FolderFiles(Factory());
  m_Phone->handset().faults().FailNext("eng_get_rid", 3039);
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to read the phone's RID: "));
  EXPECT_EQ(FolderFiles(Factory()), changed);
  EXPECT_FALSE(FactoryFilesOf(RidFolder()).empty()) << "the backup is kept";
}

// ------------------------------------------- every failure says why

TEST_F(ConsoleEngineeringTest, ARestoreWhoseFunctionQueryFailsSaysSo) {
  Serve();
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 0) << m_Output;
  // The restore asks for the IMEI locations' function first.
  m_Phone->handset().faults().FailNext("eng_query", 3039);
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to find ZELTO_MISC_GetIMEILocation function: ")) << m_Output;
}

TEST_F(ConsoleEngineeringTest, ARestoreWithoutBackupSaysSo) {
  Serve();
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to restore calibration data: the backup folder \"" + RidFolder() +
                      "\" does not exist"))
      << m_Output;
}

TEST_F(ConsoleEngineeringTest, AFailedWatchdogSaysSo) {
  Serve();
  m_Phone->handset().faults().FailNext("eng_watchdog", 3039);
  const std::string path =
      WriteConfig(General() + Backup("<enable-watchdog-timer>true</enable-watchdog-timer>"));
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_TRUE(Printed("Failed to enable watchdog timer: ")) << m_Output;
}

// --------------------------------------- crashes and a fresh account

TEST_F(ConsoleEngineeringTest, ARestoreTakesTheBackupACrashLeftAside) {
  Serve();
  const Files original = FolderFiles(Factory());
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Backup())}), 0) << m_Output;
  // A backup killed between its two renames leaves the old one here.
  fs::rename(RidFolder(), RidFolder() + ".previous");
  ChangeFactoryData();
  EXPECT_EQ(Run({"-i", WriteConfig(General() + Restore())}), 0) << m_Output;
  EXPECT_EQ(FolderFiles(Factory()), original);
  EXPECT_FALSE(fs::exists(RidFolder() + ".previous"));
}

TEST_F(ConsoleEngineeringTest, ABackupOnAFreshAccountWithLogsElsewhereMakesTheStateFolder) {
  Serve();
  setenv("XDG_STATE_HOME", (m_Dir + "/fresh/state").c_str(), 1);
  const std::string path = WriteConfig(General() + Backup());
  EXPECT_EQ(Run({"-i", path, "-o", m_Dir + "/kolm.log", "-m", m_Dir + "/zelto.log"}), 0)
      << m_Output;
  EXPECT_EQ(FactoryFilesOf(m_Dir + "/fresh/state/kestrin/backup/NV0123456789ABCD"),
            FolderFiles(Factory()));
}

TEST_F(ConsoleEngineeringTest, BackupResetRestoreBringsTheDataBack) {
  Serve();
  const Files original = FolderFiles(Factory());
  const std::string path =
      WriteConfig(General() + Backup("<enable-watchdog-timer>true</enable-watchdog-timer>") +
                  Reset() + Restore());
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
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
  EXPECT_EQ(Run({"-i", path}), 0) << m_Output;
  EXPECT_EQ(FolderFiles(Factory()), original);
}

TEST_F(ConsoleEngineeringTest, AFailedBackupStopsTheRunBeforeTheReset) {
  Serve();
  ChangeFactoryData();
  const Files changed = FolderFiles(Factory());
  m_Phone->handset().faults().FailNext("eng_list_files", 3039);
  const std::string path = WriteConfig(General() + Backup() + Reset() + Restore());
  EXPECT_EQ(Run({"-i", path}), 3) << m_Output;
  EXPECT_FALSE(Printed("ResetToFactoryDefaultCommand::Execute"));
  EXPECT_EQ(FolderFiles(Factory()), changed);
}

}  // namespace
}  // namespace console_test
