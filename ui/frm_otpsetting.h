#pragma once
// Tm_OTPSetting: the option dialog "OTP Settings". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class Tm_OTPSetting : public vcl::TForm {
 public:
  explicit Tm_OTPSetting(vcl::TComponent* owner);
};

extern Tm_OTPSetting* m_OTPSetting;
