// The power-on hook: a phone behind the Oxford USB-serial bridge is powered
// on by a pulse on the bridge's lines, driven through the mio library.
#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/callbacks.h"
#include "engine/tboot.h"
#include "platform/norvane/mio.h"
#include "platform/win/files.h"
#include "platform/win/format.h"
#include "platform/win/paths.h"
#include "platform/win/ports.h"
#include "platform/win/serial_port.h"
#include "platform/win/win_serial.h"

namespace {

constexpr uint32_t kBridgeQueryCode = 0x001B40FC;
constexpr uint32_t kBridgeQuerySize = 2584;
constexpr uint32_t kBridgeIdWordA = 0x01020304;
constexpr uint32_t kBridgeIdWordB = 0x16C95008;

// The device's answer to an I/O control query, as DeviceIoControl gives it
// for the port's handle.
bool QueryDevice(COM_HANDLE device, uint32_t code, uint8_t* out, uint32_t size,
                 uint32_t* returned) {
  *returned = 0;
  if (device == nullptr) return false;
  const int com = win::ComNumberOfName(device->name().c_str());
  if (com <= 0) return false;
  std::string answer;
  if (!win::ReadRegularFile(win::IoControlAnswerPath(com, code), win::kMaxIoControlAnswerBytes,
                            &answer)) {
    return false;
  }
  if (answer.size() > size) return false;
  std::memcpy(out, answer.data(), answer.size());
  *returned = static_cast<uint32_t>(answer.size());
  return true;
}

uint32_t WordAt(const uint8_t* buffer, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, buffer + offset, sizeof value);
  return value;
}

// The mio library: the installation's first, then by name.
void* OpenMioLibrary() {
  const std::string installed = win::LibraryPath(MIO_LIBRARY_FILE);
  void* lib = dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) lib = dlopen(MIO_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  return lib;
}

void Fail(tboot_1* worker, const AnsiString& text) {
  if (worker == nullptr) return;
  worker->m_Message = text;
  worker->SyncShowMessage();
}

}  // namespace

bool PowerOnOxfordBridge(COM_HANDLE device, tboot_1* worker) {
  void* lib = OpenMioLibrary();
  mio_pull_t pull = nullptr;
  if (lib != nullptr) pull = reinterpret_cast<mio_pull_t>(dlsym(lib, MIO_PULL_ENTRY));
  if (lib == nullptr || pull == nullptr) {
    if (lib != nullptr) dlclose(lib);
    Fail(worker, "[Error] Loaded Oxford's DLL but failed");
    return false;
  }
  if (device == nullptr) {
    dlclose(lib);
    Fail(worker, "[Error] Called Oxford's mio_open but failed");
    return false;
  }
  const struct {
    int line;
    int value;
    int pause_ms;
  } pulse[] = {
      {MIO_LINE_POWER_KEY, 1, 200}, {MIO_LINE_POWER_KEY, 0, 200}, {MIO_LINE_POWER_ENABLE, 1, 0}};
  for (const auto& step : pulse) {
    const int status = pull(device, step.line, step.value);
    if (status != MIO_OK) {
      dlclose(lib);
      Fail(worker, AnsiString(win::Format("[Error] Oxford's mio_pull failed on line %d: status %d",
                                          step.line, status)));
      return false;
    }
    if (step.pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(step.pause_ms));
  }
  dlclose(lib);
  return true;
}

int PowerOnCallback(COM_HANDLE device, void* user) {
  tboot_1* worker = static_cast<tboot_1*>(user);
  uint8_t buffer[kBridgeQuerySize] = {};
  uint32_t returned = 0;
  if (!QueryDevice(device, kBridgeQueryCode, buffer, sizeof buffer, &returned)) return 0;
  if (returned < kBridgeQuerySize) return 0;
  if (WordAt(buffer, 2576) != kBridgeIdWordA || WordAt(buffer, 2580) != kBridgeIdWordB) return 0;
  if (PowerOnOxfordBridge(device, worker)) return 0;
  if (worker != nullptr) {
    worker->m_Message = "Failed to power on Oxford";
    worker->SyncShowMessage();
  }
  return 1;
}
