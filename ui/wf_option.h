#pragma once
// TForm_WF_Option: the option dialog "Write Flash Option". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_WF_Option : public vcl::TForm {
 public:
  explicit TForm_WF_Option(vcl::TComponent* owner);
};

extern TForm_WF_Option* Form_WF_Option;
