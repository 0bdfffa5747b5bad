#pragma once
// TForm_RB_GO: "Readback", the confirmation before a readback on
// the first chip type. Its "Go !" starts the readback when the form closes.

#include "platform/vcl/vcl.h"
#include "ui/go_dialog.h"

class TForm_RB_GO : public TGoDialog {
 public:
  explicit TForm_RB_GO(vcl::TComponent* owner);

  void bb_RB_GoClick(vcl::TObject* Sender) { GoClick(Sender); }
  void bb_RB_CancelClick(vcl::TObject* Sender) { CancelClick(Sender); }

  vcl::TButton* bb_RB_Go = nullptr;
  vcl::TButton* bb_RB_Cancel = nullptr;
};

extern TForm_RB_GO* Form_RB_GO;
