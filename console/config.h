#pragma once
// The console configuration in memory: one general setting and, in file
// order, the settings of the commands to run. Read from a file (root
// element "kestrin-config" with a version attribute, validated against the
// schema of its version), changed by the command-line overrides, dumped,
// turned into one macro command, and written back as a version 4.0 file.

#include <memory>
#include <string>
#include <vector>

#include "console/command.h"
#include "console/command_line.h"
#include "console/command_setting.h"
#include "console/general_setting.h"

namespace ConsoleMode {

class Config {
 public:
  static const std::string DOCUMENT_ROOT_NODE_NAME;  // "kestrin-config"
  static const std::string DOCUMENT_VERSION;         // "4.0", what Save writes

  // No settings; the window's command recording fills it.
  Config();
  // Loads the -i file, applies -p, -d and -s, and checks that the files
  // the commands will need are there (regular files of their kind's size)
  // and that backup and restore folders lie inside "backup".
  explicit Config(const CommandLineArguments& arguments);
  ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // Reads, validates and replaces the contents. Every refusal is a
  // std::runtime_error whose text says what is wrong and where.
  void Load(const std::string& path);
  void Save(const std::string& path) const;

  void SetGeneralSetting(const GeneralSetting& setting);
  void AddCommandSetting(const CommandSetting& setting);
  SharedPtr<Command> CreateMacroCommand() const;
  void Dump() const;

  const GeneralSetting* GetGeneralSetting() const { return m_GeneralSetting.get(); }
  GeneralSetting* GetGeneralSetting() { return m_GeneralSetting.get(); }
  const std::vector<SharedPtr<CommandSetting>>& GetCommandSettings() const {
    return m_CommandSettings;
  }

 private:
  void ApplyOverrides(const CommandLineArguments& arguments);
  void CheckFiles() const;
  void CheckEngineeringSetting(const KestrinParameter& parameter, const char* setting,
                               const char* folderKey) const;

  std::unique_ptr<GeneralSetting> m_GeneralSetting;
  std::vector<SharedPtr<CommandSetting>> m_CommandSettings;
  std::string m_Path;
  // The options that overrode the file's values, as messages name them
  // ("-p", "-d"); empty where the file's value stands.
  std::string m_ComPortSource;
  std::string m_DaSource;
};

// The schema file of a configuration version; empty for an unknown one.
std::string SchemaFileOfVersion(const std::string& version);

}  // namespace ConsoleMode
