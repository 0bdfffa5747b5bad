#pragma once
// TForm_DL_GO: "Download", the confirmation before a download or format on
// the first chip type. Its "Go !" starts the operation when the form closes.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm_DL_GO : public vcl::TForm {
 public:
  explicit TForm_DL_GO(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void bb_DL_GoClick(vcl::TObject* Sender);
  void bb_DL_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

  vcl::TLabel* Label1 = nullptr;
  vcl::TButton* bb_DL_Go = nullptr;
  vcl::TButton* bb_DL_Cancel = nullptr;

  // 1 once "Go !" was pressed; cleared each time the form is shown.
  uint8_t m_GoPressed = 0;
};

extern TForm_DL_GO* Form_DL_GO;
