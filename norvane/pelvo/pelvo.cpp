// libpelvo.so: switches the data card (the phone whose control line is
// published as "USBCARD", or the tty of $KESTRIN_PELVO_DEVICE) into USB
// download mode and back.

#include "platform/norvane/pelvo.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "norvane/wire/boot_client.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/engineering_protocol.h"
#include "norvane/wire/line.h"
#include "norvane/wire/rpc.h"
#include "platform/win/ports.h"

struct PelvoSwitchObject {
  std::string device;
};

namespace pelvo {
namespace {

thread_local int g_last_status = PELVO_OK;

std::mutex& HandleMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_set<const PelvoSwitchObject*>& Live() {
  static std::unordered_set<const PelvoSwitchObject*> live;
  return live;
}

// The card's control line, or empty.
std::string CardDevice() {
  const char* env = std::getenv("KESTRIN_PELVO_DEVICE");
  if (env != nullptr && env[0] != '\0') return env;
  const std::string entry = win::PortFolder() + "/USBCARD";
  std::error_code ec;
  return std::filesystem::exists(entry, ec) ? entry : std::string();
}

// Asks the card for `mode` (1 download, 0 normal).
int Switch(const std::string& device, uint32_t mode) {
  if (device.empty()) return PELVO_NO_CARD;
  std::unique_ptr<wire::Line> line;
  wire::Result r = wire::Line::OpenDevice(device, wire::LineOptions{}, &line);
  if (r.status == wire::Status::PortBusy) return PELVO_CARD_BUSY;
  if (!r.ok()) return PELVO_NO_CARD;
  wire::BootClient boot(*line);
  r = boot.Sync(20);
  if (!r.ok()) return PELVO_NO_ANSWER;
  std::vector<uint8_t> fields;
  r = wire::Call(*line, wire::kCmdUsbSwitch, wire::PayloadWriter().U32(mode).Take(), &fields);
  if (r.status == wire::Status::Timeout || r.status == wire::Status::Vanished) {
    return PELVO_NO_ANSWER;
  }
  if (!r.ok()) return PELVO_REFUSED;
  wire::PayloadReader reader(fields);
  const uint32_t now = reader.U32();
  return !reader.failed() && now == mode ? PELVO_OK : PELVO_REFUSED;
}

}  // namespace
}  // namespace pelvo

PELVO_HANDLE EnableUSBSwitch(const char* options) {
  if (options != nullptr && options[0] != '\0' && std::strcmp(options, "-b") != 0) {
    pelvo::g_last_status = PELVO_INVALID_OPTION;
    return nullptr;
  }
  const std::string device = pelvo::CardDevice();
  const int status = pelvo::Switch(device, 1);
  pelvo::g_last_status = status;
  if (status != PELVO_OK) return nullptr;
  auto* handle = new PelvoSwitchObject{device};
  std::lock_guard<std::mutex> lock(pelvo::HandleMutex());
  pelvo::Live().insert(handle);
  return handle;
}

int DisableUSBSwitch(PELVO_HANDLE handle) {
  std::string device;
  {
    std::lock_guard<std::mutex> lock(pelvo::HandleMutex());
    if (handle == nullptr || pelvo::Live().erase(handle) == 0) return PELVO_INVALID_HANDLE;
    device = handle->device;
    delete handle;
  }
  return pelvo::Switch(device, 0);
}

int PELVO_GetLastStatus() {
  return pelvo::g_last_status;
}

const char* PELVO_StatusToString(int status) {
  switch (status) {
    case PELVO_OK:
      return "PELVO_OK";
    case PELVO_NO_CARD:
      return "PELVO_NO_CARD: no USB data card is published (USBCARD)";
    case PELVO_CARD_BUSY:
      return "PELVO_CARD_BUSY: another program holds the data card's line";
    case PELVO_NO_ANSWER:
      return "PELVO_NO_ANSWER: the data card did not answer";
    case PELVO_REFUSED:
      return "PELVO_REFUSED: the data card refused the switch";
    case PELVO_INVALID_HANDLE:
      return "PELVO_INVALID_HANDLE: not a handle of EnableUSBSwitch";
    case PELVO_INVALID_OPTION:
      return "PELVO_INVALID_OPTION: the option is not \"-b\"";
    default:
      return "PELVO_UNKNOWN_STATUS";
  }
}
