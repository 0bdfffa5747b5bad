#include "engine/factory_common.h"

#include <cstring>
#include <string>

#include "app/tool_state.h"
#include "engine/backup_folders.h"
#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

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
  const int query = ZELTO_QueryTargetFunction(kRidQueryMs, "ZELTO_MISC_GetRID");
  name = vcl::AnsiString();
  if (query != 0) {
    name = ComNumberName();
    preserve = false;
    return true;
  }
  char buffer[50] = {};
  if (ZELTO_MISC_GetRID(kRidReadMs, buffer, ZELTO_MAX_RID_LENGTH) != 0) return false;
  const std::string rid(buffer, strnlen(buffer, sizeof buffer));
  // A RID that is no plain folder name (empty, too long, or with a path
  // separator, a dot or any other character) never becomes a path.
  if (!IsRidFolderName(rid)) {
    name = ComNumberName();
    preserve = false;
    return true;
  }
  name = vcl::AnsiString(rid);
  return true;
}

int CreateBackupFolder(const vcl::AnsiString& name, vcl::AnsiString& folder) {
  if (!EnsureBackupRoot(nullptr)) return 0;
  folder = vcl::AnsiString(BackupFolderOf(name.str()));
  return win::GetFileAttributes(folder.str()).exists ? 1 : 2;
}

bool RemoveBackupFolder(const vcl::AnsiString& folder) {
  return win::RemoveFolder(win::MapPath(folder.str()));
}

bool BackupFolderExists(const vcl::AnsiString& folder) {
  return win::DirectoryExists(win::MapPath(folder.str()));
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
  tboot_1::RetryWrapper_0<tboot_1, &tboot_1::EnterZeltoResetFactoryDefault> wrapper(&worker);
  wrapper.m_Enabled = (g_DownloadWithoutBattery == 1) ? 1 : 0;
  wrapper.m_MaxRetries = g_DownloadRetryTimes;
  wrapper.m_Callback = RetryWaitCallback;
  wrapper.m_UserData = &worker;
  return wrapper.Run();
}

bool ResetComesFirst() {
  return g_FormatAfterDownloadOption == 1 || (g_Operation == OP_FORMAT && g_FormatOption == 1);
}
