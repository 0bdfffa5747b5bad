#include "console/command.h"

bool MacroCommand::Execute() {
  for (SharedPtr<Command>& command : m_Commands) {
    if (!command->Execute()) return false;
  }
  return true;
}
