// The writers of the command recording: each saves the general setting and,
// in the order console mode runs them, the command settings of one scenario.
#include <string>

#include "console/command_settings.h"
#include "console/config.h"
#include "console/general_setting.h"
#include "platform/win/text.h"
#include "ui/main_form.h"

namespace {

void Save(const ConsoleMode::Config& config, const std::wstring& path) {
  config.Save(win::WideToAnsi(path));
}

}  // namespace

void TMainForm::RecordDownload(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildDownloadSetting());
  Save(config, path);
}

// The download setting carries the format after the download.
void TMainForm::RecordDownloadAndFormat(const std::wstring& path) {
  RecordDownload(path);
}

void TMainForm::RecordDownloadAndReset(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildDownloadSetting());
  config.AddCommandSetting(BuildResetToFactoryDefaultSetting(false));
  Save(config, path);
}

void TMainForm::RecordFormat(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildFormatSetting());
  Save(config, path);
}

void TMainForm::RecordResetToFactoryDefault(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildResetToFactoryDefaultSetting(false));
  Save(config, path);
}

void TMainForm::RecordBackupDownloadRestore(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildBackupSetting(true));
  config.AddCommandSetting(BuildDownloadSetting());
  config.AddCommandSetting(BuildRestoreSetting(false));
  Save(config, path);
}

// The download setting carries the format after the download.
void TMainForm::RecordBackupDownloadAndFormatRestore(const std::wstring& path) {
  RecordBackupDownloadRestore(path);
}

void TMainForm::RecordBackupDownloadResetRestore(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildBackupSetting(true));
  config.AddCommandSetting(BuildDownloadSetting());
  config.AddCommandSetting(BuildResetToFactoryDefaultSetting(true));
  config.AddCommandSetting(BuildRestoreSetting(false));
  Save(config, path);
}

void TMainForm::RecordBackupFormatRestore(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildBackupSetting(true));
  config.AddCommandSetting(BuildFormatSetting());
  config.AddCommandSetting(BuildRestoreSetting(false));
  Save(config, path);
}

void TMainForm::RecordBackupResetRestore(const std::wstring& path) {
  ConsoleMode::Config config;
  config.SetGeneralSetting(BuildGeneralSetting());
  config.AddCommandSetting(BuildBackupSetting(true));
  config.AddCommandSetting(BuildResetToFactoryDefaultSetting(true));
  config.AddCommandSetting(BuildRestoreSetting(false));
  Save(config, path);
}
