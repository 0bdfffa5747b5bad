#pragma once
// Writing a file so that a reader, or a crash at any moment, sees the old
// contents or the new ones whole, never a part.
//
// The bytes go to a temporary file of the writer's own beside the file
// (".NAME.tmp-PID-N", so that two writers of one file never share it).
// Writeback to the disk begins behind the writes as the file grows; Commit
// flushes the rest, renames it over the file and flushes the folder, so
// that the rename survives a power loss too. The space of a big file it
// replaced comes back a moment after Commit returns. A writer that ends
// without Commit removes its temporary file; one that a killed process left
// behind is removed by the next writer of the same file.
//
// A link at the path is replaced, not followed. A path that names a device
// (/dev/null, a serial port) is written in place: there is no file to
// replace. A folder is refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  // Abandons an uncommitted write.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Starts the new contents of `path`. On failure `*error` names the path
  // and the reason, and nothing was made.
  bool Open(const std::string& path, std::string* error = nullptr);
  // Appends bytes. A failure abandons the write.
  bool Write(const void* data, size_t len, std::string* error = nullptr);
  // Makes the new contents the file's. A failure abandons the write and
  // leaves the old file as it was. The new file keeps the permissions of
  // the one it replaces (a new one: 0666 less the umask).
  bool Commit(std::string* error = nullptr);
  // Drops what was written; the old file stays as it was.
  void Abandon();
  // Gives the new file these permissions (e.g. 0600) in place of the old
  // file's.
  bool SetPermissions(unsigned mode, std::string* error = nullptr);

  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool Fail(const char* what, int err, std::string* error);

  std::string path_;
  std::string temp_;  // empty when the file is written in place
  int fd_ = -1;
  uint64_t written_ = 0;       // bytes written so far
  uint64_t written_back_ = 0;  // of them, those whose writeback has begun
};

// The whole file in one step, through AtomicFileWriter.
bool WriteWholeFileAtomic(const std::string& path, const void* data, size_t len,
                          std::string* error = nullptr);
inline bool WriteWholeFileAtomic(const std::string& path, const std::string& data,
                                 std::string* error = nullptr) {
  return WriteWholeFileAtomic(path, data.data(), data.size(), error);
}
inline bool WriteWholeFileAtomic(const std::string& path, const std::vector<uint8_t>& data,
                                 std::string* error = nullptr) {
  return WriteWholeFileAtomic(path, data.data(), data.size(), error);
}

// For tests: called before each stage of every write; a non-zero result is
// taken as that stage failing with that errno value.
enum class AtomicWriteStage { kCreateTemp, kWrite, kSync, kRename };
using AtomicWriteFaultHook = std::function<int(AtomicWriteStage)>;
void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook);

}  // namespace win
