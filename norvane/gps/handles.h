#pragma once
// The objects behind the GPS DA, download and readback handles, and the
// registry that tells a live handle from a destroyed or foreign one.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/gps/da_file.h"
#include "norvane/gps/scatter_file.h"
#include "platform/norvane/gps_kolm.h"

// What every handle points at: the registry deletes a destroyed handle's
// object through this.
struct GpsHandleObject {
  virtual ~GpsHandleObject() = default;
};

struct GpsDaObject : GpsHandleObject {
  uint32_t start_addr = 0;
  bool loaded = false;
  std::string path;
  gps::DaImage image;
};

struct GpsDlImage {
  gps::ScatterRegion region;
  bool enabled = false;
  bool loaded = false;
  std::string file;
  std::vector<uint8_t> data;
};

struct GpsDlObject : GpsHandleObject {
  bool scatter_loaded = false;
  std::vector<GpsDlImage> images;
  uint16_t packet_length = 1024;
};

struct GpsRbEntry {
  std::string file;
  uint32_t addr = 0;
  uint32_t length = 0;
  bool enabled = false;
};

struct GpsRbObject : GpsHandleObject {
  std::vector<GpsRbEntry> entries;
  uint16_t packet_length = 1024;
};

namespace gps {

// Every entry that touches a handle holds this lock for its whole call
// (a session only while it copies what it needs).
std::mutex& HandleMutex();

// What each Create entry does with its new object: makes it a live handle
// (takes HandleMutex).
void AddHandle(GpsHandleObject* object);

// What each Destroy entry does: deletes the object behind a live handle
// (takes HandleMutex). GPS_KOLM_INVALID_HANDLE for a destroyed or foreign
// one, which is left alone.
int DestroyHandle(const void* handle);

// Whether a handle is live (call with HandleMutex held).
bool IsLive(const void* object);

// Packet lengths the chip takes: 256 to 4096 in steps of 256.
bool ValidPacketLength(unsigned length);

// The largest DA, scatter or image file read (win::ReadRegularFile): the
// chip's flash is smaller.
constexpr uint64_t kMaxGpsFileBytes = 64 << 20;

// The system's path text (Windows-style or not) as a path of this system.
std::string HostPath(const char* path);

}  // namespace gps
