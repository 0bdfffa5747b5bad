#include "app/file_helpers.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string>

#include "platform/win/files.h"
#include "platform/win/paths.h"

file_open_sentry::~file_open_sentry() {
  if (m_Armed && *m_File != nullptr) {
    std::fclose(*m_File);
    *m_File = nullptr;
  }
}

namespace {

// Opens a regular file of a program path for reading; null when it cannot
// be opened. A folder opens for reading on Linux but is no file to read,
// and a pipe or device would wait or never end: neither is opened.
FILE* OpenMapped(const char* path) {
  const std::string mapped = win::MapPath(path);
  if (win::KindOfPath(mapped) != win::PathKind::RegularFile) return nullptr;
  return std::fopen(mapped.c_str(), "rb");
}

// Length and time of an open file; false when its status cannot be read.
bool StatOpenFile(FILE* file, uint64_t* size, std::time_t* modified) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0) return false;
  // The path may have become a folder since OpenMapped looked at it.
  if (S_ISDIR(info.st_mode)) return false;
  *size = static_cast<uint64_t>(info.st_size);
  *modified = info.st_mtime;
  return true;
}

}  // namespace

int GetFileLength(const char* path, uint32_t* length, std::time_t* modified) {
  if (path == nullptr || path[0] == '\0' || length == nullptr) return FILE_BAD_ARGUMENT;
  FILE* file = OpenMapped(path);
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

int ReadWholeFile(const char* path, uint8_t** buffer, uint32_t* length) {
  if (path == nullptr || path[0] == '\0' || buffer == nullptr || length == nullptr) {
    return FILE_BAD_ARGUMENT;
  }
  // At most the bytes whose even length still fits in 32 bits.
  constexpr uint64_t kMaxBytes = UINT32_MAX - 1;
  win::FileReadError why;
  std::string text;
  if (!win::ReadRegularFile(win::MapPath(path), kMaxBytes, &text, &why)) {
    switch (why.kind) {
      case win::ReadFailure::kTooLarge:
        return FILE_TOO_LARGE;
      case win::ReadFailure::kMissing:
      case win::ReadFailure::kFolder:
      case win::ReadFailure::kNotRegular:
      case win::ReadFailure::kCannotOpen:
        return FILE_CANNOT_OPEN;
      default:
        return FILE_SHORT_READ;
    }
  }
  if (text.empty()) return FILE_EMPTY;

  const uint32_t padded = static_cast<uint32_t>(text.size() + (text.size() & 1));
  uint8_t* data = new (std::nothrow) uint8_t[padded];
  if (data == nullptr) return FILE_NO_MEMORY;
  std::memcpy(data, text.data(), text.size());
  if (padded != text.size()) data[text.size()] = 0;

  delete[] * buffer;
  *buffer = data;
  *length = padded;
  return FILE_OK;
}

int SaveBufferToFile(const char* path, const uint8_t* data, uint32_t length) {
  if (path == nullptr || path[0] == '\0' || data == nullptr || length == 0) {
    return FILE_BAD_ARGUMENT;
  }
  // The old file stays whole until every byte of the new one is on disk.
  win::AtomicFileWriter file;
  if (!file.Open(win::MapPath(path))) return FILE_CANNOT_OPEN;
  if (!file.Write(data, length) || !file.Commit()) return FILE_NO_STATUS;
  return FILE_OK;
}
