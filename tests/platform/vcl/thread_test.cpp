#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/vcl/application.h"
#include "platform/vcl/critical_section.h"
#include "platform/vcl/synchronize.h"
#include "platform/vcl/sysutils.h"
#include "platform/vcl/thread.h"
#include "test_thread.h"
#include "vcl_test_support.h"

using vcl_test::LambdaThread;

namespace {

class SynchronizeTest : public vcl_test::QtTest {};

TEST_F(SynchronizeTest, WorkerCallRunsOnTheMainThreadAndReturnsAfterItRan) {
  bool ran_on_main = false;
  int value = 0;
  int seen_after_return = -1;
  std::thread::id worker_id;
  LambdaThread worker([&](LambdaThread& self) {
    worker_id = std::this_thread::get_id();
    self.Synchronize([&] {
      ran_on_main = vcl::IsMainThread();
      value = 42;
    });
    seen_after_return = value;
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(ran_on_main);
  EXPECT_EQ(seen_after_return, 42);
  EXPECT_NE(worker_id, std::this_thread::get_id());
}

TEST_F(SynchronizeTest, TheEventLoopServesWorkerCalls) {
  vcl::TApplication app;
  vcl::TForm* form = nullptr;
  app.CreateForm(form);
  LambdaThread worker([&](LambdaThread& self) {
    // Closing the main form from the worker's call ends Run().
    self.Synchronize([&] { vcl::Application->MainForm()->Close(); });
  });
  form->OnShow = [&](vcl::TObject*) { worker.Start(); };
  app.Run();
  EXPECT_TRUE(app.Terminated());
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
}

TEST_F(SynchronizeTest, OnTheMainThreadTheCallRunsDirectly) {
  bool ran = false;
  vcl::Synchronize([&] { ran = vcl::IsMainThread(); });
  EXPECT_TRUE(ran);
}

TEST_F(SynchronizeTest, AnExceptionOfTheCallReachesTheWorker) {
  std::string caught;
  LambdaThread worker([&](LambdaThread& self) {
    try {
      self.Synchronize([] { throw std::runtime_error("bridge failed"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(caught, "bridge failed");
}

TEST_F(SynchronizeTest, ClosingWhileTheWorkerIsBlockedInSynchronizeDoesNotDeadlock) {
  // The main window's close handler waits for the worker, which at that
  // moment waits in Synchronize for the main thread.
  vcl::TApplication app;
  vcl::TForm* form = nullptr;
  app.CreateForm(form);
  std::promise<void> about_to_sync;
  bool call_ran = false;
  LambdaThread worker([&](LambdaThread& self) {
    about_to_sync.set_value();
    self.Synchronize([&] { call_ran = true; });
  });
  bool waited = false;
  form->OnClose = [&](vcl::TObject*, vcl::TCloseAction&) {
    vcl::WaitForThreadServingSynchronize(worker);
    waited = true;
  };
  worker.Start();
  about_to_sync.get_future().wait();
  form->Close();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(call_ran);
  EXPECT_TRUE(worker.Finished());
}

TEST_F(SynchronizeTest, SelfFreeingWorkersAreWaitedForAfterTheLoopEnded) {
  std::atomic<int> served{0};
  {
    vcl::TApplication app;
    vcl::TForm* form = nullptr;
    app.CreateForm(form);
    form->OnShow = [&](vcl::TObject*) {
      auto* worker = new LambdaThread([&](LambdaThread& self) {
        self.Synchronize([&] { ++served; });
        self.Synchronize([&] { ++served; });
      });
      worker->SetFreeOnTerminate(true);
      worker->Start();
      // The main form closes at once: the event loop never serves the calls.
      vcl::Application->MainForm()->Close();
    };
    app.Run();
    vcl::WaitForRunningThreads();
    EXPECT_EQ(served.load(), 2);
    EXPECT_EQ(vcl::TThread::RunningCount(), 0);
  }
}

TEST_F(SynchronizeTest, DestroyingTheApplicationServesWorkersStillRunning) {
  std::atomic<bool> call_ran{false};
  std::promise<void> started;
  {
    vcl::TApplication app;
    auto* worker = new LambdaThread([&](LambdaThread& self) {
      started.set_value();
      self.Synchronize([&] { call_ran = true; });
    });
    worker->SetFreeOnTerminate(true);
    worker->Start();
    started.get_future().wait();
  }
  EXPECT_TRUE(call_ran.load());
  EXPECT_EQ(vcl::TThread::RunningCount(), 0);
}

TEST_F(SynchronizeTest, OnTerminateRunsOnTheMainThreadAfterExecute) {
  std::atomic<bool> executed{false};
  bool terminate_saw_executed = false;
  bool terminate_on_main = false;
  LambdaThread worker([&](LambdaThread&) { executed = true; });
  worker.OnTerminate = [&](vcl::TObject*) {
    terminate_saw_executed = executed.load();
    terminate_on_main = vcl::IsMainThread();
  };
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(terminate_saw_executed);
  EXPECT_TRUE(terminate_on_main);
}

TEST(ThreadTest, TerminateIsSeenByExecuteAndWaitForReturnsTheValue) {
  struct Counter : vcl::TThread {
    std::promise<void> running;
    void Execute() override {
      running.set_value();
      int loops = 0;
      while (!Terminated()) ++loops;
      SetReturnValue(loops >= 0 ? 7 : 0);
    }
  } counter;
  EXPECT_TRUE(counter.Suspended());
  counter.Start();
  counter.running.get_future().wait();
  counter.Terminate();
  EXPECT_EQ(counter.WaitFor(), 7);
  EXPECT_TRUE(counter.Finished());
}

TEST(ThreadTest, RefusesWaitForOnSelfFreeingThreadsAndNonSuspendedCreation) {
  struct Noop : vcl::TThread {
    explicit Noop(bool suspended) : vcl::TThread(suspended) {}
    void Execute() override {}
  };
  EXPECT_THROW(Noop(false), vcl::EInvalidOperation);
  Noop idle(true);
  idle.SetFreeOnTerminate(true);
  EXPECT_THROW(idle.WaitFor(), vcl::EInvalidOperation);
}

TEST(CriticalSectionTest, TheHolderMayEnterAgainOthersMayNot) {
  vcl::TCriticalSection cs;
  cs.Enter();
  cs.Acquire();  // re-entry by the holder, as the indicator updates need
  bool other_got_it = true;
  std::thread other([&] { other_got_it = cs.TryEnter(); });
  other.join();
  EXPECT_FALSE(other_got_it);
  cs.Release();
  cs.Leave();
  std::thread after([&] {
    other_got_it = cs.TryEnter();
    if (other_got_it) cs.Leave();
  });
  after.join();
  EXPECT_TRUE(other_got_it);
}

}  // namespace
