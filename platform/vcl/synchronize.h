#pragma once
// Calls from worker threads to the main thread. A worker hands a call to the
// main thread and blocks until it has run there; the main thread runs the
// waiting calls from its event loop, or from the wait helpers below while it
// waits for a worker (so a worker blocked in a call never deadlocks a main
// thread that is waiting for that worker to end).

#include <functional>

namespace vcl {

// True on the thread that started the program (the one running the forms).
bool IsMainThread();

// Runs `call` on the main thread and returns after it has run there. On the
// main thread it runs `call` directly. An exception thrown by `call` is
// rethrown in the calling thread.
void Synchronize(const std::function<void()>& call);

// Main thread: runs every call that workers have queued. Returns true when at
// least one ran.
bool CheckSynchronize();

// Main thread: runs queued calls until `done()` returns true. It wakes for
// every queued call and for every WakeSynchronizeWaiters(), never by polling.
void ServeSynchronizeUntil(const std::function<bool()>& done);

// Wakes ServeSynchronizeUntil so it looks at its condition again; called by
// whatever changes that condition (a thread that ends, for instance).
void WakeSynchronizeWaiters();

}  // namespace vcl
