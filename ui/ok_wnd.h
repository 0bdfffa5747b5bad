#pragma once
// TForm_OK: "OK", the done window. When shown it tells the time the last
// action was done; a click on it or the Enter key closes it.

#include "platform/vcl/vcl.h"

class TForm_OK : public vcl::TForm {
 public:
  explicit TForm_OK(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void FormClick(vcl::TObject* Sender);
  void FormKeyPress(vcl::TObject* Sender, char& Key);
  void img_OKClick(vcl::TObject* Sender);
  void lbLastActionDoneAtClick(vcl::TObject* Sender);

  vcl::TImage* img_OK = nullptr;
  vcl::TLabel* lbLastActionDoneAt = nullptr;
};

extern TForm_OK* Form_OK;
