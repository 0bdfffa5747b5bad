#pragma once
// TFormVelka: the application's main form in window mode, the skinned
// one-button window of the updater. At start-up it writes its ROM preset
// into the settings file, so that the main window finds the update's load
// as its newest download.

#include "platform/vcl/vcl.h"

class TFormVelka : public vcl::TForm {
 public:
  explicit TFormVelka(vcl::TComponent* owner);

  // The ROM preset (called by the main window's creation before the
  // settings file is read).
  void PrepareRomSet();
  void bgCloseClick(vcl::TObject* Sender);

  vcl::TImage* bgApp = nullptr;
  vcl::TImage* btnFlash = nullptr;
  vcl::TImage* bgClose = nullptr;
  vcl::TCGauge* KSGauge1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TLabel* lbTip = nullptr;
  vcl::TLabel* lbVersion = nullptr;
  vcl::TCheckBox* CheckBox1 = nullptr;
  vcl::TTimer* Timer1 = nullptr;

  // From a start until a stop or the final status text.
  bool m_Updating = false;
};

extern TFormVelka* FormVelka;

// The preset's files under `folder`: the scatter file and its four images.
vcl::AnsiString PresetScatterPath(const vcl::AnsiString& folder);
