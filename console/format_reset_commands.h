#pragma once
// The console's format command (a flash format through the Kolm library)
// and its reset-to-factory-default command (through engineering mode).

#include "console/command.h"
#include "console/command_settings.h"
#include "console/general_setting.h"

namespace ConsoleMode {

class FormatCommand : public Command {
 public:
  FormatCommand(const GeneralSetting& general, const FormatSetting& setting);
  bool Execute() override;

 private:
  GeneralSetting m_GeneralSetting;
  FormatSetting m_FormatSetting;
};

class ResetToFactoryDefaultCommand : public Command {
 public:
  ResetToFactoryDefaultCommand(const GeneralSetting& general,
                               const ResetToFactoryDefaultSetting& setting);
  bool Execute() override;

 private:
  GeneralSetting m_GeneralSetting;
  ResetToFactoryDefaultSetting m_ResetSetting;
};

}  // namespace ConsoleMode
