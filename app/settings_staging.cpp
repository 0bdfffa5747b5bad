#include "app/settings_staging.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

StagedSettingsFile::StagedSettingsFile(std::string path)
    : path_(std::move(path)), copy_(path_ + ".saving") {}

StagedSettingsFile::~StagedSettingsFile() {
  if (!staged_) return;
  std::error_code ec;
  fs::remove(copy_, ec);
}

bool StagedSettingsFile::Begin(std::string* error) {
  std::error_code ec;
  // A link is followed, so that the file it names is the one replaced.
  if (fs::is_symlink(fs::symlink_status(path_, ec))) {
    const fs::path target = fs::weakly_canonical(path_, ec);
    if (ec) {
      *error = path_ + ": " + ec.message();
      return false;
    }
    path_ = target.string();
  }
  ec.clear();
  copy_ = path_ + ".saving";
  const bool present = fs::exists(path_, ec);
  ec.clear();
  if (present) {
    fs::copy_file(path_, copy_, fs::copy_options::overwrite_existing, ec);
  } else {
    std::ofstream created(copy_, std::ios::binary | std::ios::trunc);
    if (!created) ec = std::make_error_code(std::errc::permission_denied);
  }
  if (ec) {
    *error = copy_ + ": " + ec.message();
    fs::remove(copy_, ec);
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
  std::error_code ec;
  fs::rename(copy_, path_, ec);
  if (ec) {
    *error = path_ + ": " + ec.message();
    return false;
  }
  staged_ = false;
  return true;
}
