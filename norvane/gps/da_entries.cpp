// GPS_DA_*: the GPS DA handle.

#include "norvane/gps/debug_log.h"
#include "norvane/gps/handles.h"
#include "platform/win/files.h"

using gps::HandleMutex;

int GPS_DA_Create(GPS_DA_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  *handle = new GpsDaObject;
  gps::AddHandle(*handle);
  return GPS_KOLM_OK;
}

int GPS_DA_Destroy(GPS_DA_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  const int status = gps::DestroyHandle(*handle);
  if (status == GPS_KOLM_OK) *handle = nullptr;
  return status;
}

int GPS_DA_SetStartAddr(GPS_DA_HANDLE handle, uint32_t addr) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  handle->start_addr = addr;
  return GPS_KOLM_OK;
}

int GPS_DA_LoadByFilepath(GPS_DA_HANDLE handle, const char* path) {
  if (path == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  const std::string file = gps::HostPath(path);
  std::vector<uint8_t> bytes;
  if (!win::ReadRegularFile(file, gps::kMaxGpsFileBytes, &bytes)) {
    gps::DebugLine("GPS_DA_LoadByFilepath: cannot read " + file);
    return GPS_KOLM_FILE_OPEN_FAIL;
  }
  gps::DaImage image;
  std::string error;
  if (!gps::ParseDa(bytes, &image, &error)) {
    gps::DebugLine("GPS_DA_LoadByFilepath: " + file + ": " + error);
    return GPS_KOLM_DA_INVALID_FORMAT;
  }
  handle->image = std::move(image);
  handle->path = file;
  handle->loaded = true;
  gps::DebugLine("GPS_DA_LoadByFilepath: " + file + " (" +
                 std::to_string(handle->image.code.size()) + " bytes)");
  return GPS_KOLM_OK;
}
