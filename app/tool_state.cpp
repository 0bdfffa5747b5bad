#include "app/tool_state.h"

ToolState g_ToolState;

MultiLoadNode* ToolDefaultLoadNode() {
  return &g_ToolState.m_Loads.m_DefaultLoadNode;
}
