/*
 * Carries calls from worker threads to the main thread through one mutex-guarded queue.
 * Synchronize() queues a pointer to a record on the worker's stack and sleeps; CheckSynchronize()
 * runs the call on the main thread, stores its outcome and wakes the worker. A wake counter lets
 * ServeSynchronizeUntil() sleep without missing a change.
 */
#include "platform/vcl/synchronize.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vcl {

namespace {

// Static initialisation runs on the program's first thread.
const std::thread::id g_main_thread = std::this_thread::get_id();

// Lives on the stack of the blocked worker, so the pointers in the queue stay valid only until
// done is set. The worker reads done and error under the queue's mutex.
struct PendingCall {
  const std::function<void()>* call = nullptr;
  bool done = false;
  std::exception_ptr error;
};

struct SyncQueue {
  std::mutex mutex;
  std::condition_variable call_done;  // workers wait here
  std::condition_variable main_wake;  // the main thread's wait helpers wait here
  std::deque<PendingCall*> calls;
  unsigned long long wake_count = 0;
};

// Never destroyed: a worker that ends while the program exits may still
// signal it.
SyncQueue& Queue() {
  static SyncQueue* queue = new SyncQueue;
  return *queue;
}

}  // namespace

bool IsMainThread() {
  return std::this_thread::get_id() == g_main_thread;
}

void Synchronize(const std::function<void()>& call) {
  if (IsMainThread()) {
    call();
    return;
  }
  SyncQueue& q = Queue();
  PendingCall pending;
  pending.call = &call;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.calls.push_back(&pending);
    ++q.wake_count;
  }
  q.main_wake.notify_all();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
  }
  std::unique_lock<std::mutex> lock(q.mutex);
  // The predicate also covers a call that finished before this wait began.
  q.call_done.wait(lock, [&] { return pending.done; });
  if (pending.error) std::rethrow_exception(pending.error);
}

bool CheckSynchronize() {
  if (!IsMainThread()) return false;
  SyncQueue& q = Queue();
  bool ran = false;
  for (;;) {
    PendingCall* pending = nullptr;
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      if (q.calls.empty()) break;
      pending = q.calls.front();
      // Taken off the queue before it runs, so a nested CheckSynchronize() cannot run it twice.
      // The lock is released during the call, so workers can go on queueing.
      q.calls.pop_front();
    }
    std::exception_ptr error;
    try {
      (*pending->call)();
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      // Moved, so that the worker holds the last reference to the exception.
      pending->error = std::move(error);
      // Once the lock is released after this, the worker may return and its record is gone, so
      // nothing below touches pending.
      pending->done = true;
    }
    q.call_done.notify_all();
    ran = true;
  }
  return ran;
}

void ServeSynchronizeUntil(const std::function<bool()>& done) {
  SyncQueue& q = Queue();
  for (;;) {
    unsigned long long seen;
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      // Read before the condition is tested: if seen is 4 and a thread ends just after done()
      // returned false, the counter is 5 and the wait returns at once.
      seen = q.wake_count;
    }
    CheckSynchronize();
    if (done()) return;
    std::unique_lock<std::mutex> lock(q.mutex);
    q.main_wake.wait(lock, [&] { return q.wake_count != seen || !q.calls.empty(); });
  }
}

void WakeSynchronizeWaiters() {
  SyncQueue& q = Queue();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    ++q.wake_count;
  }
  q.main_wake.notify_all();
}

}  // namespace vcl
