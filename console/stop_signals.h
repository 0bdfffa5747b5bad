#pragma once
// How console mode meets the signals of a run that is cut short. While a
// StopSignals lives:
//   - SIGPIPE is ignored: a reader of the standard output that goes away
//     never ends a download in the middle; the lost output shows in the
//     exit code at the end;
//   - SIGINT and SIGTERM set the console's stop flag (stop_flag.h) and ask
//     the Zelto library to end its waiting call, so that the phone gets the
//     libraries' clean stop and the run ends with exit code 3.
// The signals are taken by a thread of its own (sigwait), which may call
// into the libraries as a signal handler may not. Make it before any other
// thread starts, so that every thread leaves the two signals to it.

#include <atomic>
#include <csignal>
#include <thread>

namespace ConsoleMode {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop, or 0.
  int Received() const { return m_Received.load(); }

 private:
  void Watch();

  sigset_t m_Signals;
  sigset_t m_OldMask;
  struct sigaction m_OldPipe;
  std::atomic<int> m_Received{0};
  std::atomic<bool> m_Closing{false};
  std::thread m_Watcher;
};

// "SIGINT", "SIGTERM".
const char* SignalName(int signal);

}  // namespace ConsoleMode
