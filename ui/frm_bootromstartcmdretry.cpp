#include "ui/frm_bootromstartcmdretry.h"

#include "app/tool_state.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"
#include "ui/dialog_values.h"
#include "ui/main_form.h"

Tfrm_KolmStartCmdRetry* frm_KolmStartCmdRetry = nullptr;

Tfrm_KolmStartCmdRetry::Tfrm_KolmStartCmdRetry(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("frm_KolmStartCmdRetry");
  SetCaption("BootROM Start Command Retry Count");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(340);
  SetClientHeight(100);
  m_RetryCountLabel = new vcl::TLabel(this);
  m_RetryCountLabel->SetCaption("BootROM Start Command Retry Count: ");
  m_RetryCountLabel->SetBounds(16, 18, 230, 18);
  m_RetryCount = new vcl::TEdit(this);
  m_RetryCount->SetName("m_RetryCount");
  m_RetryCount->SetMaxLength(3);
  m_RetryCount->SetBounds(250, 16, 60, 22);
  m_OK_Button = new vcl::TButton(this);
  m_OK_Button->SetName("m_OK_Button");
  m_OK_Button->SetCaption("OK");
  m_OK_Button->SetBounds(120, 60, 90, 28);
  m_OK_Button->OnClick = [this](vcl::TObject* s) { m_OK_ButtonClick(s); };
  m_Cancel_Button = new vcl::TButton(this);
  m_Cancel_Button->SetName("m_Cancel_Button");
  m_Cancel_Button->SetCaption("Cancel");
  m_Cancel_Button->SetBounds(220, 60, 90, 28);
  m_Cancel_Button->OnClick = [this](vcl::TObject* s) { m_Cancel_ButtonClick(s); };
  OnShow = [this](vcl::TObject* s) { FormShow(s); };
}

void Tfrm_KolmStartCmdRetry::FormShow(vcl::TObject*) {
  m_RetryCount->SetText(win::Format("%d", g_BootRomStartCmdRetryCount));
}

void Tfrm_KolmStartCmdRetry::m_OK_ButtonClick(vcl::TObject*) {
  g_BootRomStartCmdRetryCount = win::AtoL32(m_RetryCount->Text().str());
  if (MainForm != nullptr) {
    MainForm->m_KolmStartCmdRetryCount->SetCaption(
        win::Format("BootROM start cmd retry (%d) ...", g_BootRomStartCmdRetryCount));
  }
  Hide();
}

void Tfrm_KolmStartCmdRetry::m_Cancel_ButtonClick(vcl::TObject*) {
  Hide();
}
