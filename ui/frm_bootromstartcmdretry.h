#pragma once
// Tfrm_KolmStartCmdRetry: the option dialog "BootROM Start Command Retry Count". Created once at
// start-up; its controls and handlers come with the dialog's own work.

#include "platform/vcl/form.h"

class Tfrm_KolmStartCmdRetry : public vcl::TForm {
 public:
  explicit Tfrm_KolmStartCmdRetry(vcl::TComponent* owner);
};

extern Tfrm_KolmStartCmdRetry* frm_KolmStartCmdRetry;
