#pragma once
// TForm_RB_GO: the option dialog "Readback". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_RB_GO : public vcl::TForm {
 public:
  explicit TForm_RB_GO(vcl::TComponent* owner);
};

extern TForm_RB_GO* Form_RB_GO;
