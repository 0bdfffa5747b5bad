#include "norvane/handset/command_table.h"

namespace handset {

const CommandTable& StandardCommands() {
  static const CommandTable table = [] {
    CommandTable t;
    AddBootRomCommands(t);
    AddDaFlashCommands(t);
    AddDaParamCommands(t);
    AddDaMemoryCommands(t);
    return t;
  }();
  return table;
}

}  // namespace handset
