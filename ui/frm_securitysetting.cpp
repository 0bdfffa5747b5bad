#include "ui/frm_securitysetting.h"

Tm_SecuritySetting* m_SecuritySetting = nullptr;

Tm_SecuritySetting::Tm_SecuritySetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_SecuritySetting");
  SetCaption("Security Settings");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
