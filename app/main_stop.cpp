// The stop buttons: they only ask the running operation to stop; the
// worker and the libraries react to the flag.
#include "app/launch_support.h"
#include "app/tool_state.h"
#include "app/zelto_link.h"
#include "ui/main_form.h"

namespace {

// A stop while no operation runs does nothing: the flag is for the run.
void RequestStop(bool cancel_zelto_call) {
  if (!OperationRunning()) return;
  g_StopFlag.store(STOP_REQUEST_VALUE);
  if (cancel_zelto_call) CancelZeltoBlockingCall();
}

}  // namespace

void TMainForm::tb_DL_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::RB_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::action_ForceStopExecute(TObject*) {
  RequestStop(true);
}

void TMainForm::bb_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::m_FS_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::m_RW_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::m_MT_StopButtonClick(TObject*) {
  RequestStop(true);
}

void TMainForm::bt_stop_enable_bootClick(TObject*) {
  RequestStop(false);
}
