#include "norvane/wire/status.h"

#include "norvane/wire/device_status.h"

namespace wire {

const char* StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      return "ok";
    case Status::Timeout:
      return "timed out waiting for the phone";
    case Status::Vanished:
      return "the line dropped";
    case Status::Corrupted:
      return "frames corrupted beyond the retry count";
    case Status::PeerBusy:
      return "the phone is busy";
    case Status::Stopped:
      return "stopped";
    case Status::DeviceError:
      return "the phone reported a failure";
    case Status::ProtocolError:
      return "unexpected answer from the phone";
    case Status::IoError:
      return "serial port failure";
    case Status::NoSuchPort:
      return "no such COM port";
    case Status::PortBusy:
      return "the COM port is in use";
    case Status::BadArgument:
      return "bad argument";
  }
  return "unknown status";
}

Result Result::Device(uint32_t code) {
  if (code == kDeviceOk) return Result{};
  if (code == kDeviceBusy) return Result{Status::PeerBusy, code};
  return Result{Status::DeviceError, code};
}

}  // namespace wire
