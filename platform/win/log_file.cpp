#include "platform/win/log_file.h"

#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace win {

LogFile::~LogFile() {
  Close();
}

bool LogFile::Open(const std::string& path, bool empty) {
  if (ExtractFileDir(path) == StateFolder()) CreateFolders(StateFolder());
  // A link at the path is refused, not written through.
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  const int fd = open(path.c_str(), flags | (empty ? O_TRUNC : 0), 0666);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "a");
  if (file == nullptr) {
    close(fd);
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
  return true;
}

void LogFile::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool LogFile::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_ != nullptr;
}

void LogFile::Line(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_ == nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(file_, "[%s] %s\n", stamp, text.c_str());
  std::fflush(file_);
}

}  // namespace win
