#include "console/usage_text.h"

#include <string>
#include <vector>

#include "platform/win/paths.h"
#include "platform/win/port_map.h"
#include "platform/win/ports.h"

namespace ConsoleMode {

std::string UsageText(const std::string& program) {
  const std::string name = program.empty() ? std::string("kestrin") : program;
  const std::vector<std::string> lines = {
      "Usage: " + name + " OPTION...",
      "Run Kestrin in console mode.",
      "Example: " + name + " -i config_file",
      "",
      "Mandatory:",
      "  -i    console mode configuration file",
      "",
      "Overwriting settings specified in the configuration file:",
      "  -p    COM port",
      "  -d    download agent file path",
      "  -s    scatter file path",
      "",
      "Miscellaneous:",
      "  -o    specify a KOLM DLL log file path (default: " + win::MapPath("C:\\KOLM_DLL.log") +
          ")",
      "  -m    specify a ZELTO DLL log file path (default: " + win::MapPath("C:\\ZELTO_DLL.log") +
          ")",
      "  -q    suppress console mode messages",
      "  -v    show all console mode messages",
      "  -h    display this help and exit",
      "  -P    set platform information for performance analysis",
      "  -C    set test description for performance analysis",
      "  -S    set test step for performance analysis",
      "  -B    set code base information for performance analysis",
      "",
      "Folders ($XDG_CONFIG_HOME, $XDG_STATE_HOME and $XDG_RUNTIME_DIR):",
      "  settings       " + win::SettingsFilePath(),
      "  backup INI     " + win::BackupIniPath(),
      "  COM numbers    " + win::PortMap::DefaultPath() + " (kestrin-ports lists them)",
      "  backups        " + win::StateFolder() + "/backup",
      "  port folder    " + win::PortFolder() + " (COM N of a virtual phone)",
  };
  std::string text = "\n";
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

}  // namespace ConsoleMode
