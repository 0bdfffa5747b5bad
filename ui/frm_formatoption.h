#pragma once
// TFormatOption: the option dialog "Format Options". Created once at start-up;
// its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class TFormatOption : public vcl::TForm {
 public:
  explicit TFormatOption(vcl::TComponent* owner);
};

extern TFormatOption* FormatOption;
