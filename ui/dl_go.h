#pragma once
// TForm_DL_GO: the option dialog "Download". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_DL_GO : public vcl::TForm {
 public:
  explicit TForm_DL_GO(vcl::TComponent* owner);
};

extern TForm_DL_GO* Form_DL_GO;
