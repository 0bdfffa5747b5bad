#include "ui/frm_otpsetting.h"

Tm_OTPSetting* m_OTPSetting = nullptr;

Tm_OTPSetting::Tm_OTPSetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_OTPSetting");
  SetCaption("OTP Settings");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
