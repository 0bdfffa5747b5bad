#pragma once
// Whole-file helpers of the window: every side file, parameter file, OTP
// file and boot certificate is read through ReadWholeFile, and read-back
// data is saved (atomically) with SaveBufferToFile. Paths are the program's texts; they
// go through the one path mapping (win::MapPath).

#include <cstdint>
#include <cstdio>
#include <ctime>

// Results of GetFileLength and ReadWholeFile.
enum FileHelperResult : int {
  FILE_OK = 0,
  FILE_BAD_ARGUMENT = 1,  // null or empty path, null output pointer
  FILE_CANNOT_OPEN = 2,   // the file cannot be opened for reading (or, saving, created)
  FILE_NO_STATUS = 3,     // its status cannot be read (saving: a write failed)
  FILE_EMPTY = 4,
  FILE_NO_MEMORY = 5,
  FILE_SHORT_READ = 6,
  FILE_TOO_LARGE = 7,  // larger than a 32-bit length can describe
};

// Closes the file it watches when it goes out of scope, and clears the
// caller's pointer.
class file_open_sentry {
 public:
  explicit file_open_sentry(FILE*& file) : m_File(&file), m_Armed(true) {}
  ~file_open_sentry();
  file_open_sentry(const file_open_sentry&) = delete;
  file_open_sentry& operator=(const file_open_sentry&) = delete;

 private:
  FILE** m_File;
  bool m_Armed;
};

// The file's length rounded up to an even number of bytes (the libraries
// take parameter data in 16-bit words), and its modification time when
// `modified` is given.
int GetFileLength(const char* path, uint32_t* length, std::time_t* modified);

// Reads the whole file, in one read, into a new buffer of its length
// rounded up to an even number of bytes; for a file of odd size the last
// byte of the buffer is 0. On success the old buffer (when *buffer was set)
// is freed with delete[] and replaced; on any failure *buffer and *length
// stay as they were.
int ReadWholeFile(const char* path, uint8_t** buffer, uint32_t* length);

// 0 success; 1 a null or empty path, null data or length 0; 2 the file
// cannot be created; 3 not every byte reached the file.
int SaveBufferToFile(const char* path, const uint8_t* data, uint32_t length);
