#pragma once
// The download set ("download-setting"): its keys and defaults, the name
// tables of FORMAT_ACTION_TYPE_E, HW_StorageType_E and
// LINUX_NVRAM_PARTITION_OPTION, the callbacks of the download stages, and
// the fill of the Kolm library's DownloadArg.

#include <string>

#include "params/callback_pair.h"
#include "params/kestrin_parameter.h"
#include "platform/norvane/kolm.h"

// The callbacks of the download stages, each feeding the DownloadArg pair
// of the same name.
struct DownloadCallbacks {
  CallbackPair<StageInitCallbackFn> m_DownloadFlashInit;
  CallbackPair<StageProgressCallbackFn> m_DownloadFlash;
  CallbackPair<StageInitCallbackFn> m_DownloadPartitionInit;
  CallbackPair<StageProgressCallbackFn> m_DownloadPartition;
  CallbackPair<StageInitCallbackFn> m_DownloadBootloaderInit;
  CallbackPair<StageProgressCallbackFn> m_DownloadBootloader;
  CallbackPair<PromptCallbackFn> m_PostProcessPrompt;
  CallbackPair<PromptCallbackFn> m_FatChanged;
  CallbackPair<StageInitCallbackFn> m_UpdateParamInit;
  CallbackPair<PercentCallbackFn> m_UpdateParam;
  CallbackPair<FormatInitCallbackFn> m_FormatInit;
  CallbackPair<PercentCallbackFn> m_Format;
  CallbackPair<FormatReportCallbackFn> m_FormatReport;
  CallbackPair<StageInitCallbackFn> m_PostProcessInit;
  CallbackPair<PercentCallbackFn> m_PostProcess;
  CallbackPair<StageInitCallbackFn> m_PreFormatInit;
  CallbackPair<PercentCallbackFn> m_PreFormat;
};

class DownloadKestrinParameter : public KestrinParameter {
 public:
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum();
  virtual void FillDownloadArg(DownloadArg& arg, DL_HANDLE& handle) const;
  virtual void ClearDownloadResult(DownloadResult& result) const;

  // Look-ups in the given tables (the format set passes its own).
  FORMAT_ACTION_TYPE_E StringToFormatAction(const EnumTable& table, const std::string& key) const;
  HW_StorageType_E StringToStorageType(const EnumTable& table, const std::string& key) const;

  DownloadCallbacks m_Callbacks;
  EnumTable m_FormatActionTable;
  EnumTable m_StorageTypeTable;
  EnumTable m_NvramPartitionTable;
};

// Name tables shared by the download and format sets.
void EnterFormatActionNames(EnumTable& table);
void EnterStorageTypeNames(EnumTable& table);
void EnterNvramPartitionNames(EnumTable& table);
