#pragma once
// TApplication: the window application. Application points at the one that
// exists. Forms are created in order with CreateForm(); the first one created
// is the main form. Run() shows the main form and runs the Qt event loop on
// the main thread until the main form closes or Terminate() is called.

#include <atomic>
#include <exception>
#include <string>

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/component.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modal_service.h"

class QApplication;
class QObject;

namespace vcl {

class TApplication : public TComponent {
 public:
  // The first TApplication becomes Application.
  TApplication();
  // Waits for running worker threads (serving their Synchronize calls),
  // then frees the forms, newest first (each form's OnDestroy runs).
  ~TApplication() override;

  // Creates the Qt application unless one exists.
  void Initialize();

  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title);

  // Creates a form owned by the application; `reference` is set before the
  // form's OnCreate runs, so OnCreate may use it.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    AddForm(form);
  }
  TForm* MainForm() const { return main_form_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }

  // A Terminate() asked before Run() (during start-up) makes Run() return
  // at once, without showing the main form.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_.load(); }
  bool Running() const { return running_; }

  // Through the modal service. From a worker thread the box is shown on the
  // main thread (through Synchronize).
  int MessageBox(const AnsiString& text, const AnsiString& caption, int flags = MB_OK);
  // The error box of a handler's exception: its text, captioned with the title.
  void ShowException(const std::exception& error);
  void ShowException(const AnsiString& message);
  void HandleException(std::exception_ptr error);

  void ProcessMessages();

  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms; }
  int HintHidePause() const { return hint_hide_pause_; }
  void SetHintHidePause(int ms) { hint_hide_pause_ = ms; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool value) { show_hint_ = value; }

 private:
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  friend class TForm;

  QApplication* own_qt_ = nullptr;
  QObject* hint_filter_ = nullptr;
  AnsiString title_;
  std::vector<TForm*> forms_;
  TForm* main_form_ = nullptr;
  std::atomic<bool> terminated_{false};
  bool running_ = false;
  int hint_pause_ = 500;
  int hint_hide_pause_ = 2500;
  bool show_hint_ = true;
};

extern TApplication* Application;

// Creates the Qt application unless one exists (tests call it too).
void EnsureQtApplication();

// Whether there is somewhere to show windows: a Qt platform chosen with
// QT_QPA_PLATFORM, or an X11 or Wayland display named in the environment.
bool DisplayAvailable();
// What to tell the user when the window system cannot be started all the
// same (a display that does not answer): written after Qt's own message,
// and the program ends with exit code 1 instead of aborting.
void SetWindowStartFailureAdvice(const std::string& advice);

// Plain message boxes, as the VCL's free functions.
void ShowMessage(const AnsiString& text);
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbNo = 2;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbCancel = 8;
// Returns mrYes, mrNo, mrOk or mrCancel.
int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons);

}  // namespace vcl
