// The worker's run: window lock and busy flag around it, the stop flag, the
// dispatch's own failures, the final report and the retry rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/retry.h"
#include "engine/tboot.h"
#include "engine_test_support.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/vcl_test_support.h"

namespace {

class WorkerTest : public vcl_test::QtTest {
 protected:
  void SetUp() override { engine_test::ResetToolState(); }
  void TearDown() override {
    EXPECT_EQ(window.off_main_calls, 0) << "a bridge reached the window off the main thread";
    engine_test::ResetToolState();
  }

  // Starts a worker as the launch does and serves its calls until it ended.
  void RunWorker() {
    auto* worker = new tboot_1(true);
    worker->SetFreeOnTerminate(true);
    worker->Resume();
    vcl::WaitForRunningThreads();
  }

  engine_test::RecordingWindow window;
};

TEST_F(WorkerTest, TheWindowIsLockedAndBusyForTheRunAndFreedAfterIt) {
  g_Operation = OP_PARAMETER;  // no parameter set up: fails with its own text
  g_StopFlag.store(0);
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Please Setup any parameter first!"));
  RunWorker();
  EXPECT_TRUE(window.form_ok_hidden);
  EXPECT_EQ(window.busy_at_lock, 0) << "the lock comes before the busy flag";
  EXPECT_EQ(window.busy_while_shown, 1);
  EXPECT_EQ(window.busy_at_unlock, 0);
  EXPECT_EQ(window.unlocks, 1);
  EXPECT_FALSE(window.locked);
  EXPECT_EQ(g_Busy.load(), 0);
  EXPECT_EQ(g_UiLocked.load(), 0);
  EXPECT_FALSE(window.download_timer);
  EXPECT_GE(window.resets, 1);
}

TEST_F(WorkerTest, AWorkerIsAliveFromItsCreationUntilItFreedItself) {
  EXPECT_FALSE(tboot_1::AnyAlive());
  g_Operation = 5;
  auto* worker = new tboot_1(true);
  worker->SetFreeOnTerminate(true);
  EXPECT_TRUE(tboot_1::AnyAlive()) << "a created worker blocks a second launch";
  vcl_test::Script quiet;
  worker->Resume();
  vcl::WaitForRunningThreads();
  EXPECT_FALSE(tboot_1::AnyAlive());
}

TEST_F(WorkerTest, AStopPressedWhileIdleDoesNotCancelTheNextRun) {
  g_Operation = OP_PARAMETER;
  g_StopFlag.store(STOP_REQUEST_VALUE);  // pressed with no operation running
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Please Setup any parameter first!"));
  RunWorker();
  EXPECT_EQ(window.busy_while_shown, 1) << "the run went ahead";
  EXPECT_EQ(g_StopFlag.load(), 0);
}

TEST_F(WorkerTest, AStopBeforeTheRunStartsEndsItAtOnceAndIsCleared) {
  g_Operation = OP_PARAMETER;
  vcl_test::Script script;  // nothing may be shown
  auto* worker = new tboot_1(true);
  worker->SetFreeOnTerminate(true);
  g_StopFlag.store(STOP_REQUEST_VALUE);
  worker->Resume();
  vcl::WaitForRunningThreads();
  EXPECT_EQ(window.unlocks, 1);
  EXPECT_EQ(window.busy_while_shown, -1) << "no stage was shown";
  EXPECT_EQ(g_Busy.load(), 0);
  EXPECT_EQ(g_StopFlag.load(), 0) << "the unlock clears the stop";
}

TEST_F(WorkerTest, TotalFormatIsAskedFirstAndNoStopsIt) {
  g_Operation = OP_FORMAT;
  g_FormatOption = 6;
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDNO, "Total Format operation will erase"));
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Stop total formatting!"));
  RunWorker();
  EXPECT_EQ(script.Asked().size(), 2u);
  EXPECT_EQ(script.Asked()[1].text, "Stop total formatting!") << "no error report follows";
}

TEST_F(WorkerTest, RoutinesOfLaterBuildsFailWithTheirOwnText) {
  const struct {
    int operation;
    int backup_restore;
    const char* text;
  } cases[] = {
      // Without a phone the memory test fails in its connect.
      {OP_MEMORY_TEST, 0, " KESTRIN ERROR : "},
      // Without a phone the backup fails in the Zelto library.
      {OP_DOWNLOAD, 1, "ZELTO ERROR: "},
      // A failed restore-only road says which option to use next.
      {OP_DOWNLOAD, 3, "Already Backuped! Please try again."},
      {OP_FORMAT, 3, "Already Backuped! Please try again."},
  };
  for (const auto& c : cases) {
    g_Operation = c.operation;
    g_BackupRestoreOption = c.backup_restore;
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, c.text));
    RunWorker();
    EXPECT_EQ(script.Asked().size(), 1u) << c.text;
  }
}

TEST_F(WorkerTest, EnableBootWithoutABootCertSendsNothing) {
  g_Operation = OP_ENABLE_BOOT;
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Please specify a valid Boot Cert file."));
  RunWorker();
}

TEST_F(WorkerTest, AnUnknownOperationEndsAsASuccess) {
  g_Operation = 5;
  vcl_test::Script script;
  RunWorker();
  EXPECT_EQ(window.velka_status, "更新完成");
  EXPECT_EQ(window.load_blink_ends, 2) << "dispatch end and success both end the blinking";
}

TEST_F(WorkerTest, DebugDaConsoleReportsAPortThatWillNotOpen) {
  g_DebugDaMode = 1;
  g_ComPort.store(249);
  vcl_test::Script script;
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Open COM249failed!"));
  RunWorker();
  EXPECT_EQ(g_Busy.load(), 0);
}

TEST_F(WorkerTest, FinalReportByErrorDomain) {
  tboot_1 worker(true);
  const struct {
    int domain;
    int status;
    const char* head;
  } cases[] = {
      {1, 5005, " KESTRIN ERROR : "},
      {2, 7, "ZELTO ERROR: "},
      {2, -5, " KESTRIN ERROR : "},
      {3, 12, " GPS ERROR : ( 12 )"},
  };
  for (const auto& c : cases) {
    g_ErrorDomain.store(c.domain);
    worker.m_Message = "what the routine left";
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, c.head));
    worker.FinalReport(c.status);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text.Pos(c.head), 1) << script.Asked()[0].text;
    EXPECT_NE(script.Asked()[0].text.Pos("what the routine left"), 0);
    EXPECT_TRUE(worker.m_Message.IsEmpty());
  }
}

TEST_F(WorkerTest, SuccessShowsTheDownloadWarningFirst) {
  tboot_1 worker(true);
  const std::string blanks(31, ' ');
  const struct {
    int kind;
    std::string text;
  } cases[] = {
      {1,
       "WARNING: Under the Bootloader USB Download or Secure USB Download for EndUser mode, "
       "BootLoader is not updated.\n" +
           blanks + "Please Notice it!!"},
      {2,
       "WARNING: The downloaded bootloader's paired version or feature combination is not match "
       "with target.\n" +
           blanks + "Please re-download remaining Ombra bins.  Please Notice it!!"},
      {3,
       "WARNING: Under the EndUser download mode, Kestrin has already dispose BOOT_CERT on "
       "handset. So BOOT_CERT is not updated in this time\n" +
           blanks + "Please Notice it!!"},
  };
  for (const auto& c : cases) {
    g_DownloadWarningKind.store(c.kind);
    window.velka_status = AnsiString();
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, c.text));
    worker.FinalReport(0);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, c.text);
    EXPECT_EQ(window.velka_status, "更新完成");
  }
  g_DownloadWarningKind.store(0);
  vcl_test::Script quiet;
  worker.FinalReport(0);
  EXPECT_EQ(window.velka_status, "更新完成");
}

// A routine whose attempts answer the statuses of a script.
class ScriptedAttempts : public RetryImp {
 public:
  explicit ScriptedAttempts(std::vector<int> statuses) : m_Statuses(std::move(statuses)) {}
  int attempts = 0;
  std::vector<int> announced;  // the attempt numbers the callback saw
  int stop_after = -1;         // ask a stop after this many attempts

 protected:
  int Attempt() override {
    const int status = m_Statuses[std::min<size_t>(attempts, m_Statuses.size() - 1)];
    ++attempts;
    if (attempts == stop_after) g_StopFlag.store(STOP_REQUEST_VALUE);
    return status;
  }

 private:
  std::vector<int> m_Statuses;
};

void Announce(int, int attempt, void* user) {
  static_cast<ScriptedAttempts*>(user)->announced.push_back(attempt);
}

TEST(RetryRule, AttemptsAndAnnouncements) {
  engine_test::ResetToolState();
  const struct {
    uint8_t enabled;
    int max_retries;
    std::vector<int> statuses;
    int want_status, want_attempts;
    std::vector<int> want_announced;
  } cases[] = {
      {0, 2, {1015}, 1015, 1, {}}, {1, 2, {1015}, 1015, 3, {1, 2}},
      {1, 0, {1015}, 1015, 1, {}}, {1, 5, {1015, 1015, 0}, 0, 3, {1, 2}},
      {1, 2, {-1}, -1, 1, {}},     {1, 2, {1015, -1}, -1, 2, {1}},
      {1, 2, {0}, 0, 1, {}},
  };
  for (const auto& c : cases) {
    ScriptedAttempts routine(c.statuses);
    routine.m_Enabled = c.enabled;
    routine.m_MaxRetries = c.max_retries;
    routine.m_Callback = Announce;
    routine.m_UserData = &routine;
    EXPECT_EQ(routine.Run(), c.want_status);
    EXPECT_EQ(routine.attempts, c.want_attempts);
    EXPECT_EQ(routine.announced, c.want_announced);
  }
}

TEST(RetryRule, AStopEndsTheRetries) {
  engine_test::ResetToolState();
  ScriptedAttempts routine({1015});
  routine.m_Enabled = 1;
  routine.m_MaxRetries = 5;
  routine.stop_after = 2;
  EXPECT_EQ(routine.Run(), 1015);
  EXPECT_EQ(routine.attempts, 2);
  g_StopFlag.store(0);
}

TEST(RetryRule, AStopEndsThePauseBeforeARetry) {
  engine_test::ResetToolState();
  g_RetryPauseMs.store(600000);  // would outlast the test's time-out
  ScriptedAttempts routine({1015});
  routine.m_Enabled = 1;
  routine.m_MaxRetries = 1;
  routine.m_Callback = [](int, int, void*) { g_StopFlag.store(STOP_REQUEST_VALUE); };
  EXPECT_EQ(routine.Run(), 1015);
  EXPECT_EQ(routine.attempts, 1);
  engine_test::ResetToolState();
}

}  // namespace
