#include "ui/wf_option.h"

TForm_WF_Option* Form_WF_Option = nullptr;

TForm_WF_Option::TForm_WF_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_WF_Option");
  SetCaption("Write Flash Option");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
