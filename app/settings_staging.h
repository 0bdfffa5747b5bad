#pragma once
// A save of the settings file as one step: the current file is copied to a
// working copy beside it, the save writes the copy, and Commit renames the
// copy over the file. A reader, or a crash at any moment, sees the old file
// or the new one whole; sections the save does not touch stay as they were.
// An uncommitted copy is removed.

#include <string>

class StagedSettingsFile {
 public:
  explicit StagedSettingsFile(std::string path);
  ~StagedSettingsFile();
  StagedSettingsFile(const StagedSettingsFile&) = delete;
  StagedSettingsFile& operator=(const StagedSettingsFile&) = delete;

  // Makes the working copy; false with `*error` when it cannot be made.
  bool Begin(std::string* error);
  const std::string& CopyPath() const { return copy_; }
  // Replaces the file by the copy; false with `*error` (the file is then
  // left as it was).
  bool Commit(std::string* error);

 private:
  std::string path_;
  std::string copy_;
  bool staged_ = false;
};
