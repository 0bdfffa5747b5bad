#include "ui/frm_formatoption.h"

TFormatOption* FormatOption = nullptr;

TFormatOption::TFormatOption(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("FormatOption");
  SetCaption(" Format Options");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
