#include "ui/rb_option.h"

TForm_RB_Option* Form_RB_Option = nullptr;

TForm_RB_Option::TForm_RB_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_RB_Option");
  SetCaption("Readback block start address");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
