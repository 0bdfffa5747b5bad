#include "ui/cbr_option.h"

TForm_CBR_Option* Form_CBR_Option = nullptr;

TForm_CBR_Option::TForm_CBR_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_CBR_Option");
  SetCaption("CBR info");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
