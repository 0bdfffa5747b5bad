#pragma once
// The Kolm download list of one console download setting: the scatter or
// configuration file parsed, its images loaded, the packet length set and
// exactly the images of the setting's download list enabled.

#include <string>
#include <vector>

#include "console/non_copyable.h"
#include "platform/norvane/kolm.h"

namespace ConsoleMode {

class DownloadSetting;

class DownloadHandle : NonCopyable {
 public:
  // Builds the list and prints it. A file that does not parse, or an
  // enabled image whose file cannot be loaded, raises a runtime error that
  // names the file: such a configuration never reaches the phone.
  explicit DownloadHandle(const DownloadSetting& setting);
  ~DownloadHandle();

  DL_HANDLE& GetHandle() { return m_Handle; }

 private:
  void Release();
  bool EnableConfigFileImages(const std::vector<std::string>& list);
  bool EnableScatterImages(const std::vector<std::string>& list);
  void PrintImages();
  void CheckImagesReady(const std::string& path);

  DL_HANDLE m_Handle = nullptr;
};

// The items of the setting's "download-list$download-item", in order;
// empty when the key is absent or not a list.
std::vector<std::string> GetDownloadList(const DownloadSetting& setting);

}  // namespace ConsoleMode
