#include "ui/dl_go.h"

TForm_DL_GO* Form_DL_GO = nullptr;

TForm_DL_GO::TForm_DL_GO(vcl::TComponent* owner)
    : TGoDialog(owner, "Form_DL_GO", "Download",
                "Please reset target and click [Go !] button to download.") {
  bb_DL_Go = AddGoButton("bb_DL_Go");
  bb_DL_Cancel = AddCancelButton("bb_DL_Cancel");
}
