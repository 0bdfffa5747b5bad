#include "platform/vcl/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/atomic_file_writer.h"
#include "test_folder.h"

namespace fs = std::filesystem;
using vcl::AnsiString;
using vcl::TIniFile;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kestrin_test::FreshTestFolder();
    path_ = (dir_ / "KESTRIN.INI").string();
  }
  void TearDown() override { win::SetAtomicWriteFaultHook(nullptr); }

  void WriteRaw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int FilesInFolder() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir_)) {
      (void)e;
      ++n;
    }
    return n;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(IniFileTest, WritesGoThroughToTheFileAtOnce) {
  TIniFile writer(path_.c_str());
  TIniFile reader(path_.c_str());
  EXPECT_EQ(reader.ReadString("FORM", "com", "none"), "none");
  writer.WriteInteger("FORM", "com", 12);
  writer.WriteBool("FORM", "pull_down_gpio17", false);
  writer.WriteString("ROM", "version", "VELKA 云手机 1.2");
  // Another reader of the same file sees every write without a flush.
  EXPECT_EQ(reader.ReadInteger("FORM", "com", 1), 12);
  EXPECT_FALSE(reader.ReadBool("FORM", "pull_down_gpio17", true));
  EXPECT_EQ(reader.ReadString("ROM", "version", ""), "VELKA 云手机 1.2");
  EXPECT_EQ(ReadRaw(), "[FORM]\ncom=12\npull_down_gpio17=0\n\n[ROM]\nversion=VELKA 云手机 1.2\n");
}

TEST_F(IniFileTest, KeepsWhatItDoesNotOwnAndWritesNoByteOrderMark) {
  WriteRaw(
      "\xEF\xBB\xBF; kept comment\n[ROM]\nversion=4.0.1\n\n[FORM]\ncom=3\nflashitemindex=2\n\n"
      "[Vendor]\nx=1\n");
  TIniFile ini(path_.c_str());
  ini.WriteInteger("form", "COM", 5);  // names ignore case
  ini.WriteString("DL_HISTORY_0", "scatter_file", "C:\\rom\\a.cfg");
  ini.DeleteKey("FORM", "missing");
  std::string text = ReadRaw();
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(text.find("; kept comment\n\n[ROM]\nversion=4.0.1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[FORM]\ncom=5\nflashitemindex=2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Vendor]\nx=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[DL_HISTORY_0]\nscatter_file=C:\\rom\\a.cfg\n"), std::string::npos) << text;
}

TEST_F(IniFileTest, ReadsValuesAsTheSettingsFileStoresThem) {
  WriteRaw(
      "[FORM]\nbaudrate=921600\nhex=0x00E00000\nbad=12abc\nempty=\nflag=2\nzero=0\n"
      "[DL_HISTORY_0]\nscatter_file=a\nfile_count=1\nfile0=b\n");
  TIniFile ini(path_.c_str());
  EXPECT_EQ(ini.ReadInteger("FORM", "baudrate", 0), 921600);
  EXPECT_EQ(ini.ReadInteger("FORM", "hex", 0), 0xE00000);
  EXPECT_EQ(ini.ReadInteger("FORM", "bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("FORM", "empty", 7), 7);
  EXPECT_EQ(ini.ReadString("FORM", "empty", "default"), "");
  EXPECT_TRUE(ini.ReadBool("FORM", "flag", false));
  EXPECT_FALSE(ini.ReadBool("FORM", "zero", true));
  EXPECT_TRUE(ini.ReadBool("FORM", "absent", true));
  EXPECT_TRUE(ini.SectionExists("dl_history_0"));
  EXPECT_FALSE(ini.SectionExists("DL_HISTORY_1"));
  EXPECT_TRUE(ini.ValueExists("FORM", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("FORM", "absent"));
  vcl::TStringList keys, sections, lines;
  ini.ReadSection("DL_HISTORY_0", &keys);
  EXPECT_EQ(keys.Text(), "scatter_file\nfile_count\nfile0\n");
  ini.ReadSections(&sections);
  EXPECT_EQ(sections.Text(), "FORM\nDL_HISTORY_0\n");
  ini.ReadSectionValues("DL_HISTORY_0", &lines);
  EXPECT_EQ(lines.Strings(1), "file_count=1");
  ini.EraseSection("DL_HISTORY_0");
  EXPECT_FALSE(TIniFile(path_.c_str()).SectionExists("DL_HISTORY_0"));
  EXPECT_EQ(TIniFile(path_.c_str()).ReadInteger("FORM", "baudrate", 0), 921600);
}

TEST_F(IniFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  WriteRaw("[FORM]\ncom=3\n");
  TIniFile ini(path_.c_str());
  for (win::AtomicWriteStage stage :
       {win::AtomicWriteStage::kCreateTemp, win::AtomicWriteStage::kWrite,
        win::AtomicWriteStage::kSync, win::AtomicWriteStage::kRename}) {
    win::SetAtomicWriteFaultHook(
        [stage](win::AtomicWriteStage s) { return s == stage ? ENOSPC : 0; });
    try {
      ini.WriteInteger("FORM", "com", 9);
      ADD_FAILURE() << "the save did not fail at stage " << static_cast<int>(stage);
    } catch (const vcl::EIniFileException& e) {
      EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadRaw(), "[FORM]\ncom=3\n");
    EXPECT_EQ(FilesInFolder(), 1);
    // What is read is what the file holds, not the failed change.
    EXPECT_EQ(ini.ReadInteger("FORM", "com", 0), 3);
  }
  win::SetAtomicWriteFaultHook(nullptr);
  ini.WriteInteger("FORM", "com", 9);
  EXPECT_EQ(ReadRaw(), "[FORM]\ncom=9\n");
}

TEST_F(IniFileTest, ACrashAtAnyPointLeavesTheOldFileOrTheNewOne) {
  WriteRaw("[FORM]\ncom=3\n[Other]\nkeep=1\n");
  for (win::AtomicWriteStage stage : {win::AtomicWriteStage::kWrite, win::AtomicWriteStage::kSync,
                                      win::AtomicWriteStage::kRename}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child dies in the middle of the save, as a killed program does.
      win::SetAtomicWriteFaultHook([stage](win::AtomicWriteStage s) {
        if (s == stage) _exit(3);
        return 0;
      });
      TIniFile ini(path_.c_str());
      ini.WriteInteger("FORM", "com", 9);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadRaw(), "[FORM]\ncom=3\n[Other]\nkeep=1\n") << "stage " << static_cast<int>(stage);
    EXPECT_EQ(TIniFile(path_.c_str()).ReadInteger("FORM", "com", 0), 3);
  }
  // A save that runs to its end replaces the file whole.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TIniFile(path_.c_str()).WriteInteger("FORM", "com", 9);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadRaw(), "[FORM]\ncom=9\n\n[Other]\nkeep=1\n");
}

TEST_F(IniFileTest, UnusableFilesReadAsEmptyAndRefuseWrites) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p); }},
      {"binary",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << std::string("[A]\nk=1\n\0\x01\x02", 11);
       }},
  };
  for (const Case& c : cases) {
    std::string path = (dir_ / c.name).string();
    c.make(path);
    TIniFile ini(path.c_str());
    EXPECT_EQ(ini.ReadString("A", "k", "default"), "default") << c.name;
    EXPECT_FALSE(ini.LoadError().IsEmpty()) << c.name;
    EXPECT_THROW(ini.WriteString("A", "k", "2"), vcl::EIniFileException) << c.name;
  }
  // The binary file is left as it was.
  std::ifstream in((dir_ / "binary").string(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str().size(), 11u);
}

TEST_F(IniFileTest, GarbledTextKeepsWhatCanBeRead) {
  WriteRaw("garbage line without equals\n[FORM\ncom=4\n[FORM]\n=novalue\ncom=5\n\x80\xFF=bytes\n");
  TIniFile ini(path_.c_str());
  EXPECT_TRUE(ini.LoadError().IsEmpty());
  EXPECT_EQ(ini.ReadInteger("FORM", "com", 0), 5);
  ini.WriteInteger("FORM", "baudrate", 115200);
  TIniFile again(path_.c_str());
  EXPECT_EQ(again.ReadInteger("FORM", "com", 0), 5);
  EXPECT_EQ(again.ReadInteger("FORM", "baudrate", 0), 115200);
}

TEST_F(IniFileTest, AMissingFileIsCreatedByTheFirstWriteInItsFolder) {
  std::string path = (dir_ / "new.ini").string();
  TIniFile ini(path.c_str());
  EXPECT_TRUE(ini.LoadError().IsEmpty());
  EXPECT_FALSE(fs::exists(path));
  ini.WriteString("ROM", "version", "");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(TIniFile(path.c_str()).ValueExists("ROM", "version"));
  std::string missing_folder = (dir_ / "no" / "such" / "x.ini").string();
  EXPECT_THROW(TIniFile(missing_folder.c_str()).WriteInteger("A", "b", 1), vcl::EIniFileException);
}

TEST_F(IniFileTest, ASaveThroughAChainOfLinksLandsInTheLastFile) {
  // KESTRIN.INI -> middle.ini -> real.ini: both links stay links.
  WriteRaw("");
  fs::rename(path_, dir_ / "real.ini");
  fs::create_symlink("real.ini", dir_ / "middle.ini");
  fs::create_symlink("middle.ini", path_);
  TIniFile ini(path_.c_str());
  ini.WriteInteger("FORM", "com", 7);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(fs::is_symlink(dir_ / "middle.ini"));
  std::ifstream in(dir_ / "real.ini", std::ios::binary);
  std::stringstream real;
  real << in.rdbuf();
  EXPECT_EQ(real.str(), "[FORM]\ncom=7\n");
  EXPECT_EQ(TIniFile(path_.c_str()).ReadInteger("FORM", "com", 1), 7);
}

TEST_F(IniFileTest, WritingTheValueTheFileHoldsLeavesTheFileAlone) {
  TIniFile ini(path_.c_str());
  ini.WriteInteger("FORM", "com", 3);
  auto before = fs::last_write_time(path_);
  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  ino_t inode = st.st_ino;
  ini.WriteInteger("form", "COM", 3);
  ini.WriteString("FORM", "com", "3");
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(fs::last_write_time(path_), before);
  // A change made by another writer meanwhile is seen, not overwritten.
  TIniFile(path_.c_str()).WriteInteger("FORM", "com", 4);
  ini.WriteInteger("FORM", "com", 3);
  EXPECT_EQ(TIniFile(path_.c_str()).ReadInteger("FORM", "com", 0), 3);
  EXPECT_EQ(ReadRaw(), "[FORM]\ncom=3\n");
}

}  // namespace
