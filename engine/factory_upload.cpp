// The upload in engineering mode: the files that "BACKUP.INI" names go into
// the phone, whose IMEI numbers and MAC address come back and are shown.
#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/factory_common.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"

namespace {

void StartUploadStage(tboot_1& worker) {
  worker.SyncStartElapsedTimer();
  ShowZeltoStage(worker, "Enter ZELTO to Upload Files ...", 0x8B658B);
  worker.m_Percent = 0;
  worker.m_BytesDone = 0;
  worker.m_ProgressValid = 1;
  worker.SyncStartStage();
}

}  // namespace

int tboot_1::EnterZeltoUpload() {
  g_ErrorDomain.store(ERROR_DOMAIN_ZELTO);
  SyncSetStatusPanel(5, AnsiString());
  SyncClearHardwarePanels();

  int s = 0;
  if (ResetComesFirst() && g_UploadOption != UPLOAD_ONLY) {
    if ((s = ResetWithRetries(*this)) != 0) return s;
    StartUploadStage(*this);
  } else {
    if (!ZeltoUsbWait(*this)) return -1;
    StartUploadStage(*this);
    BootResult boot{};
    if ((s = ConnectZeltoTarget(*this, boot)) != 0) {
      ZELTO_Disconnect();
      return s;
    }
  }

  AnsiString imei_text;
  AnsiString mac_text;
  ZeltoUploadArg arg;
  BuildZeltoUploadArg(*this, arg, imei_text, mac_text);
  s = ZELTO_UploadFiles(&arg, &g_StopFlag);
  FreeZeltoUploadArg(arg);
  if (s != 0) {
    ZELTO_Disconnect();
    return s;
  }
  ZeltoProgressCallback(100, m_BytesDone, m_BytesTotal, 0, this);
  ZELTO_Disconnect();
  m_Message = imei_text + mac_text;
  SyncShowMessage();
  return 0;
}
