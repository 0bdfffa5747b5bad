#include "engine/run_retries.h"

#include "app/tool_state.h"
#include "engine/callbacks.h"

int RunWithRunRetries(RetryImp& wrapper, tboot_1* worker) {
  wrapper.m_Enabled = (g_DownloadWithoutBattery == 1) ? 1 : 0;
  wrapper.m_MaxRetries = g_DownloadRetryTimes;
  wrapper.m_Callback = RetryWaitCallback;
  wrapper.m_UserData = worker;
  return wrapper.Run();
}
