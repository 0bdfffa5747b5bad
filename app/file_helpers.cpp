#include "app/file_helpers.h"

#include <sys/stat.h>

#include <new>
#include <string>

#include "platform/win/paths.h"

file_open_sentry::~file_open_sentry() {
  if (m_Armed && *m_File != nullptr) {
    std::fclose(*m_File);
    *m_File = nullptr;
  }
}

namespace {

// Opens the file of a program path; null when it cannot be opened. A
// folder opens for reading on Linux, but is no file to read.
FILE* OpenMapped(const char* path, const char* mode) {
  const std::string mapped = win::MapPath(path);
  struct stat info {};
  if (stat(mapped.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
  return std::fopen(mapped.c_str(), mode);
}

// Length and time of an open file; false when its status cannot be read.
bool StatOpenFile(FILE* file, uint64_t* size, std::time_t* modified) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return false;
  *size = static_cast<uint64_t>(info.st_size);
  *modified = info.st_mtime;
  return true;
}

}  // namespace

int GetFileLength(const char* path, uint32_t* length, std::time_t* modified) {
  if (path == nullptr || path[0] == '\0' || length == nullptr) return FILE_BAD_ARGUMENT;
  FILE* file = OpenMapped(path, "rb");
  file_open_sentry sentry(file);
  if (file == nullptr) return FILE_CANNOT_OPEN;
  uint64_t size = 0;
  std::time_t time = 0;
  if (!StatOpenFile(file, &size, &time)) return FILE_NO_STATUS;
  if (size == 0) return FILE_EMPTY;
  const uint64_t even = size + (size & 1);
  if (even > UINT32_MAX) return FILE_TOO_LARGE;
  *length = static_cast<uint32_t>(even);
  if (modified != nullptr) *modified = time;
  return FILE_OK;
}

int ReadWholeFile(const char* path, uint8_t** buffer, uint32_t* length, std::time_t* modified) {
  if (buffer == nullptr || length == nullptr) return FILE_BAD_ARGUMENT;
  uint32_t padded = 0;
  std::time_t time = 0;
  const int status = GetFileLength(path, &padded, &time);
  if (status != FILE_OK) return status;

  FILE* file = OpenMapped(path, "rb");
  file_open_sentry sentry(file);
  if (file == nullptr) return FILE_CANNOT_OPEN;
  uint64_t size = 0;
  std::time_t unused = 0;
  if (!StatOpenFile(file, &size, &unused)) return FILE_NO_STATUS;
  // The file may have changed since its length was taken: read what the
  // buffer holds and require the file to fill it up to its real size.
  const uint64_t wanted = size < padded ? size : padded;

  uint8_t* data = new (std::nothrow) uint8_t[padded];
  if (data == nullptr) return FILE_NO_MEMORY;
  const size_t got = std::fread(data, 1, static_cast<size_t>(wanted), file);
  if (got != wanted || wanted + 1 < padded) {
    delete[] data;
    return FILE_SHORT_READ;
  }
  for (uint64_t i = wanted; i < padded; ++i) data[i] = 0;

  delete[] * buffer;
  *buffer = data;
  *length = padded;
  if (modified != nullptr) *modified = time;
  return FILE_OK;
}

int SaveBufferToFile(const char* path, const uint8_t* data, uint32_t length) {
  if (path == nullptr || path[0] == '\0' || data == nullptr || length == 0) {
    return FILE_BAD_ARGUMENT;
  }
  FILE* file = OpenMapped(path, "wb");
  if (file == nullptr) return FILE_CANNOT_OPEN;
  const size_t written = std::fwrite(data, 1, length, file);
  // Buffered bytes reach the file only at the flush: a full disk shows there.
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (written != length || !flushed || !closed) return FILE_NO_STATUS;
  return FILE_OK;
}
