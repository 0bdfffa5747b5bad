#pragma once
// The GPS boot library as the tool loads it: from build/bin by dlopen, each
// entry by name.

#include <dlfcn.h>

#include <string>

#include "platform/norvane/gps_kolm.h"

class GpsLibrary {
 public:
  GpsLibrary() {
    const std::string path = std::string(KESTRIN_BINARY_DIR) + "/bin/" + GPS_KOLM_LIBRARY_FILE;
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~GpsLibrary() {
    if (module_ != nullptr) dlclose(module_);
  }
  GpsLibrary(const GpsLibrary&) = delete;
  GpsLibrary& operator=(const GpsLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }

  // The entry `name` as type T, or null.
  template <typename T>
  T Entry(const char* name) const {
    return module_ == nullptr ? nullptr : reinterpret_cast<T>(dlsym(module_, name));
  }

 private:
  void* module_ = nullptr;
};

#define GPS_ENTRY(lib, name) (lib).Entry<name##_t>(#name)
