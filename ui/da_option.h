#pragma once
// TForm_DA_Option: the option dialog "Non-standard Download Agent Start Address". Created once at
// start-up; its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_DA_Option : public vcl::TForm {
 public:
  explicit TForm_DA_Option(vcl::TComponent* owner);
};

extern TForm_DA_Option* Form_DA_Option;
