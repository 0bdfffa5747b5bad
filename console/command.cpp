#include "console/command.h"

#include "console/stop_flag.h"

bool MacroCommand::Execute() {
  for (SharedPtr<Command>& command : m_Commands) {
    // A stop asked for while a command ran ends the run before the next.
    if (ConsoleMode::IsStopRequested()) return false;
    if (!command->Execute()) return false;
  }
  return true;
}
