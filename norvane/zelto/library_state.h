#pragma once
// The one state of the library: initialised or not, the implicit
// connection, the lock that lets one call run at a time, and the stop word
// that ZELTO_CancelBlockingCall and the caller's stop flag both reach.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "norvane/wire/line.h"
#include "platform/norvane/zelto.h"

namespace win {
class SerialPort;
}

namespace zelto {

// The open engineering-mode line.
struct Connection {
  std::unique_ptr<wire::Line> line;
  uint32_t com_port = 0;
  bool usb = false;
  bool watchdog_armed = false;
  // The stop flag the connect was given: every later call on the
  // connection that takes none of its own watches this one.
  const ZeltoStopFlag* stop = nullptr;
  // A call on it found the phone silent or the line broken: leaving gets
  // no goodbye to wait for.
  bool gave_up = false;
};

struct State {
  std::mutex call_mutex;  // held for the whole of every call that talks to the phone
  std::atomic<bool> initialized{false};
  std::unique_ptr<Connection> connection;  // under call_mutex
  // What the line's waits watch: 9876 ends them. Set by
  // ZELTO_CancelBlockingCall while a call runs, and by the caller's stop
  // flag (watched on every read of the line).
  wire::StopFlag stop{0};
  std::atomic<const ZeltoStopFlag*> caller_stop{nullptr};
  std::atomic<bool> call_active{false};
};

State& TheState();

// Entered at the start of every call that needs the library initialised
// (and, with `needs_line`, connected). status() is 0 when the call may go
// on, else the status to answer. Holds the call lock while it lives. The
// call watches `caller_stop`, or without one the connection's stop flag.
class CallScope {
 public:
  CallScope(const char* name, bool needs_line, const ZeltoStopFlag* caller_stop = nullptr);
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  int status() const { return status_; }
  State& state() { return state_; }
  Connection& connection() { return *state_.connection; }
  wire::Line& line() { return *state_.connection->line; }
  const wire::StopFlag* stop() { return &state_.stop; }
  // Ends the call with `status`, writing it to the debug log.
  int Finish(int status);

 private:
  State& state_;
  std::unique_lock<std::mutex> lock_;
  std::string name_;
  int status_ = ZELTO_OK;
};

// The Zelto status for a line or phone outcome.
int StatusOf(const wire::Result& result);

}  // namespace zelto
