// The backup-folder unit: which texts name a phone's folder, a backup that
// replaces the old one only when complete, what a crash left, and links
// planted anywhere a backup writes, empties or reads.

#include "common/backup_folders.h"

#include <unistd.h>

#include <vector>

#include "backup_folder_fixture.h"
#include "case_name.h"
#include "platform/win/files.h"

namespace backup_test {
namespace {

// ------------------------------------------------------- folder names

struct NameCase {
  std::string text;  // ROOT: the backup folder, STATE: the state folder
  std::string name;  // empty: refused
};

class FolderNameTest : public BackupFolderTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FolderNameTest, OnlyAFolderDirectlyInsideBackupIsTaken) {
  std::string text = GetParam().text;
  for (const auto& [mark, path] :
       {std::pair<std::string, std::string>{"ROOT", m_Root},
        std::pair<std::string, std::string>{"STATE", m_Dir / "state/kestrin"}}) {
    if (text.rfind(mark, 0) == 0) text = path + text.substr(mark.size());
  }
  std::string name = "unchanged";
  std::string error;
  const bool taken = BackupFolderNameOf(text, &name, &error);
  if (GetParam().name.empty()) {
    EXPECT_FALSE(taken) << name;
    EXPECT_EQ(name, "unchanged");
    EXPECT_NE(error.find("\"" + text + "\""), std::string::npos) << error;
  } else {
    EXPECT_TRUE(taken) << error;
    EXPECT_EQ(name, GetParam().name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FolderNameTest,
    ::testing::Values(NameCase{"C:\\backup\\line3", "line3"},
                      NameCase{"C:\\backup\\line3\\", "line3"},
                      NameCase{"c:/backup/line 3", "line 3"}, NameCase{"ROOT/NV01", "NV01"},
                      NameCase{"ROOT/x/../NV01", "NV01"}, NameCase{"ROOT/./NV01/", "NV01"},
                      NameCase{"C:\\backup", ""}, NameCase{"ROOT", ""}, NameCase{"ROOT/.", ""},
                      NameCase{"ROOT/..", ""}, NameCase{"C:\\", ""}, NameCase{"STATE/x", ""},
                      NameCase{"C:\\backup\\..\\..\\..\\outside", ""}, NameCase{"examples", ""},
                      NameCase{"/tmp", ""}, NameCase{"C:\\backup\\a\\b", ""},
                      NameCase{"C:\\backup\\NV01.partial", ""},
                      NameCase{"C:\\backup\\NV01.previous", ""},
                      NameCase{"C:\\backup\\" + std::string(201, 'a'), ""}),
    [](const auto& info) { return NumberedCaseName(info.index, info.param.text); });

TEST_F(BackupFolderTest, AnEmptyTextNamesNoFolder) {
  std::string name;
  std::string error;
  EXPECT_FALSE(BackupFolderNameOf("", &name, &error));
  EXPECT_EQ(error, "no folder is given");
}

// ------------------------------------------------ backup and replace

// A whole backup of `name` made through the unit, holding `files`.
void BackUp(const std::string& name, const Files& files) {
  std::string error;
  ASSERT_TRUE(PrepareBackupWorkFolder(name, &error)) << error;
  for (const auto& [file, bytes] : files) {
    ASSERT_TRUE(win::WriteWholeFileAtomic(BackupWorkFolderOf(name) + "/" + file, bytes, &error))
        << error;
  }
  ASSERT_TRUE(ReplaceBackupFolder(name, &error)) << error;
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class ReplaceTest : public BackupFolderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    BackupFolderTest::SetUp();
    backup_folders_testing::SetExchangeAvailable(GetParam());
  }
  void TearDown() override { backup_folders_testing::SetExchangeAvailable(true); }
};

TEST_P(ReplaceTest, ANewBackupTakesTheOldOnesPlaceAndLeavesNothingElse) {
  BackUp("NV01", {{"CALIB.DAT", "old"}, {"OLD_ONLY.DAT", "x"}});
  BackUp("NV02", {{"CALIB.DAT", "other phone"}});
  BackUp("NV01", {{"CALIB.DAT", "new"}});
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "new"}}));
  EXPECT_EQ(FilesOf(m_Root + "/NV02"), (Files{{"CALIB.DAT", "other phone"}}));
  EXPECT_EQ(EntriesOf(m_Root), (std::vector<std::string>{"NV01", "NV02"}));
}

TEST_P(ReplaceTest, ADiscardedBackupLeavesTheOldOne) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  std::string error;
  ASSERT_TRUE(PrepareBackupWorkFolder("NV01", &error)) << error;
  PutFile(BackupWorkFolderOf("NV01") + "/CALIB.DAT", "half");
  DiscardBackupWorkFolder("NV01");
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "old"}}));
  EXPECT_EQ(EntriesOf(m_Root), (std::vector<std::string>{"NV01"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, ReplaceTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "exchange" : "two_renames");
                         });

TEST_F(BackupFolderTest, MakesTheStateFolderOnAFreshAccount) {
  ASSERT_FALSE(fs::exists(m_Dir / "state"));
  BackUp("NV01", {{"CALIB.DAT", "data"}});
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "data"}}));
}

// ------------------------------------------------------ what a crash left

TEST_F(BackupFolderTest, APreviousBackupACrashLeftIsPutBack) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  fs::rename(m_Root + "/NV01", m_Root + "/NV01.previous");
  std::string error;
  EXPECT_EQ(CheckRestoreFolder("NV01", &error), RestoreFolderCheck::Ready) << error;
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "old"}}));
  EXPECT_FALSE(fs::exists(m_Root + "/NV01.previous"));
}

TEST_F(BackupFolderTest, APreviousBackupLeftBesideTheNewOneGoes) {
  BackUp("NV01", {{"CALIB.DAT", "new"}});
  fs::create_directory(m_Root + "/NV01.previous");
  PutFile(m_Root + "/NV01.previous/CALIB.DAT", "old");
  std::string error;
  ASSERT_TRUE(PrepareBackupWorkFolder("NV01", &error)) << error;
  EXPECT_FALSE(fs::exists(m_Root + "/NV01.previous"));
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "new"}}));
}

TEST_F(BackupFolderTest, AMissingFolderIsToldApartFromARefusedOne) {
  std::string error;
  EXPECT_EQ(CheckRestoreFolder("NV01", &error), RestoreFolderCheck::Missing);
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_EQ(CheckRestoreFolder("../x", &error), RestoreFolderCheck::Refused);
}

// ----------------------------------------------------------- links

struct LinkCase {
  const char* what;
  const char* entry;    // the entry of "backup" that is a link to a folder outside
  bool restoreRefused;  // a restore looks at it too
};

class PlantedLinkTest : public BackupFolderTest, public ::testing::WithParamInterface<LinkCase> {};

// Wherever a link stands in for one of a phone's folders, the backup is
// refused: nothing is written, emptied or removed where it points, and the
// link itself stays for a person to look at.
TEST_P(PlantedLinkTest, IsRefusedAndNeverFollowed) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  const std::string outside = Outside();
  const std::string link = m_Root + "/" + GetParam().entry;
  if (fs::exists(link)) fs::rename(link, m_Root + "/kept");
  fs::create_directory_symlink(outside, link);

  std::string error;
  EXPECT_FALSE(PrepareBackupWorkFolder("NV01", &error));
  EXPECT_NE(error.find("\"" + link + "\" is a link"), std::string::npos) << error;
  if (GetParam().restoreRefused) {
    EXPECT_EQ(CheckRestoreFolder("NV01", &error), RestoreFolderCheck::Refused);
    EXPECT_NE(error.find("\"" + link + "\" is a link"), std::string::npos) << error;
  }
  DiscardBackupWorkFolder("NV01");
  EXPECT_TRUE(OutsideIsWhole());
  EXPECT_TRUE(fs::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(Entries, PlantedLinkTest,
                         ::testing::Values(LinkCase{"phone_folder", "NV01", true},
                                           LinkCase{"work_folder", "NV01.partial", false},
                                           LinkCase{"previous_folder", "NV01.previous", true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                           return std::string(info.param.what);
                         });

TEST_F(BackupFolderTest, ABackupFolderThatIsALinkIsRefused) {
  const std::string outside = Outside();
  fs::create_directories(m_Dir / "state/kestrin");
  fs::create_directory_symlink(outside, m_Root);
  std::string error;
  EXPECT_FALSE(PrepareBackupWorkFolder("keep.txt.d", &error));
  EXPECT_NE(error.find("\"" + m_Root + "\" is a link"), std::string::npos) << error;
  EXPECT_EQ(CheckRestoreFolder("NV01", &error), RestoreFolderCheck::Refused);
  EXPECT_TRUE(OutsideIsWhole());
  EXPECT_EQ(backup_test::FilesOf(outside).size(), 1u);
  EXPECT_FALSE(fs::exists(outside + "/keep.txt.d.partial"));
}

TEST_F(BackupFolderTest, AFolderHoldingALinkIsNoRestoreFolder) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  const std::string outside = Outside();
  fs::create_symlink(outside + "/keep.txt", m_Root + "/NV01/RF.DAT");
  std::string error;
  EXPECT_EQ(CheckRestoreFolder("NV01", &error), RestoreFolderCheck::Refused);
  EXPECT_NE(error.find("\"" + m_Root + "/NV01/RF.DAT\" is a link"), std::string::npos) << error;
}

TEST_F(BackupFolderTest, RemovingAnOldBackupRemovesItsLinksNotWhatTheyPointAt) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  const std::string outside = Outside();
  fs::create_symlink(outside + "/keep.txt", m_Root + "/NV01/RF.DAT");
  fs::create_directory_symlink(outside, m_Root + "/NV01/sub");
  BackUp("NV01", {{"CALIB.DAT", "new"}});
  EXPECT_EQ(EntriesOf(m_Root + "/NV01"), std::vector<std::string>{"CALIB.DAT"});
  EXPECT_EQ(EntriesOf(m_Root), std::vector<std::string>{"NV01"});
  EXPECT_TRUE(OutsideIsWhole());
}

TEST_F(BackupFolderTest, OnlyAnEmptyFolderIsRemoved) {
  BackUp("NV01", {{"CALIB.DAT", "old"}});
  std::string error;
  EXPECT_FALSE(RemoveEmptyBackupFolder("NV01", &error));
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), (Files{{"CALIB.DAT", "old"}}));
  fs::remove(m_Root + "/NV01/CALIB.DAT");
  EXPECT_TRUE(RemoveEmptyBackupFolder("NV01", &error)) << error;
  EXPECT_FALSE(fs::exists(m_Root + "/NV01"));
}

}  // namespace
}  // namespace backup_test
