#pragma once
// TCOM_Option: the option dialog "COM Port Option". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TCOM_Option : public vcl::TForm {
 public:
  explicit TCOM_Option(vcl::TComponent* owner);
};

extern TCOM_Option* COM_Option;
