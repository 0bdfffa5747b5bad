#pragma once
// The five command settings of a console configuration, each owning the
// parameter set of its operation.

#include <string>

#include "console/command_setting.h"
#include "params/download_parameter.h"
#include "params/engineering_parameters.h"
#include "params/format_parameter.h"

namespace ConsoleMode {

class DownloadSetting : public CommandSetting {
 public:
  static constexpr const char* kElementName = "download-setting";
  explicit DownloadSetting(const XML::Node& element);
  explicit DownloadSetting(const DownloadKestrinParameter& parameter);

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  SharedPtr<Command> CreateCommand(const GeneralSetting& general) const override;
  CommandSetting* Clone() const override { return new DownloadSetting(*this); }
  void Dump() const override;

  DownloadKestrinParameter& GetParameter() { return m_Parameter; }
  const DownloadKestrinParameter& GetParameter() const { return m_Parameter; }

  // Where the setting's values came from, for messages: the configuration
  // file it was read from (empty for a setting made otherwise), and whether
  // the option -s replaced its scatter file.
  void SetSources(const std::string& configurationFile, bool scatterFromOption);
  // "scatter-file-path of download-setting in \"c.xml\"", or "-s".
  std::string GetScatterFileSource() const;
  // "download-list of download-setting in \"c.xml\"".
  std::string GetDownloadListSource() const;

 private:
  DownloadKestrinParameter m_Parameter;
  std::string m_ConfigurationFile;
  bool m_ScatterFromOption = false;
};

class FormatSetting : public CommandSetting {
 public:
  static constexpr const char* kElementName = "format-setting";
  explicit FormatSetting(const XML::Node& element);
  explicit FormatSetting(const FormatKestrinParameter& parameter);

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  SharedPtr<Command> CreateCommand(const GeneralSetting& general) const override;
  CommandSetting* Clone() const override { return new FormatSetting(*this); }
  void Dump() const override;

  FormatKestrinParameter& GetParameter() { return m_Parameter; }
  const FormatKestrinParameter& GetParameter() const { return m_Parameter; }

 private:
  FormatKestrinParameter m_Parameter;
};

class ResetToFactoryDefaultSetting : public CommandSetting {
 public:
  static constexpr const char* kElementName = "reset-to-factory-default-setting";
  explicit ResetToFactoryDefaultSetting(const XML::Node& element);
  explicit ResetToFactoryDefaultSetting(const ResetToFactoryDefaultKestrinParameter& parameter);

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  SharedPtr<Command> CreateCommand(const GeneralSetting& general) const override;
  CommandSetting* Clone() const override { return new ResetToFactoryDefaultSetting(*this); }
  void Dump() const override;

  ResetToFactoryDefaultKestrinParameter& GetParameter() { return m_Parameter; }
  const ResetToFactoryDefaultKestrinParameter& GetParameter() const { return m_Parameter; }

 private:
  ResetToFactoryDefaultKestrinParameter m_Parameter;
};

class BackupSetting : public CommandSetting {
 public:
  static constexpr const char* kElementName = "backup-setting";
  explicit BackupSetting(const XML::Node& element);
  explicit BackupSetting(const BackupKestrinParameter& parameter);

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  SharedPtr<Command> CreateCommand(const GeneralSetting& general) const override;
  CommandSetting* Clone() const override { return new BackupSetting(*this); }
  void Dump() const override;

  BackupKestrinParameter& GetParameter() { return m_Parameter; }
  const BackupKestrinParameter& GetParameter() const { return m_Parameter; }

 private:
  BackupKestrinParameter m_Parameter;
};

class RestoreSetting : public CommandSetting {
 public:
  static constexpr const char* kElementName = "restore-setting";
  explicit RestoreSetting(const XML::Node& element);
  explicit RestoreSetting(const RestoreKestrinParameter& parameter);

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  SharedPtr<Command> CreateCommand(const GeneralSetting& general) const override;
  CommandSetting* Clone() const override { return new RestoreSetting(*this); }
  void Dump() const override;

  RestoreKestrinParameter& GetParameter() { return m_Parameter; }
  const RestoreKestrinParameter& GetParameter() const { return m_Parameter; }

 private:
  RestoreKestrinParameter m_Parameter;
};

// Writes every key of `parameter`, in key order, into a new child element
// `name` of `parent`.
void SaveParameter(XML::Node& parent, const char* name, const KestrinParameter& parameter);
// The header line at level 1, then the set's listing on the standard output.
void DumpParameter(const char* header, const KestrinParameter& parameter);

}  // namespace ConsoleMode
