// libmiodll.so: the control lines of a USB-serial bridge. A real adapter's
// DTR and RTS are driven through platform/win; a line without modem lines
// (the pseudo-terminal of a virtual handset) gets the power-line signal.

#include "platform/norvane/mio.h"

#include <chrono>

#include "norvane/wire/power_line_signal.h"
#include "platform/win/serial_port.h"

int mio_pull(MIO_DEVICE device, int line, int value) {
  if (device == nullptr) return MIO_INVALID_DEVICE;
  if (line != MIO_LINE_POWER_KEY && line != MIO_LINE_POWER_ENABLE) return MIO_INVALID_LINE;
  const bool high = value != 0;
  const win::SerialStatus status =
      line == MIO_LINE_POWER_KEY ? device->SetDtr(high) : device->SetRts(high);
  if (status == win::SerialStatus::Ok) return MIO_OK;
  if (status != win::SerialStatus::NotSupported) return MIO_LINE_FAILED;
  const auto signal =
      wire::EncodePowerLineSignal(static_cast<uint8_t>(line), static_cast<uint8_t>(high));
  return device->Write(signal.data(), signal.size(), std::chrono::milliseconds(1000)) ==
                 win::SerialStatus::Ok
             ? MIO_OK
             : MIO_LINE_FAILED;
}

const char* mio_status_text(int status) {
  switch (status) {
    case MIO_OK:
      return "MIO_OK";
    case MIO_INVALID_DEVICE:
      return "MIO_INVALID_DEVICE: no open serial line was given";
    case MIO_INVALID_LINE:
      return "MIO_INVALID_LINE: the bridge has lines 0 and 1 only";
    case MIO_LINE_FAILED:
      return "MIO_LINE_FAILED: the serial line refused the change";
    default:
      return "MIO_UNKNOWN_STATUS";
  }
}
