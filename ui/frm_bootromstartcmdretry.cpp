#include "ui/frm_bootromstartcmdretry.h"

Tfrm_KolmStartCmdRetry* frm_KolmStartCmdRetry = nullptr;

Tfrm_KolmStartCmdRetry::Tfrm_KolmStartCmdRetry(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("frm_KolmStartCmdRetry");
  SetCaption("BootROM Start Command Retry Count");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
}
