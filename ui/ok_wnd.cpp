#include "ui/ok_wnd.h"

TForm_OK* Form_OK = nullptr;

TForm_OK::TForm_OK(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_OK");
  SetCaption("OK");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
