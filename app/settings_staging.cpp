#include "app/settings_staging.h"

#include <filesystem>
#include <system_error>

#include "platform/win/files.h"

namespace fs = std::filesystem;

StagedSettingsFile::StagedSettingsFile(std::string path)
    : path_(std::move(path)), copy_(path_ + ".saving") {}

StagedSettingsFile::~StagedSettingsFile() {
  if (!staged_) return;
  std::error_code ec;
  fs::remove(copy_, ec);
}

bool StagedSettingsFile::Begin(std::string* error) {
  // A link is followed, so that the file it names is the one replaced.
  const std::string target = win::SaveTargetOf(path_, error);
  if (target.empty()) return false;
  path_ = target;
  copy_ = path_ + ".saving";
  std::error_code ec;
  const bool present = fs::exists(path_, ec);
  std::string why;
  // The copy is written whole or not at all, so a failure leaves nothing.
  const bool made = present ? win::CopyFile(path_, copy_, false, &why)
                            : win::WriteWholeFileAtomic(copy_, std::string(), &why);
  if (!made) {
    *error = why;
    return false;
  }
  staged_ = true;
  return true;
}

bool StagedSettingsFile::Commit(std::string* error) {
  if (!staged_) {
    *error = path_ + ": nothing to save";
    return false;
  }
  if (!win::RenamePath(copy_, path_, error)) return false;
  staged_ = false;
  return true;
}
