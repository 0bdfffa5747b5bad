#include "app/recording_log.h"

#include <ctime>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

constexpr uint64_t kMaxLogBytes = 1024 * 1024;

std::string LocalTimeLine() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "[%Y-%m-%d %H:%M:%S] command recording\n", &local);
  return text;
}

}  // namespace

std::string RecordingLogPath() {
  return win::StateFolder() + "/command_recording.log";
}

void AddToRecordingLog(const std::string& listing) {
  if (!win::CreateFolders(win::StateFolder())) return;
  const std::string path = RecordingLogPath();
  std::string log;
  const win::FileAttributes old = win::GetFileAttributes(path);
  if (old.exists && !old.is_directory && old.size <= kMaxLogBytes &&
      !win::ReadRegularFile(path, kMaxLogBytes, &log)) {
    return;
  }
  log += LocalTimeLine();
  log += listing;
  win::WriteWholeFileAtomic(path, log);
}
