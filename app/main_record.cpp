// Command-Recording Mode: a launch saves the console configuration that
// does what the launch would have done, instead of running it. Only the
// save dialog's folder changes; no worker starts and no handle is made.
#include <string>

#include "app/tool_state.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "ui/main_form.h"

namespace {

using Writer = void (TMainForm::*)(const std::wstring&);

// Rows of the scenario table. Row 0 stands for every combination that has
// no configuration.
enum ScenarioRow {
  kNotSupported,
  kDownload,
  kDownloadAndReset,
  kDownloadAndFormat,
  kBackupDownloadRestore,
  kBackupDownloadResetRestore,
  kBackupDownloadAndFormatRestore,
  kDownloadWithOtherFormat,
  kResetToFactoryDefault,
  kBackupResetRestore,
  kFormat,
  kBackupFormatRestore,
  kScenarioRows,
};

constexpr Writer kScenarios[kScenarioRows] = {
    nullptr,
    &TMainForm::RecordDownload,
    &TMainForm::RecordDownloadAndReset,
    &TMainForm::RecordDownloadAndFormat,
    &TMainForm::RecordBackupDownloadRestore,
    &TMainForm::RecordBackupDownloadResetRestore,
    &TMainForm::RecordBackupDownloadAndFormatRestore,
    &TMainForm::RecordDownload,
    &TMainForm::RecordResetToFactoryDefault,
    &TMainForm::RecordBackupResetRestore,
    &TMainForm::RecordFormat,
    &TMainForm::RecordBackupFormatRestore,
};

// `plain` without backup and restore, `backup` with "Backup -> Download/
// Format -> Restore"; a restore without the backup before it ("Download/
// Format -> Restore", "Restore Only") has no configuration.
ScenarioRow ByBackupRestore(ScenarioRow plain, ScenarioRow backup) {
  if (g_BackupRestoreOption == BACKUP_RESTORE_NONE) return plain;
  if (g_BackupRestoreOption == BACKUP_STEP_RESTORE) return backup;
  return kNotSupported;
}

ScenarioRow ChooseScenario() {
  if (g_Operation == OP_DOWNLOAD) {
    switch (g_FormatAfterDownloadOption) {
      case FORMAT_NONE:
        return ByBackupRestore(kDownload, kBackupDownloadRestore);
      case FORMAT_RESET_TO_FACTORY_DEFAULT:
        return ByBackupRestore(kDownloadAndReset, kBackupDownloadResetRestore);
      case FORMAT_FAT_AUTO:
      case FORMAT_FAT_MANUAL:
        return ByBackupRestore(kDownloadAndFormat, kBackupDownloadAndFormatRestore);
      default:
        // The download setting carries the other format actions; a backup
        // asked for is kept around it.
        return ByBackupRestore(kDownloadWithOtherFormat, kBackupDownloadRestore);
    }
  }
  if (g_Operation == OP_FORMAT) {
    switch (g_FormatOption) {
      case FORMAT_RESET_TO_FACTORY_DEFAULT:
        return ByBackupRestore(kResetToFactoryDefault, kBackupResetRestore);
      case FORMAT_FAT_AUTO:
      case FORMAT_FAT_MANUAL:
      case FORMAT_TOTAL:
        return ByBackupRestore(kFormat, kBackupFormatRestore);
      default:
        return kNotSupported;
    }
  }
  return kNotSupported;
}

}  // namespace

void TMainForm::SaveRecordedCommands() {
  const Writer writer = kScenarios[ChooseScenario()];
  if (writer == nullptr) {
    vcl::MessageDlg("This operation is not supported in Command-Recording Mode", vcl::mtError,
                    vcl::mbOK);
    return;
  }
  if (g_RecordFolder.IsEmpty()) g_RecordFolder = vcl::GetCurrentDir();

  vcl::TSaveDialog dialog(nullptr);
  dialog.SetFileName("config.xml");
  dialog.SetFilter("Kestrin Console Mode config files (*.xml)|*.xml");
  dialog.SetDefaultExt("xml");
  dialog.SetInitialDir(g_RecordFolder);
  if (!dialog.Execute()) return;

  const std::string path = dialog.FileName().str();
  g_RecordFolder = AnsiString(win::ExtractFilePath(path));
  (this->*writer)(win::AnsiToWide(path));
}
