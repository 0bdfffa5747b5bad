#pragma once
// Fresh folders under the system's temporary folder (TMPDIR, else /tmp),
// removed with all they hold when the test ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <sys/un.h>

// The folder that fresh temporary folders go in.
inline std::string TempRoot() {
  return std::filesystem::temp_directory_path().string();
}

// The same for a folder that a test makes its XDG_RUNTIME_DIR, where window
// sockets live. A socket's path holds at most 107 bytes: when TMPDIR leaves
// no room for a folder of a 16-letter prefix, "/kestrin/windows/" and a
// title of 32 bytes, the folder goes in /tmp.
inline std::string SocketTempRoot() {
  constexpr size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
  constexpr size_t kRoomInside =
      std::string_view("/0123456789abcdef-XXXXXX/kestrin/windows/").size() + 32;
  const std::string root = TempRoot();
  return root.size() + kRoomInside <= kLongestSocketPath ? root : "/tmp";
}

class TempFolder {
 public:
  // A fresh folder in `root`, named `prefix` and six random characters.
  explicit TempFolder(const std::string& root = TempRoot(),
                      const std::string& prefix = "kestrin-test") {
    std::string pattern = root + "/" + prefix + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    if (made != nullptr) path_ = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes the file `name` in the folder with exactly `bytes`; its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

 private:
  std::string path_;
};
