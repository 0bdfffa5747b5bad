#pragma once
// The console's download command, and what the commands that load a DA
// share: the DA handle's guard and the reading of side files.

#include <cstdint>
#include <string>
#include <vector>

#include "common/non_copyable.h"
#include "console/command.h"
#include "console/command_settings.h"
#include "console/download_handle.h"
#include "console/general_setting.h"

namespace ConsoleMode {

// Creates a DA handle and releases it (unload, destroy) when it goes.
class DAHandleInitializer : NonCopyable {
 public:
  explicit DAHandleInitializer(DA_HANDLE* handle) : m_Handle(handle) { DA_Create(m_Handle); }
  ~DAHandleInitializer() {
    DA_Unload(*m_Handle);
    DA_Destroy(m_Handle);
  }

 private:
  DA_HANDLE* m_Handle;
};

// Loads the DA of the general copy and writes its version into the
// performance record. False after "DA_Load() failed: " and the library's
// text.
bool LoadDownloadAgent(const GeneralSetting& general, DA_HANDLE handle);

// The whole of a secure RO file: a regular file of at most
// kMaxSecureRoBytes; false with `*error` naming it and what it is instead.
bool ReadFileContents(const std::string& path, std::vector<uint8_t>* contents, std::string* error);

// Makes the general copy's "scatter-file-path" that of the command's own set.
void CopyScatterPath(GeneralSetting& general, const KestrinParameter& own);

class DownloadCommand : public Command {
 public:
  DownloadCommand(const GeneralSetting& general, const DownloadSetting& setting);
  bool Execute() override;

 private:
  GeneralSetting m_GeneralSetting;
  DownloadSetting m_DownloadSetting;
  DownloadHandle m_DownloadHandle;
};

// The secure RO file that lies beside a scatter file ("SECURE_RO" in the
// scatter's folder, or in the current folder for a scatter path without one).
std::string SecureRoPathBeside(const std::string& scatterPath);

}  // namespace ConsoleMode
