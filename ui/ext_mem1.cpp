#include "ui/ext_mem1.h"

Text_mem1Form* ext_mem1Form = nullptr;

Text_mem1Form::Text_mem1Form(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("ext_mem1Form");
  SetCaption("EMI & NFI Setup");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
