#pragma once
// Tfrm_KolmStartCmdRetry: "BootROM Start Command Retry Count". OK stores the
// count and renames the main window's menu item after it.

#include "platform/vcl/vcl.h"

class Tfrm_KolmStartCmdRetry : public vcl::TForm {
 public:
  explicit Tfrm_KolmStartCmdRetry(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void m_OK_ButtonClick(vcl::TObject* Sender);
  void m_Cancel_ButtonClick(vcl::TObject* Sender);

  vcl::TLabel* m_RetryCountLabel = nullptr;
  vcl::TEdit* m_RetryCount = nullptr;
  vcl::TButton* m_OK_Button = nullptr;
  vcl::TButton* m_Cancel_Button = nullptr;
};

extern Tfrm_KolmStartCmdRetry* frm_KolmStartCmdRetry;
