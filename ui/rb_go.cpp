#include "ui/rb_go.h"

TForm_RB_GO* Form_RB_GO = nullptr;

TForm_RB_GO::TForm_RB_GO(vcl::TComponent* owner)
    : TGoDialog(owner, "Form_RB_GO", "Readback",
                "Please reset target and click [Go !] button to readback.") {
  bb_RB_Go = AddGoButton("bb_RB_Go");
  bb_RB_Cancel = AddCancelButton("bb_RB_Cancel");
}
