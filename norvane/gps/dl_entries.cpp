// GPS_DL_*: the firmware images of a scatter file.

#include "norvane/gps/debug_log.h"
#include "norvane/gps/handles.h"
#include "platform/win/files.h"

using gps::HandleMutex;

int GPS_DL_Create(GPS_DL_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  *handle = new GpsDlObject;
  gps::AddHandle(*handle);
  return GPS_KOLM_OK;
}

int GPS_DL_Destroy(GPS_DL_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  const int status = gps::DestroyHandle(*handle);
  if (status == GPS_KOLM_OK) *handle = nullptr;
  return status;
}

int GPS_DL_LoadScatter(GPS_DL_HANDLE handle, const char* path) {
  if (path == nullptr) return GPS_KOLM_SCATTER_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_SCATTER_INVALID_ARGUMENTS;
  const std::string file = gps::HostPath(path);
  std::string text;
  if (!win::ReadRegularFile(file, gps::kMaxGpsFileBytes, &text)) {
    gps::DebugLine("GPS_DL_LoadScatter: cannot open " + file);
    return GPS_KOLM_SCATTER_FILE_OPEN_FAIL;
  }
  std::vector<gps::ScatterRegion> regions;
  std::string error;
  const int status = gps::ParseScatter(text, &regions, &error);
  if (status != GPS_KOLM_OK) {
    gps::DebugLine("GPS_DL_LoadScatter: " + file + ": " + error);
    return status;
  }
  handle->images.clear();
  for (const gps::ScatterRegion& region : regions) {
    GpsDlImage image;
    image.region = region;
    handle->images.push_back(std::move(image));
  }
  handle->scatter_loaded = true;
  gps::DebugLine("GPS_DL_LoadScatter: " + file + " (" + std::to_string(regions.size()) +
                 " regions)");
  return GPS_KOLM_OK;
}

int GPS_DL_GetCount(GPS_DL_HANDLE handle, unsigned short* count) {
  if (count == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  *count = static_cast<unsigned short>(handle->images.size());
  return GPS_KOLM_OK;
}

int GPS_DL_Rom_SetEnableAttr(GPS_DL_HANDLE handle, unsigned short index, int enable) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (index >= handle->images.size()) return GPS_KOLM_INDEX_OUT_OF_RANGE;
  handle->images[index].enabled = enable != 0;
  return GPS_KOLM_OK;
}

int GPS_DL_Rom_LoadByFilepath(GPS_DL_HANDLE handle, unsigned short index, const char* path) {
  if (path == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (index >= handle->images.size()) return GPS_KOLM_INDEX_OUT_OF_RANGE;
  GpsDlImage& image = handle->images[index];
  const std::string file = gps::HostPath(path);
  std::vector<uint8_t> data;
  if (!win::ReadRegularFile(file, gps::kMaxGpsFileBytes, &data)) {
    gps::DebugLine("GPS_DL_Rom_LoadByFilepath: cannot read " + file);
    return GPS_KOLM_FILE_OPEN_FAIL;
  }
  if (data.empty() || data.size() > image.region.length) {
    gps::DebugLine("GPS_DL_Rom_LoadByFilepath: " + file + " holds " + std::to_string(data.size()) +
                   " bytes; region " + image.region.name + " takes 1 to " +
                   std::to_string(image.region.length));
    return GPS_KOLM_FW_INVALID_FORMAT;
  }
  image.file = file;
  image.data = std::move(data);
  image.loaded = true;
  return GPS_KOLM_OK;
}

int GPS_DL_SetPacketLength(GPS_DL_HANDLE handle, unsigned short length) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (!gps::ValidPacketLength(length)) return GPS_KOLM_INVALID_PACKET_LENGTH;
  handle->packet_length = length;
  return GPS_KOLM_OK;
}
