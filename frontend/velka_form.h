#pragma once
// TFormVelka: the application's main form in window mode, the skinned
// one-button window of the updater. It does no device work itself: its
// button starts or stops an update through the hidden main window's
// handlers, its gauge copies the main window's gauge, and the worker's
// status texts end in its SetStatusText. At start-up it writes its ROM
// preset into the settings file, so that the main window finds the
// update's load as its newest download.

#include "platform/vcl/vcl.h"

class TKSGauge;

class TFormVelka : public vcl::TForm {
 public:
  explicit TFormVelka(vcl::TComponent* owner);

  void FormCreate(vcl::TObject* Sender);
  // The gauge's caption; the exact text "更新完成" also ends the update and
  // shows "更新完成!" first.
  void SetStatusText(const vcl::AnsiString& text);
  // Shows the frame, the gauge and the tip, the gauge at 0.
  void ShowProgress();
  // Starts an update through the main window (forced when CheckBox1 is
  // checked).
  void Start();
  // Back to idle, and the main window's stop.
  void Stop();
  void btnFlashClick(vcl::TObject* Sender);
  // Every 100 ms: the main window's gauge progress and colour.
  void Timer1Timer(vcl::TObject* Sender);
  void bgCloseClick(vcl::TObject* Sender);
  // Drags the borderless window.
  void bgAppMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                      int Y);

  // The ROM preset (called by the main window's creation before the
  // settings file is read).
  void PrepareRomSet();

  vcl::TImage* bgApp = nullptr;
  vcl::TImage* btnFlash = nullptr;
  vcl::TImage* bgClose = nullptr;
  TKSGauge* KSGauge1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TLabel* lbTip = nullptr;
  vcl::TLabel* lbVersion = nullptr;
  vcl::TCheckBox* CheckBox1 = nullptr;
  vcl::TTimer* Timer1 = nullptr;

  // From a start until a stop or the final status text.
  bool m_Updating = false;

 private:
  // The button's picture from `file`, relative to the current folder.
  void LoadButtonPicture(const char* file);
};

extern TFormVelka* FormVelka;

// The preset's files under `folder`: the scatter file and its four images.
vcl::AnsiString PresetScatterPath(const vcl::AnsiString& folder);
