#include "platform/win/ports.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/com_name.h"
#include "platform/win/files.h"
#include "platform/win/format.h"
#include "platform/win/runtime_folder.h"
#include "platform/win/trim.h"

namespace win {

std::string PortFolder() {
  const char* dir = std::getenv("KESTRIN_PORT_DIR");
  if (dir != nullptr && dir[0] != '\0') return dir;
  return RuntimeFolder() + "/ports";
}

bool EnsurePortFolder() {
  std::string folder = PortFolder();
  // The default folder lives in a shared place (/tmp) when there is no
  // runtime folder: insist it is ours. A folder named by KESTRIN_PORT_DIR
  // is the user's own choice and only has to exist.
  const char* chosen = std::getenv("KESTRIN_PORT_DIR");
  if (chosen != nullptr && chosen[0] != '\0') {
    struct stat st;
    return stat(folder.c_str(), &st) == 0 || EnsurePrivateFolder(folder);
  }
  return EnsurePrivateFolder(RuntimeFolder()) && EnsurePrivateFolder(folder);
}

std::string ComEntryPath(int com) {
  return PortFolder() + "/COM" + std::to_string(com);
}

std::vector<int> ListFolderComPorts() {
  std::vector<int> ports;
  std::string folder = PortFolder();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return ports;
  while (dirent* entry = readdir(dir)) {
    int com = ComNumberOfPortName(entry->d_name);
    if (com == 0) continue;
    struct stat st;
    std::string path = folder + "/" + entry->d_name;
    if (stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) ports.push_back(com);
  }
  closedir(dir);
  std::sort(ports.begin(), ports.end());
  return ports;
}

bool PublishComPort(int com, const std::string& device_path) {
  if (com < 1 || device_path.empty()) return false;
  if (!EnsurePortFolder()) return false;
  // A link under a temporary name renamed over the entry replaces it in
  // one step: a reader never sees the port missing.
  std::string entry = ComEntryPath(com);
  std::string temp = entry + ".new." + std::to_string(static_cast<long long>(getpid()));
  unlink(temp.c_str());
  if (symlink(device_path.c_str(), temp.c_str()) != 0) return false;
  if (rename(temp.c_str(), entry.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool UnpublishComPort(int com) {
  if (com < 1) return false;
  // The answers first: a port that is listed always has its answers.
  std::string prefix = "COM" + std::to_string(com) + ".ioctl-";
  std::string folder = PortFolder();
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
        unlink((folder + "/" + entry->d_name).c_str());
      }
    }
    closedir(dir);
  }
  std::string entry = ComEntryPath(com);
  return unlink(entry.c_str()) == 0 || errno == ENOENT;
}

std::string IoControlAnswerPath(int com, uint32_t code) {
  return ComEntryPath(com) + ".ioctl-" + Format("%08X", static_cast<unsigned>(code));
}

bool PublishIoControlAnswer(int com, uint32_t code, const std::string& answer) {
  if (com < 1) return false;
  return WriteWholeFileAtomic(IoControlAnswerPath(com, code), answer);
}

std::string UsbIdPath(int com) {
  return ComEntryPath(com) + ".usbid";
}

std::string ReadUsbIdFile(const std::string& path) {
  std::string text;
  if (!ReadRegularFile(path, kMaxUsbIdBytes, &text)) return {};
  return std::string(TrimBlanks(std::string_view(text).substr(0, text.find('\n'))));
}

std::string FolderUsbId(int com) {
  return ReadUsbIdFile(UsbIdPath(com));
}

bool PublishUsbId(int com, const std::string& usb_id) {
  if (com < 1 || !EnsurePortFolder()) return false;
  return WriteWholeFileAtomic(UsbIdPath(com), usb_id + "\n");
}

}  // namespace win
