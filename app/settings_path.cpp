#include "app/settings_path.h"

#include "platform/win/files.h"
#include "platform/win/paths.h"

vcl::AnsiString ToolSettingsFile() {
  win::CreateFolders(win::ConfigFolder());
  return vcl::AnsiString(win::SettingsFilePath());
}
