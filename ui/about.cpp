#include "ui/about.h"

TForm_About* Form_About = nullptr;

TForm_About::TForm_About(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_About");
  SetCaption("About Kestrin");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
