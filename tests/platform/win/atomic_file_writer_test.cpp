#include "platform/win/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_contents.h"
#include "platform/win/files.h"
#include "temp_folder.h"

namespace win {
namespace {

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  void TearDown() override { SetAtomicWriteFaultHook(nullptr); }

  // Every name in the folder, temporary files included.
  std::vector<std::string> Names() const {
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(ListFolder(dir_.path(), &entries));
    std::vector<std::string> names;
    for (const FolderEntry& e : entries) names.push_back(e.name);
    return names;
  }

  // Runs `save` in a child process that dies (as a killed program does)
  // when the write reaches `stage`; returns once the child is gone.
  void DieWhileSaving(AtomicWriteStage stage, const std::string& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetAtomicWriteFaultHook([stage](AtomicWriteStage s) {
        if (s == stage) _exit(3);
        return 0;
      });
      WriteWholeFileAtomic(path, std::string("never whole"));
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
  }

  TempFolder dir_;
};

TEST_F(AtomicFileWriterTest, StreamsIntoTheFileOnlyAtCommit) {
  const std::string path = dir_ / "readback.bin";
  PutFile(path, "old contents");
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(path));
  for (int chunk = 0; chunk < 3; ++chunk) {
    ASSERT_TRUE(writer.Write(std::string(70000, static_cast<char>('a' + chunk)).data(), 70000));
    EXPECT_EQ(FileBytes(path), "old contents");  // a reader still sees the old file whole
  }
  ASSERT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(FileBytes(path),
            std::string(70000, 'a') + std::string(70000, 'b') + std::string(70000, 'c'));
  EXPECT_EQ(Names(), std::vector<std::string>{"readback.bin"});
}

TEST_F(AtomicFileWriterTest, AFileOfManyMegabytesArrivesWholeAndInOrder) {
  // Pieces that straddle the points where the disk's writeback is started.
  const std::string path = dir_ / "big.bin";
  PutFile(path, "old contents");
  std::string expected;
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(path));
  for (int piece = 0; expected.size() < 3 * 1024 * 1024 + 5; ++piece) {
    const std::string bytes(300001, static_cast<char>('a' + piece % 26));
    ASSERT_TRUE(writer.Write(bytes.data(), bytes.size()));
    expected += bytes;
  }
  EXPECT_EQ(FileBytes(path), "old contents");
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(FileBytes(path), expected);
  // The same writer again, for a file that a failure abandons.
  ASSERT_TRUE(writer.Open(path));
  ASSERT_TRUE(writer.Write(expected.data(), expected.size() / 2));
  writer.Abandon();
  EXPECT_EQ(FileBytes(path), expected);
  EXPECT_EQ(Names(), std::vector<std::string>{"big.bin"});
}

TEST_F(AtomicFileWriterTest, AFileOfManyMegabytesReplacesAnotherWhole) {
  // The replaced file is big enough to be freed after Commit returns.
  const std::string path = dir_ / "readback.bin";
  const std::string old_bytes(3 * 1024 * 1024, 'o');
  ASSERT_TRUE(WriteWholeFileAtomic(path, old_bytes));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::ifstream reader(path, std::ios::binary);  // one who reads the old file meanwhile
  const std::string new_bytes(3 * 1024 * 1024 + 7, 'n');
  ASSERT_TRUE(WriteWholeFileAtomic(path, new_bytes));
  EXPECT_EQ(FileBytes(path), new_bytes);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old_bytes);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"readback.bin"});
  // And once more over it.
  ASSERT_TRUE(WriteWholeFileAtomic(path, old_bytes));
  EXPECT_EQ(FileBytes(path), old_bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"readback.bin"});
}

TEST_F(AtomicFileWriterTest, AWriteThatEndsWithoutCommitLeavesTheOldFileAndNoTemporary) {
  const std::string path = dir_ / "a.bin";
  PutFile(path, "old");
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write("new", 3));
  }
  AtomicFileWriter abandoned;
  ASSERT_TRUE(abandoned.Open(path));
  ASSERT_TRUE(abandoned.Write("newer", 5));
  abandoned.Abandon();
  EXPECT_FALSE(abandoned.Commit());
  EXPECT_EQ(FileBytes(path), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, WritersOfOneFileAtOnceEachHaveTheirOwnTemporary) {
  const std::string path = dir_ / "settings.INI";
  AtomicFileWriter first, second;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(second.Open(path));
  ASSERT_TRUE(first.Write("first", 5));
  ASSERT_TRUE(second.Write("second", 6));
  EXPECT_EQ(Names().size(), 2u);
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(FileBytes(path), "second");
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(FileBytes(path), "first");
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.INI"});
}

TEST_F(AtomicFileWriterTest, AFailureAtAnyStageLeavesTheOldFileAndNoTemporary) {
  const std::string path = dir_ / "state.ini";
  for (AtomicWriteStage stage : {AtomicWriteStage::kCreateTemp, AtomicWriteStage::kWrite,
                                 AtomicWriteStage::kSync, AtomicWriteStage::kRename}) {
    SCOPED_TRACE(static_cast<int>(stage));
    PutFile(path, "old");
    SetAtomicWriteFaultHook([stage](AtomicWriteStage s) { return s == stage ? ENOSPC : 0; });
    std::string error;
    EXPECT_FALSE(WriteWholeFileAtomic(path, std::string("new"), &error));
    EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"state.ini"});
  }
}

TEST_F(AtomicFileWriterTest, ATemporaryAKilledWriterLeftIsRemovedByTheNextWrite) {
  const std::string path = dir_ / "BACKUP.LST";
  PutFile(path, "old");
  for (AtomicWriteStage stage :
       {AtomicWriteStage::kWrite, AtomicWriteStage::kSync, AtomicWriteStage::kRename}) {
    DieWhileSaving(stage, path);
    EXPECT_EQ(FileBytes(path), "old");
    // The file and the temporary of the writer just killed: each writer
    // removed the one its killed predecessor left.
    EXPECT_EQ(Names().size(), 2u);
  }
  ASSERT_TRUE(WriteWholeFileAtomic(path, std::string("new")));
  EXPECT_EQ(FileBytes(path), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"BACKUP.LST"});
}

TEST_F(AtomicFileWriterTest, TheTemporaryOfALiveWriterInAnotherProcessIsKept) {
  const std::string path = dir_ / "flash.bin";
  int opened[2], go[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFileWriter writer;
    const bool ok = writer.Open(path) && writer.Write("child", 5);
    char byte = ok ? 1 : 0;
    if (write(opened[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(2);
    _exit(ok && writer.Commit() ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(opened[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  // The parent writes the same file while the child's write is open.
  ASSERT_TRUE(WriteWholeFileAtomic(path, std::string("parent")));
  EXPECT_EQ(Names().size(), 2u);
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes(path), "child");
  EXPECT_EQ(Names(), std::vector<std::string>{"flash.bin"});
  for (int fd : {opened[0], opened[1], go[0], go[1]}) close(fd);
}

TEST_F(AtomicFileWriterTest, ALinkIsReplacedNotFollowed) {
  TempFolder outside;
  PutFile(outside / "kept", "outside");
  const std::string link = dir_ / "out.bin";
  ASSERT_EQ(symlink((outside / "kept").c_str(), link.c_str()), 0);
  ASSERT_TRUE(WriteWholeFileAtomic(link, std::string("inside")));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(FileBytes(link), "inside");
  EXPECT_EQ(FileBytes(outside / "kept"), "outside");
}

TEST_F(AtomicFileWriterTest, ADeviceIsWrittenInPlaceAndAFolderIsRefused) {
  ASSERT_TRUE(WriteWholeFileAtomic("/dev/null", std::string("gone")));
  struct stat st;
  ASSERT_EQ(lstat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // A device that takes nothing: the failure is told, not taken for success.
  std::string error;
  EXPECT_FALSE(WriteWholeFileAtomic("/dev/full", std::string("full"), &error));
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
  ASSERT_EQ(lstat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  ASSERT_EQ(mkdir((dir_ / "folder").c_str(), 0755), 0);
  EXPECT_FALSE(WriteWholeFileAtomic(dir_ / "folder", std::string("x"), &error));
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(WriteWholeFileAtomic(dir_ / "fifo", std::string("x"), &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace win
