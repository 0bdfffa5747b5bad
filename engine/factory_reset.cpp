// The reset of the phone's NVRAM to its factory default in engineering
// mode. When a restore or an upload follows, the connection stays open for it.
#include "app/tool_state.h"
#include "engine/engine_globals.h"
#include "engine/factory_common.h"
#include "engine/tboot.h"
#include "platform/norvane/zelto.h"

namespace {

constexpr uint32_t kResetMs = 40000;
constexpr uint32_t kSettleMs = 1000;

}  // namespace

int tboot_1::EnterZeltoResetFactoryDefault() {
  if (!ZeltoUsbWait(*this)) return -1;
  SyncStartElapsedTimer();
  ShowZeltoStage(*this, "Reset NVRAM to factory default settings ...", 0x008000);
  SyncStartStage();
  SyncResetGauge();

  BootResult boot{};
  int s = ConnectZeltoTarget(*this, boot);
  if (s != 0) {
    ZELTO_Disconnect();
    return s;
  }
  SyncStartFakeProgress();
  s = ZELTO_ResetToFactoryDefault(kResetMs);
  if (s != 0) {
    ZELTO_Disconnect();
    SyncStopFakeProgress();
    return s;
  }
  if (!RestoreOrUploadFollowsStep()) ZELTO_Disconnect();
  SyncCompleteFakeProgress();
  PauseUnlessStopped(kSettleMs);
  return 0;
}
