#include "norvane/zelto/library_state.h"

#include "norvane/wire/device_status.h"
#include "norvane/zelto/debug_log.h"

namespace zelto {

State& TheState() {
  static State state;
  return state;
}

CallScope::CallScope(const char* name, bool needs_line, const ZeltoStopFlag* caller_stop)
    : state_(TheState()), lock_(state_.call_mutex, std::try_to_lock), name_(name) {
  if (!lock_.owns_lock()) {
    status_ = ZELTO_BUSY;
  } else if (!state_.initialized.load()) {
    status_ = ZELTO_NOT_INITIALIZED;
  } else if (needs_line && state_.connection == nullptr) {
    status_ = ZELTO_NOT_CONNECTED;
  }
  if (status_ != ZELTO_OK) {
    Log(name_ + ": " + ZELTO_StatusToString(status_));
    return;
  }
  Log(name_);
  if (caller_stop == nullptr && state_.connection != nullptr) caller_stop = state_.connection->stop;
  state_.stop.store(StopAsked(caller_stop) ? KOLM_STOP_REQUEST : 0);
  state_.caller_stop.store(caller_stop);
  state_.call_active.store(true);
}

CallScope::~CallScope() {
  if (!lock_.owns_lock()) return;
  state_.call_active.store(false);
  state_.caller_stop.store(nullptr);
}

int CallScope::Finish(int status) {
  if (status != ZELTO_OK) Log(name_ + " -> " + ZELTO_StatusToString(status));
  const bool silent = status == ZELTO_TIMEOUT || status == ZELTO_LINE_ERROR;
  if (silent && lock_.owns_lock() && state_.connection != nullptr) {
    state_.connection->gave_up = true;
  }
  return status;
}

int StatusOf(const wire::Result& result) {
  switch (result.status) {
    case wire::Status::Ok:
      return ZELTO_OK;
    case wire::Status::Timeout:
      return ZELTO_TIMEOUT;
    case wire::Status::Vanished:
    case wire::Status::Corrupted:
    case wire::Status::IoError:
    case wire::Status::ProtocolError:
      return ZELTO_LINE_ERROR;
    case wire::Status::PeerBusy:
      return ZELTO_TARGET_BUSY;
    case wire::Status::Stopped:
      return ZELTO_CANCELLED;
    case wire::Status::NoSuchPort:
    case wire::Status::PortBusy:
      return ZELTO_COM_OPEN_FAILED;
    case wire::Status::BadArgument:
      return ZELTO_INVALID_ARGUMENT;
    case wire::Status::DeviceError:
      switch (result.device) {
        case wire::kDeviceFunctionNotOffered:
        case wire::kDeviceUnknownCommand:
          return ZELTO_FUNCTION_NOT_SUPPORTED;
        case wire::kDeviceChallengeFailed:
        case wire::kDeviceAuthRequired:
          return ZELTO_AUTH_FAILED;
        // kDeviceAborted among them: a stop or cancel ends the call on
        // this side (Status::Stopped), so an abort that reaches here is the
        // phone's own.
        default:
          return ZELTO_TARGET_ERROR;
      }
  }
  return ZELTO_TARGET_ERROR;
}

}  // namespace zelto
