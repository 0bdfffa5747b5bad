#pragma once
// TFormTavrin: the small device-information window. Created at start-up
// and never shown; its update button shows the main window and starts a
// download that backs the factory data up before and restores it after.

#include "platform/vcl/vcl.h"

class TFormTavrin : public vcl::TForm {
 public:
  explicit TFormTavrin(vcl::TComponent* owner);

  void btnUpdateClick(vcl::TObject* Sender);

  vcl::TButton* btnUpdate = nullptr;
  vcl::TProgressBar* ProgressUpdate = nullptr;
  vcl::TGroupBox* GroupBox1 = nullptr;
  vcl::TMemo* info = nullptr;
};

extern TFormTavrin* FormTavrin;
