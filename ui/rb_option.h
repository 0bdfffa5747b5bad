#pragma once
// TForm_RB_Option: the option dialog "Readback block start address". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_RB_Option : public vcl::TForm {
 public:
  explicit TForm_RB_Option(vcl::TComponent* owner);
};

extern TForm_RB_Option* Form_RB_Option;
