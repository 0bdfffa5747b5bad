#include "ui/frm_com_option.h"

TCOM_Option* COM_Option = nullptr;

TCOM_Option::TCOM_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("COM_Option");
  SetCaption("COM Port Option");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
