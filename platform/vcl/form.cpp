/*
 * Carries a form through creation, showing, closing and destruction, and keeps its Qt window in
 * step. The window's close box leads to Close(), which asks OnCloseQuery and OnClose before it
 * hides, minimises or frees the form or ends the application. On a modal form Close() just sets a
 * result: RunModalLoop() wakes, lets CloseModal() ask the same questions, and waits again if they
 * refuse. modal_loop_ points at the event loop while it runs, so that setting a result or hiding
 * the form can quit it.
 */
#include "platform/vcl/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/application.h"

namespace vcl {

// The top-level window of a form: its close box goes through TForm::Close.
class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event stops Qt from hiding the window itself; the form's handlers decide.
    event->ignore();
    form_->HandleCloseBox();
  }

 private:
  TForm* form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // A form is a window of its own even when another form owns it.
  SetParent(nullptr);
  auto* window = new FormWidget(this);
  layout_ = new QVBoxLayout(window);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  client_ = new QWidget(window);
  layout_->addWidget(client_, 1);
  // Forms start hidden. The base version is called so that OnHide does not fire.
  TControl::SetVisible(false);
  SetWidget(window, nullptr, true);
  WatchClientResize();
  window->resize(320, 240);
}

TForm::~TForm() {
  if (modal_loop_) modal_loop_->quit();
  DestroyComponents();
  if (Application) Application->RemoveForm(this);
}

void TForm::BeforeDestruction() {
  if (destroyed_event_fired_) return;
  destroyed_event_fired_ = true;
  // Fire() would drop the event once Destroying() is true, so this dispatches directly.
  DispatchEvent(OnDestroy, this);
}

int TForm::ClientWidth() const {
  if (!client_) return 0;
  // Until the window is shown and laid out, the client is the window less
  // the menu bar.
  return Widget() && Widget()->isVisible() ? client_->width() : Width();
}

int TForm::ClientHeight() const {
  if (!client_) return 0;
  if (Widget() && Widget()->isVisible()) return client_->height();
  int menu = menu_bar_ ? menu_bar_->sizeHint().height() : 0;
  return Height() - menu;
}

void TForm::SetClientWidth(int value) {
  SetWidth(value);
}

void TForm::SetClientHeight(int value) {
  // Inverse of ClientHeight() for a hidden window: 200 with a menu bar 22 high sets the height to
  // 222, and 222 - 22 reads back as 200.
  int menu = menu_bar_ ? menu_bar_->sizeHint().height() : 0;
  SetHeight(value + menu);
}

AnsiString TForm::Caption() const {
  return caption_;
}

void TForm::SetCaption(const AnsiString& value) {
  caption_ = value;
  if (Widget()) Widget()->setWindowTitle(QString::fromStdString(value.str()));
}

void TForm::SetColor(TColor value) {
  TControl::SetColor(value);
  if (!client_) return;
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, ToQColor(value));
  client_->setPalette(p);
  // A plain child widget paints its palette's window colour only with this on.
  client_->setAutoFillBackground(true);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  QWidget* w = Widget();
  if (!w) return;
  // setWindowFlags() hides the window, so one that was visible has to be shown again.
  bool shown = w->isVisible();
  Qt::WindowFlags flags = Qt::Window;
  switch (value) {
    case bsNone:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
    case bsDialog:
      flags = Qt::Dialog;
      break;
    case bsToolWindow:
    case bsSizeToolWin:
      flags = Qt::Tool;
      break;
    case bsSingle:
    case bsSizeable:
      break;
  }
  w->setWindowFlags(flags);
  if (shown) w->show();
}

void TForm::AfterConstruction() {
  if (created_) return;
  // Set before firing, so an OnCreate handler that shows the form does not fire OnCreate again.
  created_ = true;
  Fire(OnCreate, this);
}

void TForm::CenterOnScreen() {
  QWidget* w = Widget();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!w || !screen) return;
  QRect area = screen->availableGeometry();
  w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

void TForm::SetVisible(bool value) {
  // Nothing to do only when both the flag and the real window already agree with the value.
  if (value == Visible() && Widget() && Widget()->isVisible() == value) return;
  if (value) {
    AfterConstruction();
    // OnShow runs before the window appears, so a size set there counts in the centring. Aligning
    // comes last because ClientWidth() and ClientHeight() measure the real client area only once
    // the window is visible.
    Fire(OnShow, this);
    if (position_ == poScreenCenter || position_ == poDesktopCenter ||
        position_ == poMainFormCenter) {
      CenterOnScreen();
    }
    TControl::SetVisible(true);
    AlignControls();
  } else {
    TControl::SetVisible(false);
    Fire(OnHide, this);
    if (modal_loop_) modal_loop_->quit();
  }
}

bool TForm::CloseQuery() {
  bool can_close = true;
  Fire(OnCloseQuery, this, can_close);
  return can_close;
}

void TForm::Close() {
  // CloseModal() asks OnCloseQuery and OnClose later; asking here too would run them twice.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  Fire(OnClose, this, action);
  if (action == caNone) return;
  // For the main form any action but caNone ends the application, even caMinimize.
  if (Application && Application->MainForm() == this) {
    Hide();
    Application->Terminate();
    return;
  }
  switch (action) {
    case caMinimize:
      if (Widget()) Widget()->showMinimized();
      break;
    case caFree:
      Hide();
      // Freed once the event that closed it is over.
      QTimer::singleShot(0, Widget(), [this] { Free(); });
      break;
    default:
      Hide();
      break;
  }
}

void TForm::HandleCloseBox() {
  Close();
}

TModalResult TForm::ShowModal() {
  AfterConstruction();
  return GetModalService().ShowModal(*this);
}

void TForm::SetModalResult(TModalResult value) {
  modal_result_ = value;
  if (modal_loop_ && value != mrNone) modal_loop_->quit();
}

void TForm::BeginModal() {
  AfterConstruction();
  // Cleared after OnCreate and before OnShow: a result set in OnShow survives and closes the form
  // at once.
  modal_result_ = mrNone;
  modal_ = true;
  // Qt applies a change of modality only when a window is next shown, so this precedes
  // SetVisible().
  if (Widget()) Widget()->setWindowModality(Qt::ApplicationModal);
  SetVisible(true);
}

bool TForm::CloseModal() {
  if (!CloseQuery()) {
    // Without clearing the refused result, RunModalLoop() would ask again at once instead of
    // waiting for a new one.
    modal_result_ = mrNone;
    return false;
  }
  TCloseAction action = caHide;
  Fire(OnClose, this, action);
  if (action == caNone) {
    modal_result_ = mrNone;
    return false;
  }
  return true;
}

void TForm::EndModal() {
  modal_ = false;
  SetVisible(false);
  if (Widget()) Widget()->setWindowModality(Qt::NonModal);
}

QMenuBar* TForm::MenuBar() {
  if (!menu_bar_) {
    menu_bar_ = new QMenuBar(Widget());
    // Keeps the bar inside the window, where its height is part of the form's.
    menu_bar_->setNativeMenuBar(false);
    layout_->setMenuBar(menu_bar_);
  }
  return menu_bar_;
}

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
}

TModalResult TForm::RunModalLoop() {
  BeginModal();
  for (;;) {
    // The checks come before the wait, since OnShow may already have hidden the form or set a
    // result. A form hidden without a result counts as cancelled.
    if (!Visible()) {
      if (modal_result_ == mrNone) modal_result_ = mrCancel;
      break;
    }
    if (modal_result_ != mrNone && CloseModal()) break;
    if (Application && Application->Terminated() && Application->Running()) {
      // The application is ending: its event loops no longer run.
      modal_result_ = mrCancel;
      break;
    }
    QEventLoop loop;
    modal_loop_ = &loop;
    loop.exec();
    modal_loop_ = nullptr;
  }
  // Copied first, because EndModal() can fire OnHide, whose handler may change the result.
  TModalResult result = modal_result_;
  EndModal();
  return result;
}

}  // namespace vcl
