#pragma once
// Replacing a file so that a reader, or a crash at any moment, sees either
// the old contents or the new ones: the new contents go to a temporary file
// in the same folder, are flushed to the disk and renamed over the old file.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

class EFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AtomicWriteStage { kCreateTemp, kWrite, kSync, kRename };

// Writes `data` as the new contents of `path` (a link is followed to the
// file it names). An existing file keeps its permissions. On failure the
// temporary file is removed, the old file is left as it was and
// EFileWriteError names the file and the reason.
void WriteFileAtomically(const std::string& path, std::string_view data);

// Fault injection for tests: called before each stage; a non-zero result is
// taken as that step failing with that errno value.
using AtomicWriteFaultHook = std::function<int(AtomicWriteStage)>;
void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook);

}  // namespace vcl
