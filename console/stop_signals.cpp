#include "console/stop_signals.h"

#include <pthread.h>
#include <time.h>

#include "console/stop_flag.h"
#include "platform/norvane/zelto.h"

namespace ConsoleMode {

namespace {

// Wakes the watcher when the run is over; never sent from outside.
constexpr int kCloseSignal = SIGUSR2;
// How often the Zelto library is asked again to end its waiting call.
constexpr long kCancelPauseNs = 100L * 1000 * 1000;

}  // namespace

StopSignals::StopSignals() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &m_OldPipe);

  sigemptyset(&m_Signals);
  sigaddset(&m_Signals, SIGINT);
  sigaddset(&m_Signals, SIGTERM);
  sigaddset(&m_Signals, kCloseSignal);
  pthread_sigmask(SIG_BLOCK, &m_Signals, &m_OldMask);
  m_Watcher = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
  m_Closing.store(true);
  pthread_kill(m_Watcher.native_handle(), kCloseSignal);
  m_Watcher.join();
  pthread_sigmask(SIG_SETMASK, &m_OldMask, nullptr);
  sigaction(SIGPIPE, &m_OldPipe, nullptr);
}

void StopSignals::Watch() {
  for (;;) {
    int signal = 0;
    if (m_Received.load() == 0) {
      if (sigwait(&m_Signals, &signal) != 0) continue;
    } else {
      // Once a stop is asked for, a waiting call that begins later (one
      // without a stop flag of its own) is ended too.
      const timespec pause = {0, kCancelPauseNs};
      signal = sigtimedwait(&m_Signals, nullptr, &pause);
      if (signal < 0) {
        ZELTO_CancelBlockingCall();
        continue;
      }
    }
    if (m_Closing.load()) return;
    if (signal != SIGINT && signal != SIGTERM) continue;
    int none = 0;
    m_Received.compare_exchange_strong(none, signal);
    g_StopFlag.store(KOLM_STOP_REQUEST);
    ZELTO_CancelBlockingCall();
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

}  // namespace ConsoleMode
