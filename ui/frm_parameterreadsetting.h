#pragma once
// Tm_ParameterReadSetting: the option dialog "Parameter Settings for Read Operation". Created once
// at start-up; its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class Tm_ParameterReadSetting : public vcl::TForm {
 public:
  explicit Tm_ParameterReadSetting(vcl::TComponent* owner);
};

extern Tm_ParameterReadSetting* m_ParameterReadSetting;
