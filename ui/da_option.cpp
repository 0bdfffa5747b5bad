#include "ui/da_option.h"

TForm_DA_Option* Form_DA_Option = nullptr;

TForm_DA_Option::TForm_DA_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_DA_Option");
  SetCaption("Non-standard Download Agent Start Address");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
