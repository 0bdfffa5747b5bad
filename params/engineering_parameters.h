#pragma once
// The parameter sets of the engineering-mode commands: reset to factory
// default, backup and restore; and the fills of the Zelto backup and
// restore records.

#include <string>

#include "params/callback_pair.h"
#include "params/kestrin_parameter.h"
#include "platform/norvane/zelto.h"

class ResetToFactoryDefaultKestrinParameter : public KestrinParameter {
 public:
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum() {}
};

class BackupKestrinParameter : public KestrinParameter {
 public:
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum() {}
  // The record's paths point into this set, which must outlive the call.
  void FillBackupArg(ZeltoBackupArg& arg);
  void ClearBackupResult(ZeltoResult& result) const;

  CallbackPair<ZeltoFileProgressCallbackFn> m_FileProgress;
  std::string m_BackupFolder;
  std::string m_IniPath;
};

class RestoreKestrinParameter : public KestrinParameter {
 public:
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum() {}
  // The record's paths point into this set, which must outlive the call.
  void FillRestoreArg(ZeltoRestoreArg& arg);
  void ClearRestoreResult(ZeltoResult& result) const;

  CallbackPair<ZeltoFileProgressCallbackFn> m_FileProgress;
  std::string m_RestoreFolder;
  std::string m_IniPath;
};
