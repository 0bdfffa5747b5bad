#pragma once
// Tm_SecuritySetting: the option dialog "Security Settings". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class Tm_SecuritySetting : public vcl::TForm {
 public:
  explicit Tm_SecuritySetting(vcl::TComponent* owner);
};

extern Tm_SecuritySetting* m_SecuritySetting;
