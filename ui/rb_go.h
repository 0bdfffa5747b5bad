#pragma once
// TForm_RB_GO: "Readback", the confirmation before a readback on
// the first chip type. Its "Go !" starts the readback when the form closes.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm_RB_GO : public vcl::TForm {
 public:
  explicit TForm_RB_GO(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void bb_RB_GoClick(vcl::TObject* Sender);
  void bb_RB_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

  vcl::TLabel* Label1 = nullptr;
  vcl::TButton* bb_RB_Go = nullptr;
  vcl::TButton* bb_RB_Cancel = nullptr;

  // 1 once "Go !" was pressed; cleared each time the form is shown.
  uint8_t m_GoPressed = 0;
};

extern TForm_RB_GO* Form_RB_GO;
