#include "console/config.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "common/assertion.h"
#include "console/backup_folder_choice.h"
#include "console/command_settings.h"
#include "console/download_command.h"
#include "console/file_limits.h"
#include "console/logger.h"
#include "platform/win/com_registry.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "xml/document.h"

namespace ConsoleMode {

const std::string Config::DOCUMENT_ROOT_NODE_NAME = "kestrin-config";
const std::string Config::DOCUMENT_VERSION = "4.0";

namespace {

struct VersionRow {
  const char* version;
  const char* schema;
};

constexpr VersionRow kVersions[] = {
    {"1.0", "ConsoleMode_v1_0.xsd"}, {"2.0", "ConsoleMode_v2_0.xsd"},
    {"3.0", "ConsoleMode_v3_0.xsd"}, {"3.1", "ConsoleMode_v3_1.xsd"},
    {"3.2", "ConsoleMode_v3_2.xsd"}, {"4.0", "ConsoleMode_v4_0.xsd"},
};

// The highest COM number the library's port record holds.
constexpr int kMaxComPort = 255;

CommandSetting* NewCommandSetting(const std::string& name, const XML::Node& element) {
  if (name == DownloadSetting::kElementName) return new DownloadSetting(element);
  if (name == FormatSetting::kElementName) return new FormatSetting(element);
  if (name == ResetToFactoryDefaultSetting::kElementName) {
    return new ResetToFactoryDefaultSetting(element);
  }
  if (name == BackupSetting::kElementName) return new BackupSetting(element);
  if (name == RestoreSetting::kElementName) return new RestoreSetting(element);
  return nullptr;
}

std::string In(const std::string& path) {
  return " in \"" + path + "\"";
}

}  // namespace

std::string SchemaFileOfVersion(const std::string& version) {
  for (const VersionRow& row : kVersions) {
    if (version == row.version) return row.schema;
  }
  return std::string();
}

Config::Config() = default;

Config::Config(const CommandLineArguments& arguments) {
  Load(arguments.GetConfigFile());
  ApplyOverrides(arguments);
  g_Logger << "-After Config-------------" << std::endl;
  CheckFiles();
}

Config::~Config() = default;

void Config::Load(const std::string& path) {
  // A missing file is the XML layer's to report; anything else that is no
  // regular file of a configuration's size is never read.
  std::string reason;
  const std::string mapped = win::MapPath(path);
  if (win::KindOfPath(mapped) != win::PathKind::Missing &&
      !win::IsRegularFileWithin(mapped, kMaxConfigurationFileBytes, &reason)) {
    throw std::runtime_error("The configuration file \"" + path + "\" (-i) " + reason);
  }
  XML::Document document(path);
  XML::Node root = document.GetRootNode();
  if (root.GetName() != DOCUMENT_ROOT_NODE_NAME) {
    throw std::runtime_error("The root element is \"" + root.GetName() + "\", not \"" +
                             DOCUMENT_ROOT_NODE_NAME + "\"" + In(path));
  }
  const std::string version = root.GetAttribute("version");
  if (version.empty()) throw std::runtime_error("No configuration version specified" + In(path));
  const std::string schema = SchemaFileOfVersion(version);
  if (schema.empty()) {
    throw std::runtime_error("Unrecognized configuration version: " + version + In(path));
  }
  document.Validate(schema);

  XML::Node parent = version == "1.0" ? root.GetChildNode(0) : root;
  const size_t count = parent.GetNumChildNodes();
  if (parent.IsNull() || count < 2) {
    throw std::runtime_error("The configuration holds no command after the general setting" +
                             In(path));
  }
  XML::Node first = parent.GetChildNode(0);
  if (first.GetName() != GeneralSetting::kElementName) {
    throw std::runtime_error("The configuration begins with \"" + first.GetName() +
                             "\", not \"general-setting\"" + In(path));
  }

  m_GeneralSetting.reset();
  std::cout << "-NEW General Setting---------------------" << std::endl;
  m_GeneralSetting = std::make_unique<GeneralSetting>(first);

  m_CommandSettings.clear();
  std::cout << "-After new---------------------" << std::endl;
  for (size_t i = 1; i < count; ++i) {
    XML::Node element = parent.GetChildNode(i);
    const std::string name = element.GetName();
    CommandSetting* setting = NewCommandSetting(name, element);
    if (setting == nullptr) {
      m_CommandSettings.clear();
      throw std::runtime_error("Unrecognized setting: " + name + In(path));
    }
    if (auto* download = dynamic_cast<DownloadSetting*>(setting)) {
      download->SetSources(path, false);
    }
    m_CommandSettings.push_back(SharedPtr<CommandSetting>(setting));
  }
  m_Path = path;
  m_ComPortSource.clear();
  m_DaSource.clear();
}

void Config::ApplyOverrides(const CommandLineArguments& arguments) {
  GeneralKestrinParameter& general = m_GeneralSetting->GetParameter();
  if (!arguments.GetComPort().empty()) {
    general.SetString("com-port", arguments.GetComPort());
    m_ComPortSource = "-p";
  }
  if (!arguments.GetDaFile().empty()) {
    general.SetString("download-agent-file-path", arguments.GetDaFile());
    m_DaSource = "-d";
  }
  if (!arguments.GetScatterFile().empty()) {
    for (SharedPtr<CommandSetting>& setting : m_CommandSettings) {
      if (auto* download = dynamic_cast<DownloadSetting*>(setting.get())) {
        download->GetParameter().SetString("scatter-file-path", arguments.GetScatterFile());
        download->SetSources(m_Path, true);
      }
    }
  }
}

namespace {

// Refuses a file that is not a regular file of at most `limit` bytes.
// `what` names the kind of file, `source` the key and setting (or the
// option) that name it.
void MustBeFile(const std::string& path, const std::string& what, const std::string& source,
                uint64_t limit) {
  std::string reason;
  if (!win::IsRegularFileWithin(win::MapPath(path), limit, &reason)) {
    throw std::runtime_error("The " + what + " \"" + path + "\" (" + source + ") " + reason);
  }
}

// A device named where a COM number belongs: its number when it has one.
std::string ComNumberHint(const std::string& text) {
  std::error_code ec;
  const std::string node = std::filesystem::canonical(text, ec).string();
  for (const win::ComPortInfo& port : win::ListComPortInfo().ports) {
    if (port.hidden) continue;
    if (port.device == text || (!node.empty() && port.node == node)) {
      return ". " + text + " is COM" + std::to_string(port.com) + ": give " +
             std::to_string(port.com);
    }
  }
  return ". kestrin-ports lists the COM number of each serial device";
}

}  // namespace

// Refuses a configuration whose commands would fail on a file, port or
// folder, before any command talks to the phone.
void Config::CheckFiles() const {
  const GeneralKestrinParameter& general = m_GeneralSetting->GetParameter();
  const std::string where = " of general-setting" + In(m_Path);
  const std::string portSource = m_ComPortSource.empty() ? "com-port" + where : m_ComPortSource;

  int port = 0;
  try {
    port = general.GetComPortNumber();
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string(error.what()) + " (" + portSource + ")" +
                             ComNumberHint(general.GetString("com-port")));
  }
  if (port > kMaxComPort) {
    throw std::runtime_error("COM port " + std::to_string(port) + " is beyond COM" +
                             std::to_string(kMaxComPort) + " (" + portSource + ")");
  }

  auto checkOptional = [&](const char* key, const std::string& what) {
    const std::string path = general.GetString(key);
    if (!path.empty()) MustBeFile(path, what, key + where, kMaxCertificateFileBytes);
  };
  checkOptional("authentication-file-path", "authentication file");
  checkOptional("certification-file-path", "certificate file");
  checkOptional("rootcert-file-path", "root certificate file");

  bool loadsDa = false;
  for (const SharedPtr<CommandSetting>& setting : m_CommandSettings) {
    if (auto* download = dynamic_cast<const DownloadSetting*>(setting.get())) {
      loadsDa = true;
      const std::string scatter = download->GetParameter().GetString("scatter-file-path");
      MustBeFile(scatter, "scatter file", download->GetScatterFileSource(), kMaxScatterFileBytes);
      const std::vector<std::string> list = GetDownloadList(*download);
      const std::string secureRo = SecureRoPathBeside(scatter);
      if (std::find(list.begin(), list.end(), "SECURE_RO") != list.end() &&
          win::KindOfPath(secureRo) != win::PathKind::Missing) {
        MustBeFile(secureRo, "secure RO file",
                   "SECURE_RO of the download list of download-setting" + In(m_Path),
                   kMaxSecureRoBytes);
      }
    } else if (dynamic_cast<const FormatSetting*>(setting.get()) != nullptr) {
      loadsDa = true;
    } else if (auto* backup = dynamic_cast<const BackupSetting*>(setting.get())) {
      CheckEngineeringSetting(backup->GetParameter(), BackupSetting::kElementName,
                              "backup-directory-path");
    } else if (auto* restore = dynamic_cast<const RestoreSetting*>(setting.get())) {
      CheckEngineeringSetting(restore->GetParameter(), RestoreSetting::kElementName,
                              "restore-directory-path");
    }
  }
  if (loadsDa) {
    MustBeFile(general.GetString("download-agent-file-path"), "download agent file",
               m_DaSource.empty() ? "download-agent-file-path" + where : m_DaSource,
               kMaxDownloadAgentBytes);
  }
}

// The folder of a backup or restore lies inside "backup"; a BACKUP.INI that
// is there is a regular file (a missing one means every file, as the
// library has it).
void Config::CheckEngineeringSetting(const KestrinParameter& parameter, const char* setting,
                                     const char* folderKey) const {
  const std::string where = std::string(" of ") + setting + In(m_Path);
  ConfiguredBackupFolderName(parameter, folderKey, where);
  const std::string ini = parameter.GetString("ini-file-path");
  if (!ini.empty() && win::KindOfPath(win::MapPath(ini)) != win::PathKind::Missing) {
    MustBeFile(ini, "BACKUP.INI file", "ini-file-path" + where, kMaxBackupIniBytes);
  }
}

void Config::Save(const std::string& path) const {
  KESTRIN_ASSERT(m_GeneralSetting != nullptr);
  KESTRIN_ASSERT(!m_CommandSettings.empty());
  XML::Document document("1.0", "UTF-8", DOCUMENT_ROOT_NODE_NAME);
  XML::Node root = document.GetRootNode();
  root.SetAttribute("version", DOCUMENT_VERSION);
  m_GeneralSetting->SaveXML(root);
  for (const SharedPtr<CommandSetting>& setting : m_CommandSettings) setting->SaveXML(root);
  document.Indent();
  document.Save(path);
}

void Config::SetGeneralSetting(const GeneralSetting& setting) {
  m_GeneralSetting = std::make_unique<GeneralSetting>(setting);
}

void Config::AddCommandSetting(const CommandSetting& setting) {
  m_CommandSettings.push_back(SharedPtr<CommandSetting>(setting.Clone()));
}

SharedPtr<Command> Config::CreateMacroCommand() const {
  KESTRIN_ASSERT(m_GeneralSetting != nullptr);
  KESTRIN_ASSERT(!m_CommandSettings.empty());
  MacroCommand* macro = new MacroCommand;
  SharedPtr<Command> result(macro);
  for (const SharedPtr<CommandSetting>& setting : m_CommandSettings) {
    macro->Add(setting->CreateCommand(*m_GeneralSetting));
  }
  return result;
}

void Config::Dump() const {
  if (m_GeneralSetting) m_GeneralSetting->Dump();
  for (const SharedPtr<CommandSetting>& setting : m_CommandSettings) setting->Dump();
}

}  // namespace ConsoleMode
