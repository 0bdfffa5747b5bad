#include "norvane/gps/handles.h"

#include <fstream>
#include <iterator>
#include <unordered_set>

#include "platform/win/paths.h"

namespace gps {
namespace {

std::unordered_set<const void*>& Live() {
  static std::unordered_set<const void*> live;
  return live;
}

}  // namespace

std::mutex& HandleMutex() {
  static std::mutex mutex;
  return mutex;
}

void Register(const void* object) {
  Live().insert(object);
}
void Unregister(const void* object) {
  Live().erase(object);
}
bool IsLive(const void* object) {
  return object != nullptr && Live().count(object) != 0;
}

bool ValidPacketLength(unsigned length) {
  return length >= 256 && length <= 4096 && length % 256 == 0;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  *out = std::move(data);
  return true;
}

std::string HostPath(const char* path) {
  return win::MapPath(path);
}

}  // namespace gps
