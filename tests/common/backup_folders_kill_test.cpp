// A backup killed (SIGKILL) at each of its steps that change the file
// system, one run per step: afterwards the folder a restore looks at holds
// a whole backup, the old one or the new one, and the next backup of the
// phone succeeds and leaves nothing behind.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "backup_folder_fixture.h"
#include "common/backup_folders.h"
#include "platform/win/files.h"

namespace backup_test {
namespace {

const Files kOld = {{"BACKUP.LST", "old list"}, {"CALIB.DAT", "old calibration"}};
const Files kNew = {
    {"BACKUP.LST", "new list"}, {"CALIB.DAT", "new calibration"}, {"RF.DAT", "new rf"}};

// The step at which the child kills itself; counted down by the hook.
int g_StepsLeft = 0;

void KillAtStep(const char*) {
  if (--g_StepsLeft == 0) kill(getpid(), SIGKILL);
}

// The whole backup in the calling process: false at the first failure.
// With `killable`, the writes of the files (as the library makes them, one
// after the other, each whole) are steps too.
bool BackUp(const std::string& name, const Files& files, bool killable = false) {
  std::string error;
  if (!PrepareBackupWorkFolder(name, &error)) return false;
  for (const auto& [file, bytes] : files) {
    if (killable) KillAtStep("write file");
    if (!win::WriteWholeFileAtomic(BackupWorkFolderOf(name) + "/" + file, bytes)) return false;
  }
  return ReplaceBackupFolder(name, &error);
}

struct KillCase {
  const char* what;
  bool exchange;  // the file system can exchange two folders
  bool withOld;   // the phone has a backup already
};

class KillTest : public BackupFolderTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  void TearDown() override { backup_folders_testing::SetExchangeAvailable(true); }

  // Runs the backup of kNew in a child killed at step `step`; true when the
  // child was killed, false when it ran to its end (with success).
  bool KilledAt(int step) {
    const pid_t child = fork();
    if (child == 0) {
      backup_folders_testing::SetExchangeAvailable(GetParam().exchange);
      g_StepsLeft = step;
      backup_folders_testing::SetStepHook(KillAtStep);
      _exit(BackUp("NV01", kNew, true) ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the backup failed";
    return false;
  }
};

TEST_P(KillTest, LeavesAWholeBackupWhereTheRestoreLooks) {
  backup_folders_testing::SetExchangeAvailable(GetParam().exchange);
  int step = 1;
  for (;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    fs::remove_all(m_Root);
    if (GetParam().withOld) {
      ASSERT_TRUE(BackUp("NV01", kOld));
    }
    if (!KilledAt(step)) break;

    // What the restore does first: put back what the crash left aside,
    // then look at the phone's folder.
    std::string error;
    const RestoreFolderCheck check = CheckRestoreFolder("NV01", &error);
    const Files found = FilesOf(m_Root + "/NV01");
    if (GetParam().withOld) {
      ASSERT_EQ(check, RestoreFolderCheck::Ready) << error;
      EXPECT_TRUE(found == kOld || found == kNew) << found.size() << " files";
    } else if (check == RestoreFolderCheck::Ready) {
      EXPECT_EQ(found, kNew);
    } else {
      EXPECT_EQ(check, RestoreFolderCheck::Missing) << error;
    }

    // The next backup goes through and leaves only the phone's folder.
    ASSERT_TRUE(BackUp("NV01", kNew));
    EXPECT_EQ(FilesOf(m_Root + "/NV01"), kNew);
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(m_Root)) {
      entries.push_back(entry.path().filename());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"NV01"});
  }
  // Every step was reached once: the work folder, its three files, the
  // swap, and with an old backup its removal (two files and a folder).
  EXPECT_GE(step, GetParam().withOld ? 9 : 6);
  EXPECT_EQ(FilesOf(m_Root + "/NV01"), kNew);
}

INSTANTIATE_TEST_SUITE_P(Roads, KillTest,
                         ::testing::Values(KillCase{"exchange_replacing", true, true},
                                           KillCase{"exchange_first", true, false},
                                           KillCase{"two_renames_replacing", false, true},
                                           KillCase{"two_renames_first", false, false}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace backup_test
