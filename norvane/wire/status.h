#pragma once
// Outcomes of the line and of the phone's answers.

#include <atomic>
#include <cstdint>

#include "platform/norvane/stop_flag.h"

namespace wire {

enum class Status : int {
  Ok = 0,
  Timeout,        // the peer said nothing within the time limit
  Vanished,       // the line dropped (port closed, device gone, peer hung up)
  Corrupted,      // frames kept arriving damaged beyond the retry count
  PeerBusy,       // the phone answered that it is busy
  Stopped,        // the stop flag asked to stop
  DeviceError,    // the phone answered with a non-zero status (see Result::device)
  ProtocolError,  // an answer that does not fit the request
  IoError,        // the port failed otherwise
  NoSuchPort,     // no such COM entry
  PortBusy,       // another process holds the port
  BadArgument,    // a request the client refuses to send
};

// A short constant English text.
const char* StatusText(Status status);

// The stop flag: KOLM_STOP_REQUEST (9876) asks every wait to end
// (StopAsked of platform/norvane/stop_flag.h).
using StopFlag = std::atomic<int32_t>;

// The outcome of one protocol step: the line's status and, when the phone
// answered with a failure, its status word.
struct Result {
  Status status = Status::Ok;
  uint32_t device = 0;  // the phone's status (device_status.h) when status == DeviceError

  bool ok() const { return status == Status::Ok; }
  static Result Of(Status s) { return Result{s, 0}; }
  static Result Device(uint32_t code);  // Ok for 0, PeerBusy for kDeviceBusy
};

}  // namespace wire
