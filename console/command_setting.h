#pragma once
// The setting of one console command: its parameter set, read from and
// written to its element, dumped, and turned into the command that runs it.

#include "console/command.h"
#include "console/serializable.h"

namespace ConsoleMode {

class GeneralSetting;

class CommandSetting : public XML::Serializable {
 public:
  // A new command made with copies of `general` and of this setting.
  virtual SharedPtr<Command> CreateCommand(const GeneralSetting& general) const = 0;
  // A new setting of the same class; the caller owns it.
  virtual CommandSetting* Clone() const = 0;
  virtual void Dump() const = 0;
};

}  // namespace ConsoleMode
