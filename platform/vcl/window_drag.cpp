#include "platform/vcl/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/control.h"

namespace vcl {

namespace {

// The name a follower goes by among the grabbed widget's children, which
// are also the control's event filter and its child widgets: without a
// meta-object of its own, a follower is told from them only by this name.
constexpr char kFollowerName[] = "kestrin-window-follower";

// Moves the window by what the mouse moved since the press, until the
// button is released; then it removes itself.
class WindowFollower : public QObject {
 public:
  WindowFollower(QWidget* grabbed, const QPoint& press)
      : QObject(grabbed), window_(grabbed->window()), press_(press), origin_(window_->pos()) {
    setObjectName(kFollowerName);
    grabbed->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->buttons() != Qt::NoButton) {
        window_->move(origin_ + (e->globalPosition().toPoint() - press_));
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  QPoint press_;
  QPoint origin_;
};

}  // namespace

bool DragWindow(TControl* control, int x, int y) {
  QWidget* widget = control != nullptr ? control->Widget() : nullptr;
  if (widget == nullptr) return false;
  QWindow* handle = widget->window()->windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return true;
  // A follower left by a press whose release never came goes first.
  for (QObject* old : widget->findChildren<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly)) {
    delete old;
  }
  new WindowFollower(widget, widget->mapToGlobal(QPoint(x, y)));
  return false;
}

}  // namespace vcl
