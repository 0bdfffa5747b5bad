#pragma once
// The format set ("format-setting"): its keys and defaults, the name tables
// of FORMAT_ACTION_TYPE_E and HW_StorageType_E, the format callbacks, and
// the fill of the Kolm library's FormatArg.

#include <string>

#include "params/callback_pair.h"
#include "params/kestrin_parameter.h"
#include "platform/norvane/kolm.h"

struct FormatCallbacks {
  CallbackPair<FormatInitCallbackFn> m_FormatInit;
  CallbackPair<PercentCallbackFn> m_Format;
  CallbackPair<FormatReportCallbackFn> m_FormatReport;
};

class FormatKestrinParameter : public KestrinParameter {
 public:
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum();
  virtual void FillFormatArg(FormatArg& arg) const;
  virtual void ClearFormatResult(FormatResult& result) const;

  FormatCallbacks m_Callbacks;
  EnumTable m_FormatActionTable;
  EnumTable m_StorageTypeTable;
};
