#include "norvane/kolm/wire_status.h"

#include "norvane/wire/device_status.h"
#include "platform/norvane/kolm_status.h"

namespace kolm {

int StatusOf(const wire::Result& result, Stage stage) {
  switch (result.status) {
    case wire::Status::Ok:
      return S_DONE;
    case wire::Status::DeviceError:
      switch (result.device) {
        case wire::kDeviceOk:
          return S_DONE;
        case wire::kDeviceAborted:
          // A user's stop ends the call on this side (Status::Stopped)
          // before any answer to the Abort counts: this is the phone's own.
          return S_DA_ABORTED_BY_TARGET;
        case wire::kDeviceUnknownCommand:
          return S_DA_FEATURE_UNSUPPORTED;
        case wire::kDeviceBadRequest:
          return S_KOLM_INVALID_ARGUMENTS;
        case wire::kDeviceWrongMode:
          return stage == Stage::BootRom ? S_BROM_UNSUPPORTED : S_DA_SYNC_FAIL;
        default:
          // The phone numbers its failures as the library does.
          return static_cast<int>(result.device);
      }
    case wire::Status::Timeout:
      return stage == Stage::BootRom ? S_BROM_START_CMD_TIMEOUT : S_DA_NO_RESPONSE;
    case wire::Status::PeerBusy:
      return S_KOLM_TARGET_BUSY;
    case wire::Status::Vanished:
      return S_COM_LINK_LOST;
    case wire::Status::Corrupted:
      return S_COM_PORT_READ_FAIL;
    case wire::Status::Stopped:
      return S_KOLM_STOPPED_BY_USER;
    case wire::Status::ProtocolError:
      return stage == Stage::BootRom ? S_BROM_UNSUPPORTED : S_DA_SYNC_FAIL;
    case wire::Status::IoError:
      return S_COM_PORT_WRITE_FAIL;
    case wire::Status::NoSuchPort:
    case wire::Status::PortBusy:
      return S_COM_PORT_OPEN_FAIL;
    case wire::Status::BadArgument:
      return S_KOLM_INVALID_ARGUMENTS;
  }
  return S_KOLM_ERROR;
}

bool IsLineFailure(const wire::Result& result) {
  switch (result.status) {
    case wire::Status::Vanished:
    case wire::Status::IoError:
    case wire::Status::Corrupted:
    case wire::Status::PeerBusy:
    case wire::Status::Stopped:
      return true;
    default:
      return false;
  }
}

}  // namespace kolm
