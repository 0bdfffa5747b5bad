#include "ui/rb_go.h"

TForm_RB_GO* Form_RB_GO = nullptr;

TForm_RB_GO::TForm_RB_GO(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_RB_GO");
  SetCaption("Readback");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
