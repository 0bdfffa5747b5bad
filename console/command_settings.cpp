#include "console/command_settings.h"

#include <iostream>

#include "console/backup_restore_commands.h"
#include "console/download_command.h"
#include "console/format_reset_commands.h"
#include "console/logger.h"
#include "console/progress_callbacks.h"
#include "console/progress_guard.h"
#include "console/xml_mapping.h"

namespace ConsoleMode {

void SaveParameter(XML::Node& parent, const char* name, const KestrinParameter& parameter) {
  XML::Node element = parent.AppendChild(name);
  for (size_t i = 0; i < parameter.GetCount(); ++i) {
    WriteKey(element, parameter.GetKeyAt(i), parameter.GetVariantAt(i));
  }
}

void DumpParameter(const char* header, const KestrinParameter& parameter) {
  g_Logger.SetLevel(1) << header << std::endl;
  parameter.Dump(std::cout);
}

namespace {

// A sink that stores every key it is given into `parameter`.
KeySink Into(KestrinParameter& parameter) {
  return [&parameter](const std::string& key, const Variant& value) { parameter[key] = value; };
}

}  // namespace

// ------------------------------------------------------------- download

DownloadSetting::DownloadSetting(const XML::Node& element) {
  m_Parameter.Init();
  DownloadCallbacks& callbacks = m_Parameter.m_Callbacks;
  callbacks = DownloadCallbacks{};
  callbacks.m_DownloadFlashInit = {ConsoleImageDownloadInitCallback, nullptr};
  callbacks.m_DownloadFlash = {GuardedDownloadProgressCallback, nullptr};
  callbacks.m_DownloadPartitionInit = {ConsoleImageDownloadInitCallback, nullptr};
  callbacks.m_DownloadPartition = {GuardedDownloadProgressCallback, nullptr};
  callbacks.m_DownloadBootloaderInit = {ConsoleBootLoaderInitCallback, nullptr};
  callbacks.m_DownloadBootloader = {GuardedDownloadProgressCallback, nullptr};
  callbacks.m_FormatInit = {ConsoleFormatInitCallback, nullptr};
  callbacks.m_Format = {ConsoleFormatProgressCallback, nullptr};
  callbacks.m_PreFormatInit = {ConsolePreFormatInitCallback, nullptr};
  callbacks.m_PreFormat = {GuardedPreFormatProgressCallback, nullptr};
  LoadXML(element);
}

DownloadSetting::DownloadSetting(const DownloadKestrinParameter& parameter)
    : m_Parameter(parameter) {}

void DownloadSetting::LoadXML(const XML::Node& element) {
  ReadFlashElement(element, true, Into(m_Parameter));
  Dump();
}

void DownloadSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

SharedPtr<Command> DownloadSetting::CreateCommand(const GeneralSetting& general) const {
  return SharedPtr<Command>(new DownloadCommand(general, *this));
}

void DownloadSetting::SetSources(const std::string& configurationFile, bool scatterFromOption) {
  m_ConfigurationFile = configurationFile;
  m_ScatterFromOption = scatterFromOption;
}

namespace {

std::string OfDownloadSetting(const char* key, const std::string& file) {
  return std::string(key) + " of download-setting" + (file.empty() ? "" : " in \"" + file + "\"");
}

}  // namespace

std::string DownloadSetting::GetScatterFileSource() const {
  return m_ScatterFromOption ? "-s" : OfDownloadSetting("scatter-file-path", m_ConfigurationFile);
}

std::string DownloadSetting::GetDownloadListSource() const {
  return OfDownloadSetting("download-list", m_ConfigurationFile);
}

void DownloadSetting::Dump() const {
  DumpParameter("[Download setting]", m_Parameter);
}

// --------------------------------------------------------------- format

FormatSetting::FormatSetting(const XML::Node& element) {
  m_Parameter.Init();
  FormatCallbacks& callbacks = m_Parameter.m_Callbacks;
  callbacks = FormatCallbacks{};
  callbacks.m_FormatInit = {ConsoleFormatInitCallback, nullptr};
  callbacks.m_Format = {ConsoleFormatProgressCallback, nullptr};
  LoadXML(element);
}

FormatSetting::FormatSetting(const FormatKestrinParameter& parameter) : m_Parameter(parameter) {}

void FormatSetting::LoadXML(const XML::Node& element) {
  ReadFlashElement(element, false, Into(m_Parameter));
  Dump();
}

void FormatSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

SharedPtr<Command> FormatSetting::CreateCommand(const GeneralSetting& general) const {
  return SharedPtr<Command>(new FormatCommand(general, *this));
}

void FormatSetting::Dump() const {
  DumpParameter("[Format setting]", m_Parameter);
}

// ------------------------------------------------ reset to factory default

ResetToFactoryDefaultSetting::ResetToFactoryDefaultSetting(const XML::Node& element) {
  m_Parameter.Init();
  LoadXML(element);
}

ResetToFactoryDefaultSetting::ResetToFactoryDefaultSetting(
    const ResetToFactoryDefaultKestrinParameter& parameter)
    : m_Parameter(parameter) {}

void ResetToFactoryDefaultSetting::LoadXML(const XML::Node& element) {
  ReadPlainElement(element, Into(m_Parameter));
  Dump();
}

void ResetToFactoryDefaultSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

SharedPtr<Command> ResetToFactoryDefaultSetting::CreateCommand(
    const GeneralSetting& general) const {
  return SharedPtr<Command>(new ResetToFactoryDefaultCommand(general, *this));
}

void ResetToFactoryDefaultSetting::Dump() const {
  DumpParameter("[ResetToFactoryDefault setting]", m_Parameter);
}

// --------------------------------------------------------------- backup

BackupSetting::BackupSetting(const XML::Node& element) {
  m_Parameter.Init();
  m_Parameter.m_FileProgress = {ConsoleBackupFileCallback, nullptr};
  LoadXML(element);
}

BackupSetting::BackupSetting(const BackupKestrinParameter& parameter) : m_Parameter(parameter) {}

void BackupSetting::LoadXML(const XML::Node& element) {
  ReadPlainElement(element, Into(m_Parameter));
  Dump();
}

void BackupSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

SharedPtr<Command> BackupSetting::CreateCommand(const GeneralSetting& general) const {
  return SharedPtr<Command>(new BackupCommand(general, *this));
}

void BackupSetting::Dump() const {
  DumpParameter("[Backup setting]", m_Parameter);
}

// -------------------------------------------------------------- restore

RestoreSetting::RestoreSetting(const XML::Node& element) {
  m_Parameter.Init();
  m_Parameter.m_FileProgress = {ConsoleRestoreFileCallback, nullptr};
  LoadXML(element);
}

RestoreSetting::RestoreSetting(const RestoreKestrinParameter& parameter) : m_Parameter(parameter) {}

void RestoreSetting::LoadXML(const XML::Node& element) {
  ReadPlainElement(element, Into(m_Parameter));
  Dump();
}

void RestoreSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

SharedPtr<Command> RestoreSetting::CreateCommand(const GeneralSetting& general) const {
  return SharedPtr<Command>(new RestoreCommand(general, *this));
}

void RestoreSetting::Dump() const {
  DumpParameter("[Restore setting]", m_Parameter);
}

}  // namespace ConsoleMode
