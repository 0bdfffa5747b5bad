#pragma once
// The Kolm download list of one console download setting: the scatter or
// configuration file parsed, its images loaded, the packet length set and
// exactly the images of the setting's download list enabled.

#include <string>
#include <vector>

#include "common/non_copyable.h"
#include "platform/norvane/kolm.h"

namespace ConsoleMode {

class DownloadSetting;

class DownloadHandle : NonCopyable {
 public:
  // Builds the list and prints it. A file that does not parse, a download
  // list that is empty or names an image the load lacks, or an enabled
  // image whose file cannot be loaded, raises a runtime error that names
  // the file: such a configuration never reaches the phone.
  explicit DownloadHandle(const DownloadSetting& setting);
  ~DownloadHandle();

  DL_HANDLE& GetHandle() { return m_Handle; }

 private:
  void Build(const DownloadSetting& setting);
  void Release();
  void CheckDownloadList(const DownloadSetting& setting, const std::vector<std::string>& list,
                         bool configFile);
  bool EnableConfigFileImages(const std::vector<std::string>& list);
  bool EnableScatterImages(const std::vector<std::string>& list);
  void PrintImages();
  void CheckImagesReady(const DownloadSetting& setting);

  DL_HANDLE m_Handle = nullptr;
};

// The items of the setting's "download-list$download-item", in order;
// empty when the key is absent or not a list.
std::vector<std::string> GetDownloadList(const DownloadSetting& setting);

}  // namespace ConsoleMode
