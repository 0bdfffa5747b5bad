#include "engine/retry.h"

#include "app/tool_state.h"
#include "engine/engine_globals.h"

int RetryImp::Run() {
  int status = Attempt();
  int attempt = 0;
  while (status != 0 && status != -1 && m_Enabled == 1 && attempt < m_MaxRetries) {
    if (StopAsked()) break;
    ++attempt;
    if (m_Callback != nullptr) m_Callback(status, attempt, m_UserData);
    if (!PauseUnlessStopped(g_RetryPauseMs.load())) break;
    status = Attempt();
  }
  return status;
}
