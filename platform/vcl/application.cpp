#include "platform/vcl/application.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/vcl/synchronize.h"
#include "platform/vcl/sysutils.h"
#include "platform/vcl/thread.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The hint pause: how long the mouse rests before a hint shows.
class HintStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay && Application) return Application->HintPause();
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Shows hints for the hint hide pause, and none while ShowHint is off.
class HintFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !Application) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (!Application->ShowHint()) return true;
    if (widget->toolTip().isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(),
                       Application->HintHidePause());
    return true;
  }
};

}  // namespace

namespace {

std::string& StartFailureAdvice() {
  static std::string advice;
  return advice;
}

QtMessageHandler g_PreviousMessageHandler = nullptr;

// While the Qt application is made, a fatal message (no platform plugin
// could be started) ends the program with the advice rather than an abort.
void StartMessageHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (type == QtFatalMsg && !StartFailureAdvice().empty()) {
    std::fprintf(stderr, "%s\n%s", message.toLocal8Bit().constData(), StartFailureAdvice().c_str());
    std::fflush(stderr);
    _exit(1);
  }
  if (g_PreviousMessageHandler != nullptr) {
    g_PreviousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

bool HasText(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kestrin";
  static char* argv[] = {name, nullptr};
  g_PreviousMessageHandler = qInstallMessageHandler(StartMessageHandler);
  auto* app = new QApplication(argc, argv);
  qInstallMessageHandler(g_PreviousMessageHandler);
  app->setQuitOnLastWindowClosed(false);
}

bool DisplayAvailable() {
  return HasText("QT_QPA_PLATFORM") || HasText("DISPLAY") || HasText("WAYLAND_DISPLAY");
}

void SetWindowStartFailureAdvice(const std::string& advice) {
  StartFailureAdvice() = advice;
}

TApplication::TApplication() : TComponent(nullptr) {
  if (!Application) Application = this;
}

TApplication::~TApplication() {
  if (IsMainThread()) WaitForRunningThreads();
  DestroyComponents();
  forms_.clear();
  main_form_ = nullptr;
  if (Application == this) Application = nullptr;
  delete hint_filter_;
  delete own_qt_;
}

void TApplication::Initialize() {
  if (!QCoreApplication::instance()) {
    EnsureQtApplication();
    own_qt_ = qobject_cast<QApplication*>(QCoreApplication::instance());
  }
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    app->setQuitOnLastWindowClosed(false);
    if (!hint_filter_) {
      QApplication::setStyle(new HintStyle);
      hint_filter_ = new HintFilter(app);
      app->installEventFilter(hint_filter_);
    }
  }
}

void TApplication::SetTitle(const AnsiString& title) {
  title_ = title;
  if (QCoreApplication::instance()) {
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(title.str()));
  }
}

void TApplication::AddForm(TForm* form) {
  forms_.push_back(form);
  form->AfterConstruction();
  if (!main_form_) main_form_ = form;
}

void TApplication::RemoveForm(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (main_form_ == form) main_form_ = nullptr;
}

void TApplication::Run() {
  if (terminated_) return;
  Initialize();
  running_ = true;
  if (main_form_) main_form_->Show();
  if (!terminated_) QApplication::exec();
  running_ = false;
}

void TApplication::Terminate() {
  terminated_ = true;
  // exit(), not quit(): quit() would first ask the windows to close.
  if (running_) QCoreApplication::exit(0);
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
  if (!IsMainThread()) {
    int result = IDCANCEL;
    Synchronize([&] { result = MessageBox(text, caption, flags); });
    return result;
  }
  return GetModalService().MessageBox(text, caption, flags);
}

void TApplication::ShowException(const std::exception& error) {
  ShowException(AnsiString(error.what()));
}

void TApplication::ShowException(const AnsiString& message) {
  AnsiString text = message.TrimRight();
  if (!text.IsEmpty() && text[text.Length()] != '.') text += ".";
  MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(AnsiString("Unknown exception"));
  }
}

void TApplication::ProcessMessages() {
  CheckSynchronize();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunHandler(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    if (Application) {
      Application->HandleException(error);
      return;
    }
    try {
      std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
      GetModalService().MessageBox(AnsiString(e.what()), AnsiString(), MB_OK | MB_ICONSTOP);
    } catch (...) {
      GetModalService().MessageBox(AnsiString("Unknown exception"), AnsiString(),
                                   MB_OK | MB_ICONSTOP);
    }
  }
}

void RunPaintHandler(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [error] { RunHandler([error] { std::rethrow_exception(error); }); });
  }
}

void ShowMessage(const AnsiString& text) {
  AnsiString caption = Application ? Application->Title() : AnsiString();
  if (Application) {
    Application->MessageBox(text, caption, MB_OK);
  } else {
    GetModalService().MessageBox(text, caption, MB_OK);
  }
}

int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  int flags = MB_OK;
  if ((buttons & mbYes) && (buttons & mbNo)) {
    flags = (buttons & mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  } else if ((buttons & mbOK) && (buttons & mbCancel)) {
    flags = MB_OKCANCEL;
  }
  static const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
  static const int kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION,
                               0};
  AnsiString caption = kCaptions[type];
  if (type == mtCustom && Application) caption = Application->Title();
  int answer = Application ? Application->MessageBox(text, caption, flags | kIcons[type])
                           : GetModalService().MessageBox(text, caption, flags | kIcons[type]);
  return answer;
}

}  // namespace vcl
