#pragma once
// TForm: a window. A form class derives from TForm, creates its controls as
// member fields in its constructor and handles their events with member
// functions. Closing asks OnCloseQuery, then OnClose with an action; closing
// the application's main form ends the application.

#include <functional>

#include "platform/vcl/control.h"
#include "platform/vcl/modal_service.h"

class QEventLoop;
class QMenuBar;
class QVBoxLayout;

namespace vcl {

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  QWidget* ClientWidget() const override { return client_; }
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int value);
  void SetClientHeight(int value);

  AnsiString Caption() const override;
  void SetCaption(const AnsiString& value) override;
  void SetColor(TColor value) override;
  void SetBorderStyle(TFormBorderStyle value);
  void SetPosition(TPosition value) { position_ = value; }

  // Fires OnCreate once; CreateForm() calls it right after the constructor,
  // and Show()/ShowModal() call it for forms made without CreateForm().
  void AfterConstruction();

  // Shows or hides the window; OnShow and OnHide fire on the change.
  void SetVisible(bool value) override;
  void Close();
  // Runs OnCloseQuery; true when the form may close.
  bool CloseQuery();

  // Shows the form modally through the modal service and returns its modal
  // result. While it runs, setting ModalResult to a non-zero value closes it.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult value);
  bool Modal() const { return modal_; }

  // The steps of a modal showing, for modal services: show as modal, and
  // close with the modal result (false when OnCloseQuery or OnClose kept it
  // open; the modal result is then cleared).
  void BeginModal();
  bool CloseModal();
  void EndModal();
  // The Qt modal service's loop: runs the event loop until the modal result
  // is set and the form agrees to close, or the form is hidden.
  TModalResult RunModalLoop();

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  QMenuBar* MenuBar();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;

 protected:
  void BeforeDestruction() override;

 private:
  friend class FormWidget;
  void HandleCloseBox();
  void CenterOnScreen();

  QWidget* client_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QMenuBar* menu_bar_ = nullptr;
  TMainMenu* menu_ = nullptr;
  AnsiString caption_;
  TPosition position_ = poDesigned;
  TModalResult modal_result_ = mrNone;
  bool modal_ = false;
  bool created_ = false;
  bool destroyed_event_fired_ = false;
  QEventLoop* modal_loop_ = nullptr;
};

}  // namespace vcl
