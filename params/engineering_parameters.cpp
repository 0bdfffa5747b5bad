#include "params/engineering_parameters.h"

#include "common/log_sink.h"

void ResetToFactoryDefaultKestrinParameter::Init() {
  LogLine(kTraceLevel) << "ResetToFactoryDefaultKestrinParameter::Init()";
  (*this)["enable-watchdog-timer"] = "false";
  InitEnum();
}

void BackupKestrinParameter::Init() {
  LogLine(kTraceLevel) << "BackupKestrinParameter::Init()";
  KestrinParameter& p = *this;
  p["ini-file-path"] = "";
  p["backup-directory-path"] = "";
  p["enable-watchdog-timer"] = "false";
  InitEnum();
}

void BackupKestrinParameter::FillBackupArg(ZeltoBackupArg& arg) {
  arg = ZeltoBackupArg{};
  m_IniPath = GetString("ini-file-path");
  m_BackupFolder = GetString("backup-directory-path");
  arg.m_pIniFilePath = m_IniPath.c_str();
  arg.m_pBackupFolderPath = m_BackupFolder.c_str();
  LogLine(kTraceLevel) << "@ zelto m_pIniFilePath:" << m_IniPath;
  LogLine(kTraceLevel) << "@ zelto m_pBackupFolderPath:" << m_BackupFolder;
  arg.m_cb_file_progress = m_FileProgress.callback;
  arg.m_cb_file_progress_arg = m_FileProgress.user;
}

void BackupKestrinParameter::ClearBackupResult(ZeltoResult& result) const {
  result = ZeltoResult{};
}

void RestoreKestrinParameter::Init() {
  LogLine(kTraceLevel) << "RestoreKestrinParameter::Init()";
  KestrinParameter& p = *this;
  p["ini-file-path"] = "";
  p["restore-directory-path"] = "";
  p["enable-watchdog-timer"] = "false";
  InitEnum();
}

void RestoreKestrinParameter::FillRestoreArg(ZeltoRestoreArg& arg) {
  arg = ZeltoRestoreArg{};
  m_IniPath = GetString("ini-file-path");
  m_RestoreFolder = GetString("restore-directory-path");
  arg.m_pIniFilePath = m_IniPath.c_str();
  arg.m_pRestoreFolderPath = m_RestoreFolder.c_str();
  LogLine(kTraceLevel) << "@ zelto m_pIniFilePath:" << m_IniPath;
  LogLine(kTraceLevel) << "@ zelto m_pRestoreFolderPath:" << m_RestoreFolder;
  arg.m_cb_file_progress = m_FileProgress.callback;
  arg.m_cb_file_progress_arg = m_FileProgress.user;
}

void RestoreKestrinParameter::ClearRestoreResult(ZeltoResult& result) const {
  result = ZeltoResult{};
}
