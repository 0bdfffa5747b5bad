#pragma once
// TForm_CBR_Option: the option dialog "CBR info". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_CBR_Option : public vcl::TForm {
 public:
  explicit TForm_CBR_Option(vcl::TComponent* owner);
};

extern TForm_CBR_Option* Form_CBR_Option;
