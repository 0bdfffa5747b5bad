// GPS_RB_*: the readback list.

#include "norvane/gps/handles.h"

using gps::HandleMutex;

int GPS_RB_Create(GPS_RB_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  *handle = new GpsRbObject;
  gps::AddHandle(*handle);
  return GPS_KOLM_OK;
}

int GPS_RB_Destroy(GPS_RB_HANDLE* handle) {
  if (handle == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  const int status = gps::DestroyHandle(*handle);
  if (status == GPS_KOLM_OK) *handle = nullptr;
  return status;
}

int GPS_RB_Append(GPS_RB_HANDLE handle, const char* path, uint32_t addr, uint32_t length) {
  if (path == nullptr || path[0] == '\0') return GPS_KOLM_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (length == 0 || uint64_t{addr} + length > (uint64_t{1} << 32)) return GPS_KOLM_INVALID_RANGE;
  GpsRbEntry entry;
  entry.file = gps::HostPath(path);
  entry.addr = addr;
  entry.length = length;
  handle->entries.push_back(std::move(entry));
  return GPS_KOLM_OK;
}

int GPS_RB_GetCount(GPS_RB_HANDLE handle, unsigned short* count) {
  if (count == nullptr) return GPS_KOLM_INVALID_ARGUMENTS;
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  *count = static_cast<unsigned short>(handle->entries.size());
  return GPS_KOLM_OK;
}

int GPS_RB_SetEnableAttr(GPS_RB_HANDLE handle, unsigned short index, int enable) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (index >= handle->entries.size()) return GPS_KOLM_INDEX_OUT_OF_RANGE;
  handle->entries[index].enabled = enable != 0;
  return GPS_KOLM_OK;
}

int GPS_RB_SetPacketLength(GPS_RB_HANDLE handle, unsigned short length) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  if (!gps::IsLive(handle)) return GPS_KOLM_INVALID_HANDLE;
  if (!gps::ValidPacketLength(length)) return GPS_KOLM_INVALID_PACKET_LENGTH;
  handle->packet_length = length;
  return GPS_KOLM_OK;
}
