#pragma once
// TFormTavrin: the small device-information window. Created at start-up
// and never shown; its update button would show the main window.

#include "platform/vcl/vcl.h"

class TFormTavrin : public vcl::TForm {
 public:
  explicit TFormTavrin(vcl::TComponent* owner);

  vcl::TButton* btnUpdate = nullptr;
  vcl::TProgressBar* ProgressUpdate = nullptr;
  vcl::TGroupBox* GroupBox1 = nullptr;
  vcl::TMemo* info = nullptr;
};

extern TFormTavrin* FormTavrin;
