#include "platform/win/files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_contents.h"
#include "temp_folder.h"

namespace win {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  TempFolder dir_;
};

TEST_F(FilesTest, AttributesOfFilesAndFolders) {
  PutFile(dir_ / "f.bin", std::string("ab\0cd", 5));
  ASSERT_EQ(mkdir((dir_ / "sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink((dir_ / "f.bin").c_str(), (dir_ / "link").c_str()), 0);

  struct Case {
    std::string path;
    bool exists, is_dir, is_file;
    uint64_t size;
  } cases[] = {{dir_ / "f.bin", true, false, true, 5},
               {dir_ / "link", true, false, true, 5},
               {dir_ / "sub", true, true, false, 0},
               {dir_ / "missing", false, false, false, 0},
               {"", false, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FileAttributes a = GetFileAttributes(c.path);
    EXPECT_EQ(a.exists, c.exists);
    EXPECT_EQ(a.is_directory, c.is_dir);
    EXPECT_EQ(a.size, c.size);
    EXPECT_EQ(FileExists(c.path), c.is_file);
    EXPECT_EQ(DirectoryExists(c.path), c.is_dir);
  }
}

TEST_F(FilesTest, SizesBeyondFourGigabytes) {
  std::string path = dir_ / "big";
  int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  const uint64_t size = (5ull << 30) + 3;  // sparse: takes no space
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  close(fd);
  EXPECT_EQ(GetFileAttributes(path).size, size);
}

TEST_F(FilesTest, ReadsWholeFilesWithClearErrors) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i % 251));
  PutFile(dir_ / "data", bytes);
  std::string got = "old";
  std::string error;
  ASSERT_TRUE(ReadRegularFile(dir_ / "data", 1 << 20, &got, &error)) << error;
  EXPECT_EQ(got, bytes);
  PutFile(dir_ / "empty", "");
  ASSERT_TRUE(ReadRegularFile(dir_ / "empty", 1 << 20, &got));
  EXPECT_EQ(got, "");

  struct Case {
    std::string path, error_part;
  } cases[] = {{dir_ / "missing", "No such file"}, {dir_.path(), "folder"}};
  for (const auto& c : cases) {
    got = "kept";
    EXPECT_FALSE(ReadRegularFile(c.path, 1 << 20, &got, &error));
    EXPECT_EQ(got, "kept");  // untouched on failure
    EXPECT_NE(error.find("\"" + c.path + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
}

TEST_F(FilesTest, ReadsOnlyRegularFilesWithinTheirLimit) {
  PutFile(dir_ / "small", "12345");
  PutFile(dir_ / "limit", std::string(100, 'x'));
  PutFile(dir_ / "over", std::string(101, 'x'));
  ASSERT_EQ(symlink((dir_ / "small").c_str(), (dir_ / "link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir_ / "sub").c_str(), 0755), 0);

  struct Case {
    std::string path;
    std::string reason;  // empty: read
    PathKind kind;
    ReadFailure failure;
  } cases[] = {
      {dir_ / "small", "", PathKind::RegularFile, ReadFailure::kNone},
      {dir_ / "limit", "", PathKind::RegularFile, ReadFailure::kNone},
      {dir_ / "link", "", PathKind::RegularFile, ReadFailure::kNone},
      {dir_ / "over", "is larger than 100 bytes", PathKind::RegularFile, ReadFailure::kTooLarge},
      {dir_ / "sub", "is a folder, not a file", PathKind::Folder, ReadFailure::kFolder},
      // Never opened for reading: a pipe would wait for a writer.
      {dir_ / "fifo", "is not a regular file", PathKind::Other, ReadFailure::kNotRegular},
      {"/dev/zero", "is not a regular file", PathKind::Other, ReadFailure::kNotRegular},
      {dir_ / "missing", "does not exist", PathKind::Missing, ReadFailure::kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(KindOfPath(c.path), c.kind);
    std::string reason = "unset";
    EXPECT_EQ(IsRegularFileWithin(c.path, 100, &reason), c.reason.empty());
    EXPECT_EQ(reason, c.reason);
    std::string data = "kept";
    std::string error;
    EXPECT_EQ(ReadRegularFile(c.path, 100, &data, &error), c.reason.empty()) << error;
    if (c.reason.empty()) {
      EXPECT_EQ(data, FileBytes(c.path));
    } else {
      EXPECT_EQ(data, "kept");
      EXPECT_NE(error.find("\"" + c.path + "\""), std::string::npos) << error;
    }
    // The same read into bytes, and with the reason as a kind.
    std::vector<uint8_t> bytes{7};
    EXPECT_EQ(ReadRegularFile(c.path, 100, &bytes), c.reason.empty());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.reason.empty() ? data : "\x07");
    FileReadError why;
    EXPECT_EQ(ReadRegularFile(c.path, 100, &data, &why), c.reason.empty());
    EXPECT_EQ(why.kind, c.failure);
    EXPECT_EQ(why.text, error);
  }
}

TEST(SizeLimitText, NamesTheUnit) {
  EXPECT_EQ(SizeLimitText(4u << 20), "4 MiB");
  EXPECT_EQ(SizeLimitText(64u << 10), "64 KiB");
  EXPECT_EQ(SizeLimitText(1500), "1500 bytes");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndKeepsTheMode) {
  std::string path = dir_ / "settings.INI";
  ASSERT_TRUE(WriteWholeFileAtomic(path, std::string("first")));
  EXPECT_EQ(FileBytes(path), "first");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteWholeFileAtomic(path, std::string("second, longer")));
  EXPECT_EQ(FileBytes(path), "second, longer");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(dir_.path(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "settings.INI");
}

TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
  std::string error;
  EXPECT_FALSE(WriteWholeFileAtomic(dir_ / "no/such/folder/x", std::string("x"), &error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
  // A folder in the way of the rename: the write fails and nothing is lost.
  ASSERT_EQ(mkdir((dir_ / "taken").c_str(), 0755), 0);
  PutFile(dir_ / "taken/inside", "keep");
  EXPECT_FALSE(WriteWholeFileAtomic(dir_ / "taken", std::string("x"), &error));
  EXPECT_EQ(FileBytes(dir_ / "taken/inside"), "keep");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(dir_.path(), &entries));
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(FilesTest, CreatesFolders) {
  bool existed = true;
  EXPECT_TRUE(CreateFolder(dir_ / "backup", &existed));
  EXPECT_FALSE(existed);
  EXPECT_TRUE(CreateFolder(dir_ / "backup", &existed));
  EXPECT_TRUE(existed);
  std::string error;
  EXPECT_FALSE(CreateFolder(dir_ / "a/b", &existed, &error));  // one level only
  EXPECT_NE(error.find("a/b"), std::string::npos);
  PutFile(dir_ / "file", "x");
  EXPECT_FALSE(CreateFolder(dir_ / "file", &existed));
  EXPECT_TRUE(CreateFolders(dir_ / "a/b/c"));
  EXPECT_TRUE(DirectoryExists(dir_ / "a/b/c"));
  EXPECT_TRUE(CreateFolders(dir_ / "a/b/c/"));
  EXPECT_FALSE(CreateFolders(dir_ / "file/sub"));
}

TEST_F(FilesTest, ListsAndFindsFiles) {
  for (const char* name : {"b.bin", "a.bin", "A.BIN", "M-core", "notes.txt", "x.bin.bak"}) {
    PutFile(dir_ / name, name);
  }
  ASSERT_EQ(mkdir((dir_ / "dir.bin").c_str(), 0755), 0);
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(dir_.path(), &entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.is_directory ? "/" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"A.BIN", "M-core", "a.bin", "b.bin", "dir.bin/",
                                             "notes.txt", "x.bin.bak"}));
  EXPECT_EQ(FindFiles(dir_.path(), "*.bin"), (std::vector<std::string>{"a.bin", "b.bin"}));
  EXPECT_TRUE(FindFiles(dir_ / "missing", "*").empty());
  std::string error;
  EXPECT_FALSE(ListFolder(dir_ / "missing", &entries, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(Wildcard, Matches) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.bin", "a.bin", true},
               {"*.bin", "a.BIN", false},
               {"*.bin", ".bin", true},
               {"*.bin", "a.bin.x", false},
               {"*", "", true},
               {"?", "", false},
               {"a?c", "abc", true},
               {"a?c", "ac", false},
               {"*a*b*", "xxaybz", true},
               {"*a*b", "xxaybz", false},
               {"M-core", "M-core", true},
               {"", "x", false},
               {"**x", "x", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(FilesTest, CopiesAndRenames) {
  PutFile(dir_ / "src", "payload");
  PutFile(dir_ / "dst", "old");
  EXPECT_FALSE(CopyFile(dir_ / "src", dir_ / "dst", true));
  EXPECT_EQ(FileBytes(dir_ / "dst"), "old");
  ASSERT_EQ(chmod((dir_ / "src").c_str(), 0600), 0);
  EXPECT_TRUE(CopyFile(dir_ / "src", dir_ / "dst", false));
  EXPECT_EQ(FileBytes(dir_ / "dst"), "payload");
  struct stat st;
  ASSERT_EQ(stat((dir_ / "dst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the copy keeps the source's permissions
  EXPECT_FALSE(CopyFile(dir_ / "missing", dir_ / "dst2", false));
  EXPECT_FALSE(FileExists(dir_ / "dst2"));

  EXPECT_TRUE(RenamePath(dir_ / "src", dir_ / "moved"));
  EXPECT_EQ(FileBytes(dir_ / "moved"), "payload");
}

TEST_F(FilesTest, ASaveFollowsAChainOfLinksToTheLastFile) {
  TempFolder other;
  PutFile(other / "c", "old");
  // a -> b (relative, beside it) -> c (absolute, in another folder)
  ASSERT_EQ(symlink((other / "c").c_str(), (dir_ / "b").c_str()), 0);
  ASSERT_EQ(symlink("b", (dir_ / "a").c_str()), 0);
  const std::string target = SaveTargetOf(dir_ / "a");
  EXPECT_EQ(target, other / "c");
  ASSERT_TRUE(WriteWholeFileAtomic(target, std::string("new")));
  EXPECT_EQ(FileBytes(other / "c"), "new");
  struct stat st;
  ASSERT_EQ(lstat((dir_ / "a").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat((dir_ / "b").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(FileBytes(dir_ / "a"), "new");

  PutFile(dir_ / "plain", "x");
  EXPECT_EQ(SaveTargetOf(dir_ / "plain"), dir_ / "plain");
  EXPECT_EQ(SaveTargetOf(dir_ / "missing"), dir_ / "missing");
  ASSERT_EQ(symlink("nowhere", (dir_ / "dangling").c_str()), 0);
  EXPECT_EQ(SaveTargetOf(dir_ / "dangling"), dir_ / "nowhere");

  ASSERT_EQ(symlink("loop2", (dir_ / "loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", (dir_ / "loop2").c_str()), 0);
  std::string error;
  EXPECT_EQ(SaveTargetOf(dir_ / "loop1", &error), "");
  EXPECT_NE(error.find("loop1"), std::string::npos) << error;
}

}  // namespace
}  // namespace win
