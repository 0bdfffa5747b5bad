#include "norvane/handset/command_table.h"

#include "norvane/handset/extensions.h"

namespace handset {

const CommandTable& StandardCommands() {
  static const CommandTable table = [] {
    CommandTable t;
    AddBootRomCommands(t);
    AddDaFlashCommands(t);
    AddDaParamCommands(t);
    AddDaMemoryCommands(t);
    AddEngineeringCommands(t);
    AddGpsChipCommands(t);
    AddUsbSwitchCommands(t);
    return t;
  }();
  return table;
}

}  // namespace handset
