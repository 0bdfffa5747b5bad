#pragma once
// TForm_About: the option dialog "About Kestrin". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_About : public vcl::TForm {
 public:
  explicit TForm_About(vcl::TComponent* owner);
};

extern TForm_About* Form_About;
