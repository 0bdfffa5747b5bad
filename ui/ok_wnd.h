#pragma once
// TForm_OK: the option dialog "OK". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TForm_OK : public vcl::TForm {
 public:
  explicit TForm_OK(vcl::TComponent* owner);
};

extern TForm_OK* Form_OK;
