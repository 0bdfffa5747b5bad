#pragma once
// TGoDialog: what the "Go !" confirmations share. The form shows a prompt
// with "Go !" and "Cancel"; "Go !" starts the operation when the form closes.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TGoDialog : public vcl::TForm {
 public:
  TGoDialog(vcl::TComponent* owner, const vcl::AnsiString& name, const vcl::AnsiString& caption,
            const vcl::AnsiString& prompt);

  void FormShow(vcl::TObject* Sender);
  void GoClick(vcl::TObject* Sender);
  void CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

  vcl::TLabel* Label1 = nullptr;

  // 1 once "Go !" was pressed; cleared each time the form is shown.
  uint8_t m_GoPressed = 0;

 protected:
  // The two buttons, under the names each dialog gives them.
  vcl::TButton* AddGoButton(const vcl::AnsiString& name);
  vcl::TButton* AddCancelButton(const vcl::AnsiString& name);
};
