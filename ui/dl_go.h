#pragma once
// TForm_DL_GO: "Download", the confirmation before a download or format on
// the first chip type. Its "Go !" starts the operation when the form closes.

#include "platform/vcl/vcl.h"
#include "ui/go_dialog.h"

class TForm_DL_GO : public TGoDialog {
 public:
  explicit TForm_DL_GO(vcl::TComponent* owner);

  void bb_DL_GoClick(vcl::TObject* Sender) { GoClick(Sender); }
  void bb_DL_CancelClick(vcl::TObject* Sender) { CancelClick(Sender); }

  vcl::TButton* bb_DL_Go = nullptr;
  vcl::TButton* bb_DL_Cancel = nullptr;
};

extern TForm_DL_GO* Form_DL_GO;
