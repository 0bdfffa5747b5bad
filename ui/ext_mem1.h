#pragma once
// Text_mem1Form: the option dialog "EMI & NFI Setup". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class Text_mem1Form : public vcl::TForm {
 public:
  explicit Text_mem1Form(vcl::TComponent* owner);
};

extern Text_mem1Form* ext_mem1Form;
