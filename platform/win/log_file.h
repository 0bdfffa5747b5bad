#pragma once
// A debug log file: each line carries the local time and is flushed at once,
// so that it is in the file even if the process dies next. Safe from any
// thread.

#include <cstdio>
#include <mutex>
#include <string>

namespace win {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens the file at `path` (a path of this system) to append to it, or
  // emptied first with `empty`, in place of the one open before. The
  // per-user state folder, which a drive path such as "C:\x.log" stands
  // for, is made when missing; any other folder must exist. False when the
  // file cannot be opened, or a link stands at `path`: the file open before
  // stays open.
  bool Open(const std::string& path, bool empty = false);
  void Close();
  bool IsOpen() const;
  // Writes one line when the file is open.
  void Line(const std::string& text);

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace win
