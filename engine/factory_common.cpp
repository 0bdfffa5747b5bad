#include "engine/factory_common.h"

#include <string>

#include "app/tool_state.h"
#include "common/backup_folders.h"
#include "common/phone_rid.h"
#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/run_retries.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"

namespace {

constexpr uint32_t kRidQueryMs = 500;
constexpr uint32_t kRidReadMs = 2000;

vcl::AnsiString ComNumberName() {
  return vcl::AnsiString(std::to_string(g_ComPort.load()));
}

}  // namespace

int ConnectZeltoTarget(tboot_1& worker, BootResult& out) {
  int status = 0;
  if (g_UsbDownload) {
    ZeltoUsbConnectArg arg;
    ZeltoUsbConnectResult result;
    BuildZeltoUsbConnectArg(worker, arg, result);
    status = ZELTO_ConnectWithTargetUsb(&arg, &g_StopFlag, &result);
    out = result.m_boot_result;
  } else {
    ZeltoConnectArg arg;
    ZeltoConnectResult result;
    BuildZeltoConnectArg(worker, arg, result);
    status = ZELTO_ConnectWithTarget(&arg, &g_StopFlag, &result);
    out = result.m_boot_result;
  }
  return status;
}

bool GetBackupFolderName(tboot_1&, vcl::AnsiString& name, bool& preserve, bool useComNumber) {
  if (useComNumber) {
    name = ComNumberName();
    return true;
  }
  name = vcl::AnsiString();
  const PhoneRid rid = ReadPhoneRid(kRidQueryMs, kRidReadMs);
  if (rid.kind == PhoneRid::Kind::Failed) return false;
  // A phone without RID, or a RID that is no plain folder name (too long,
  // or with a path separator, a dot or any other character), never becomes
  // a path.
  if (rid.kind == PhoneRid::Kind::None || !IsRidFolderName(rid.text)) {
    name = ComNumberName();
    preserve = false;
    return true;
  }
  name = vcl::AnsiString(rid.text);
  return true;
}

int CreateBackupFolder(const vcl::AnsiString& name, vcl::AnsiString& folder, std::string* error) {
  folder = vcl::AnsiString(BackupFolderOf(name.str()));
  if (!RecoverBackupFolder(name.str(), error)) return 0;
  switch (StateOfBackupFolder(name.str())) {
    case BackupFolderState::Missing:
      return 2;
    case BackupFolderState::Folder:
      return 1;
    case BackupFolderState::Link:
      if (error != nullptr)
        *error = folder.str() + " is a link; a backup is never written through it";
      return 0;
    case BackupFolderState::NotAFolder:
      break;
  }
  if (error != nullptr) *error = folder.str() + " is not a folder";
  return 0;
}

bool ZeltoUsbWait(tboot_1& worker) {
  if (!g_UsbDownload) return true;
  int port = 0;
  if (!worker.WaitForNewComPort(port)) return false;
  g_ComPort.store(port);
  worker.SyncSetStatusPanel(2, "COM" + vcl::AnsiString(std::to_string(port)));
  return true;
}

void ShowZeltoStage(tboot_1& worker, const char* text, vcl::TColor color) {
  worker.m_StageText = text;
  worker.m_StageColor = color;
}

int ResetWithRetries(tboot_1& worker) {
  return WithRetries<&tboot_1::EnterZeltoResetFactoryDefault>(&worker);
}

bool ResetComesFirst() {
  return g_FormatAfterDownloadOption == FORMAT_RESET_TO_FACTORY_DEFAULT ||
         (g_Operation == OP_FORMAT && g_FormatOption == FORMAT_RESET_TO_FACTORY_DEFAULT);
}

bool RestoreOrUploadFollowsStep() {
  return g_BackupRestoreOption == BACKUP_STEP_RESTORE ||
         g_BackupRestoreOption == STEP_THEN_RESTORE || g_UploadOption == STEP_THEN_UPLOAD;
}
