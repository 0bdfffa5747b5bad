#pragma once
// TThread: a worker thread object. It is created suspended and starts with
// Resume() or Start(); Execute() runs on the new thread. Synchronize() hands
// a call to the main thread and waits until it has run there.
//
// WaitFor() called on the main thread keeps serving the worker's Synchronize
// calls while it waits, and WaitForRunningThreads() does the same for every
// running worker, including those that free themselves.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace vcl {

class TObject;

class TThread {
 public:
  // Threads always start suspended here: a thread started from the base
  // constructor would run Execute() before the derived object exists.
  // Passing false is refused with EInvalidOperation.
  explicit TThread(bool CreateSuspended = true);
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Asks a running thread to stop and waits for it (not for self-freeing ones).
  virtual ~TThread();

  void Resume();
  void Start() { Resume(); }
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  bool Suspended() const { return !started_.load(); }
  bool Finished() const { return finished_.load(); }

  // The thread deletes itself once Execute() has returned.
  void SetFreeOnTerminate(bool value) { free_on_terminate_.store(value); }

  // Waits for Execute() to end and returns the value it set with
  // SetReturnValue(). On the main thread it runs the worker's Synchronize
  // calls meanwhile. Not for self-freeing threads (EInvalidOperation): use
  // WaitForRunningThreads() for those.
  int WaitFor();

  // Runs on the main thread after Execute() (through Synchronize), with the
  // layer's exception box around it.
  std::function<void(TObject* sender)> OnTerminate;

  void Synchronize(const std::function<void()>& call);

  // The number of threads that were started and have not ended yet.
  static int RunningCount();

 protected:
  virtual void Execute() = 0;
  void SetReturnValue(int value) { return_value_.store(value); }

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> free_on_terminate_{false};
  std::atomic<int> return_value_{0};
};

// Main thread: serves Synchronize calls until every started TThread has
// ended. This is how the main thread waits for a worker that may be blocked
// in Synchronize, for instance while the application closes.
void WaitForRunningThreads();

// Main thread: the same for one thread, which must not free itself.
int WaitForThreadServingSynchronize(TThread& thread);

}  // namespace vcl
