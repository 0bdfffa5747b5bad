#include "ui/dialog_links.h"

#include "app/tool_state.h"

DialogLaunchLinks g_DialogLaunch;

void StartOperationFromDialog() {
  if (g_Busy != 0) return;  // one worker at a time
  if (g_DialogLaunch.StartOperation) g_DialogLaunch.StartOperation();
}
