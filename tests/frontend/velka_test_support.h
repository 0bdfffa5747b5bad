#pragma once
// What the one-button window's tests share: a click that reaches a control
// through its window, as the user's click does (Qt finds the widget under
// the point, so a control covered by another is not reached), a bounded
// wait on the event loop, and a look at the picture a control shows.

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "platform/vcl/image.h"

namespace velka_test {

// The middle of `control` in the coordinates of its window.
inline QPoint PlaceOf(vcl::TControl* control) {
  QWidget* widget = control->Widget();
  return widget->mapTo(widget->window(), widget->rect().center());
}

// A left click at the place of `control`, sent to its window.
inline void ClickAt(vcl::TControl* control) {
  QWindow* window = control->Widget()->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, PlaceOf(control));
}

// Runs the event loop until `done` holds, looking after every 10 ms of
// events, at most `ms` milliseconds.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 30000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  check.start(10);
  deadline.start(ms);
  loop.exec();
  return done();
}

// The control shows the picture of `file`.
inline bool Shows(vcl::TImage* image, const std::string& file) {
  const QImage shown = image->Picture()->Pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage wanted = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32);
  return !wanted.isNull() && shown == wanted;
}

}  // namespace velka_test
