#include "ui/dl_go.h"

TForm_DL_GO* Form_DL_GO = nullptr;

TForm_DL_GO::TForm_DL_GO(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_DL_GO");
  SetCaption("Download");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
