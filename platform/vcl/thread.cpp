/*
 * Runs Execute() on a std::thread and counts the threads that have started but not ended. Run()
 * goes through Execute(), then OnTerminate on the main thread, then either deletes the object or
 * marks it finished. Waiting on the main thread serves queued calls meanwhile, because a worker
 * blocked in Synchronize() could not end otherwise.
 */
#include "platform/vcl/thread.h"

#include "platform/vcl/events.h"
#include "platform/vcl/synchronize.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {

// The number of started threads that have not ended. Never destroyed, as a
// self-freeing thread may end while the program exits.
struct RunningThreads {
  std::mutex mutex;
  int count = 0;
};

RunningThreads& Running() {
  static RunningThreads* running = new RunningThreads;
  return *running;
}

void ThreadStarted() {
  std::lock_guard<std::mutex> lock(Running().mutex);
  ++Running().count;
}

void ThreadEnded() {
  {
    std::lock_guard<std::mutex> lock(Running().mutex);
    --Running().count;
  }
  // Comes after the decrement, so a woken waiter that reads the count again sees the new value.
  WakeSynchronizeWaiters();
}

}  // namespace

TThread::TThread(bool CreateSuspended) {
  if (!CreateSuspended) {
    throw EInvalidOperation("A thread must be created suspended and started with Start()");
  }
}

TThread::~TThread() {
  if (started_.load() && !free_on_terminate_.load()) {
    Terminate();
    if (thread_.joinable()) {
      if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
      } else {
        WaitFor();
      }
    }
  }
}

void TThread::Resume() {
  // The exchange lets one caller through; later calls to Resume() do nothing, even after the
  // thread has ended.
  if (started_.exchange(true)) return;
  ThreadStarted();
  thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
  // An exception that escapes Execute() ends the thread, not the program.
  try {
    Execute();
  } catch (...) {
  }
  if (OnTerminate) {
    vcl::Synchronize([this] { DispatchEvent(OnTerminate, nullptr); });
  }
  bool free_self = free_on_terminate_.load();
  if (free_self) {
    thread_.detach();
    delete this;
    // Counted as ended only after the delete, so WaitForRunningThreads() does not return while the
    // object is being destroyed. The call uses no member of it.
    ThreadEnded();
    return;
  }
  finished_.store(true);
  ThreadEnded();
}

int TThread::WaitFor() {
  if (free_on_terminate_.load()) {
    throw EInvalidOperation("WaitFor cannot be used on a thread that frees itself");
  }
  if (!started_.load()) return return_value_.load();
  if (IsMainThread()) {
    ServeSynchronizeUntil([this] { return finished_.load(); });
  }
  // A second WaitFor() finds nothing left to join and just returns the stored value.
  if (thread_.joinable()) thread_.join();
  return return_value_.load();
}

void TThread::Synchronize(const std::function<void()>& call) {
  vcl::Synchronize(call);
}

int TThread::RunningCount() {
  std::lock_guard<std::mutex> lock(Running().mutex);
  return Running().count;
}

void WaitForRunningThreads() {
  ServeSynchronizeUntil([] { return TThread::RunningCount() == 0; });
}

int WaitForThreadServingSynchronize(TThread& thread) {
  return thread.WaitFor();
}

}  // namespace vcl
