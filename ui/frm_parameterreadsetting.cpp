#include "ui/frm_parameterreadsetting.h"

Tm_ParameterReadSetting* m_ParameterReadSetting = nullptr;

Tm_ParameterReadSetting::Tm_ParameterReadSetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_ParameterReadSetting");
  SetCaption("Parameter Settings for Read Operation");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
