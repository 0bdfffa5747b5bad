// "Backup and Restore" and "Upload": two groups of choices that exclude each
// other (a backup or restore choice switches upload off and the reverse),
// the restore folder, and the two backup menu states the worker reads.

#include "app/tool_state.h"
#include "platform/vcl/dialogs.h"
#include "ui/main_form.h"

namespace {

void CheckAlone(vcl::TMenuItem* chosen, std::initializer_list<vcl::TMenuItem*> group) {
  for (vcl::TMenuItem* item : group) item->SetChecked(item == chosen);
}

void BackupRestoreOff(TMainForm& form) {
  CheckAlone(form.NoAction, {form.NoAction, form.BackupRestore, form.Restore, form.RestoreOnly});
  g_BackupRestoreOption = BACKUP_RESTORE_NONE;
}

void UploadOff(TMainForm& form) {
  CheckAlone(form.NoUpload, {form.NoUpload, form.Upload, form.UploadOnly});
  g_UploadOption = UPLOAD_NONE;
}

void ChooseBackupRestore(TMainForm& form, vcl::TMenuItem* item, BackupRestoreOption option) {
  if (item->Checked()) return;
  CheckAlone(item, {form.NoAction, form.BackupRestore, form.Restore, form.RestoreOnly});
  g_BackupRestoreOption = option;
  UploadOff(form);
}

void ChooseUpload(TMainForm& form, vcl::TMenuItem* item, UploadOption option) {
  if (item->Checked()) return;
  CheckAlone(item, {form.NoUpload, form.Upload, form.UploadOnly});
  g_UploadOption = option;
  BackupRestoreOff(form);
}

// At most one of the two folder-name states is checked.
void ToggleExclusive(vcl::TMenuItem* item, vcl::TMenuItem* other) {
  if (item->Checked()) {
    item->SetChecked(false);
  } else {
    item->SetChecked(true);
    other->SetChecked(false);
  }
}

// The folder as an item caption shows it: whole when shorter than 64
// characters, else its drive (if any), "/..." and its last part.
AnsiString RestoreFolderCaption(const AnsiString& folder) {
  if (folder.Length() < 64) return folder;
  const std::string& path = folder.str();
  const std::string drive = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : "";
  const size_t last = path.find_last_of('/');
  const std::string tail = last == std::string::npos ? "/" + path : path.substr(last);
  return AnsiString(drive + "/..." + tail);
}

// A restore choice with the folder it restores from.
void ChooseRestoreFolder(TMainForm& form, vcl::TMenuItem* item, const char* base_caption,
                         BackupRestoreOption option) {
  AnsiString folder;
  if (!vcl::SelectDirectory("Choose the directory which you want to restore", AnsiString(),
                            folder)) {
    return;
  }
  g_RestoreFolder = folder;
  item->SetCaption(AnsiString(base_caption) + " (" + RestoreFolderCaption(folder) + ")");
  ChooseBackupRestore(form, item, option);
  form.RefreshMenuItems();
}

}  // namespace

void TMainForm::NoActionClick(TObject*) {
  BackupRestoreOff(*this);
  RefreshMenuItems();
}

void TMainForm::BackupRestoreClick(TObject*) {
  ChooseBackupRestore(*this, BackupRestore, BACKUP_STEP_RESTORE);
  RefreshMenuItems();
}

void TMainForm::RestoreClick(TObject*) {
  ChooseRestoreFolder(*this, Restore, "Download/Format -> Restore", STEP_THEN_RESTORE);
}

void TMainForm::RestoreOnlyClick(TObject*) {
  ChooseRestoreFolder(*this, RestoreOnly, "Restore Only", RESTORE_ONLY);
}

void TMainForm::PreservebackupdataClick(TObject*) {
  ToggleExclusive(Preservebackupdata, UseCOMPortNumberToStoreBackupData);
}

void TMainForm::UseCOMPortNumberToStoreBackupDataClick(TObject*) {
  ToggleExclusive(UseCOMPortNumberToStoreBackupData, Preservebackupdata);
}

void TMainForm::NoUploadClick(TObject*) {
  UploadOff(*this);
  RefreshMenuItems();
}

void TMainForm::UploadClick(TObject*) {
  ChooseUpload(*this, Upload, STEP_THEN_UPLOAD);
  RefreshMenuItems();
}

void TMainForm::UploadOnlyClick(TObject*) {
  ChooseUpload(*this, UploadOnly, UPLOAD_ONLY);
  RefreshMenuItems();
}

void TMainForm::GetBackupRestoreOptions(bool* preserve, bool* use_com_port_number,
                                        AnsiString* folder) {
  if (preserve != nullptr) *preserve = Preservebackupdata->Checked();
  if (use_com_port_number != nullptr) {
    *use_com_port_number = UseCOMPortNumberToStoreBackupData->Checked();
  }
  const bool restoring = Restore->Checked() || RestoreOnly->Checked();
  if (!restoring) g_RestoreFolder = AnsiString();
  if (folder != nullptr) *folder = restoring ? g_RestoreFolder : AnsiString();
}
