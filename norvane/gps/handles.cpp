#include "norvane/gps/handles.h"

#include <unordered_map>

#include "platform/win/paths.h"

namespace gps {
namespace {

std::unordered_map<const void*, GpsHandleObject*>& Live() {
  static std::unordered_map<const void*, GpsHandleObject*> live;
  return live;
}

}  // namespace

std::mutex& HandleMutex() {
  static std::mutex mutex;
  return mutex;
}

void AddHandle(GpsHandleObject* object) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  Live()[object] = object;
}

int DestroyHandle(const void* handle) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  const auto found = Live().find(handle);
  if (handle == nullptr || found == Live().end()) return GPS_KOLM_INVALID_HANDLE;
  GpsHandleObject* object = found->second;
  Live().erase(found);
  delete object;
  return GPS_KOLM_OK;
}

bool IsLive(const void* object) {
  return object != nullptr && Live().count(object) != 0;
}

bool ValidPacketLength(unsigned length) {
  return length >= 256 && length <= 4096 && length % 256 == 0;
}

std::string HostPath(const char* path) {
  return win::MapPath(path);
}

}  // namespace gps
