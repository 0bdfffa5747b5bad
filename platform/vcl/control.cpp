/*
 * Joins controls to Qt widgets. SetWidget() attaches a widget and an event filter, which passes Qt
 * events to HandleEvent(), and that fires the control's own events. Position and size live in the
 * widget, while visibility, hint, font and alignment are also kept in the control and applied to
 * the widget. A change that can affect the layout asks the parent to run AlignControls(), which
 * also runs when a watched client widget is resized.
 */
#include "platform/vcl/control.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/keys.h"
#include "platform/vcl/menus.h"

namespace vcl {

// Watches a control's widget for the mouse, key and focus events the VCL
// reports as control events.
class ControlEventFilter : public QObject {
 public:
  ControlEventFilter(TControl* control, QObject* parent) : QObject(parent), control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return control_->HandleEvent(watched, event);
  }

 private:
  TControl* control_;
};

namespace {

class ResizeFilter : public QObject {
 public:
  ResizeFilter(TWinControl* control, QObject* parent) : QObject(parent), control_(control) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      // The widget already has its new size when Qt delivers this event, so the layout can read
      // it. Returning false below lets the widget handle the event too.
      control_->AlignControls();
    }
    return false;
  }

 private:
  TWinControl* control_;
};

// Buttons other than the right and middle ones are reported as mbLeft.
TMouseButton ButtonOf(const QMouseEvent& e) {
  if (e.button() == Qt::RightButton) return mbRight;
  if (e.button() == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// The button flags tell which buttons are down after the event, so on a release the released
// button is missing here and comes only from ButtonOf().
TShiftState MouseShift(const QMouseEvent& e) {
  TShiftState shift = 0;
  if (e.modifiers() & Qt::ShiftModifier) shift |= ssShift;
  if (e.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
  if (e.modifiers() & Qt::AltModifier) shift |= ssAlt;
  if (e.buttons() & Qt::LeftButton) shift |= ssLeft;
  if (e.buttons() & Qt::RightButton) shift |= ssRight;
  return shift;
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // An owner that is a TWinControl also becomes the parent; with another owner the control has no
  // parent until SetParent().
  parent_ = dynamic_cast<TWinControl*>(owner);
  if (parent_) parent_->controls_.push_back(this);
}

TControl::~TControl() {
  // Frees the owned components while this control is still whole, and marks it as being destroyed,
  // so HandleEvent() ignores events that Qt sends while the widget is deleted below.
  DestroyComponents();
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  delete widget_.data();
}

// Ties the control to its widget. mouse_events names an inner widget that receives the mouse in
// place of the outer one, or null if they are the same; mouse_click says whether a left release
// should count as a click.
void TControl::SetWidget(QWidget* widget, QWidget* mouse_events, bool mouse_click) {
  widget_ = widget;
  mouse_click_ = mouse_click;
  mouse_source_ = mouse_events ? mouse_events : widget;
  if (parent_ && parent_->ClientWidget() && widget->parentWidget() != parent_->ClientWidget()) {
    widget->setParent(parent_->ClientWidget());
  }
  // Owned by the widget, so the filter goes when the widget does.
  filter_ = new ControlEventFilter(this, widget);
  widget->installEventFilter(filter_);
  if (mouse_source_ != widget) mouse_source_->installEventFilter(filter_);
  // A widget without a parent is a window of its own and stays as it is, rather than appearing as
  // soon as it is attached.
  if (widget->parentWidget()) widget->setVisible(visible_);
  ApplyFont();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Closes the gap the control leaves among the old parent's aligned controls.
    parent_->AlignControls();
  }
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
  if (widget_) {
    widget_->setParent(parent_ ? parent_->ClientWidget() : nullptr);
    // setParent() hides a widget, so the wanted visibility is applied again. With no parent it
    // stays hidden, or it would open as a separate window.
    if (parent_) widget_->setVisible(visible_);
  }
  RequestParentAlign();
}

// Without a widget these getters give 0, and the setters below have nowhere to keep a value.
int TControl::Left() const {
  return widget_ ? widget_->x() : 0;
}
int TControl::Top() const {
  return widget_ ? widget_->y() : 0;
}
int TControl::Width() const {
  return widget_ ? widget_->width() : 0;
}
int TControl::Height() const {
  return widget_ ? widget_->height() : 0;
}

void TControl::SetLeft(int value) {
  if (widget_) widget_->move(value, widget_->y());
}
void TControl::SetTop(int value) {
  if (widget_) widget_->move(widget_->x(), value);
}
void TControl::SetWidth(int value) {
  if (widget_) widget_->resize(std::max(0, value), widget_->height());
  RequestParentAlign();
}
void TControl::SetHeight(int value) {
  if (widget_) widget_->resize(widget_->width(), std::max(0, value));
  RequestParentAlign();
}
void TControl::SetBounds(int left, int top, int width, int height) {
  if (widget_) widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
  RequestParentAlign();
}

void TControl::SetMinWidth(int value) {
  if (widget_) widget_->setMinimumWidth(std::max(0, value));
}

void TControl::SetVisible(bool value) {
  visible_ = value;
  if (widget_ && (widget_->parentWidget() || widget_->isWindow())) widget_->setVisible(value);
  RequestParentAlign();
}

// Each parent up the chain must be visible too; Qt is asked only at the control that has no
// parent.
bool TControl::Showing() const {
  if (!visible_) return false;
  if (parent_) return parent_->Showing();
  return widget_ && widget_->isVisible();
}

void TControl::SetEnabled(bool value) {
  enabled_ = value;
  if (widget_) widget_->setEnabled(value);
}

void TControl::SetHint(const AnsiString& value) {
  // Kept even while hints are off, so that SetShowHint(true) can bring the text back.
  hint_ = value;
  if (widget_) widget_->setToolTip(show_hint_ ? QString::fromStdString(value.str()) : QString());
}

void TControl::SetShowHint(bool value) {
  show_hint_ = value;
  SetHint(hint_);
}

void TControl::SetAlign(TAlign value) {
  align_ = value;
  RequestParentAlign();
}

void TControl::SetColor(TColor value) {
  color_ = value;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  ApplyFont();
}

void TControl::ApplyFont() {
  if (!widget_) return;
  // Only what the font names is set; the rest comes from the parent, as a
  // VCL control's parent font does.
  QFont f;
  if (!font_.Name.IsEmpty()) f.setFamily(QString::fromStdString(font_.Name.str()));
  if (font_.Size > 0) f.setPointSize(font_.Size);
  if (font_.Style & fsBold) f.setBold(true);
  if (font_.Style & fsItalic) f.setItalic(true);
  if (font_.Style & fsUnderline) f.setUnderline(true);
  if (font_.Style & fsStrikeOut) f.setStrikeOut(true);
  widget_->setFont(f);
  // clWindowText leaves the palette alone. Otherwise three roles are set, because labels, buttons
  // and edit fields each draw their text with a different one.
  if (font_.Color != clWindowText) {
    QPalette p = widget_->palette();
    p.setColor(QPalette::WindowText, ToQColor(font_.Color));
    p.setColor(QPalette::ButtonText, ToQColor(font_.Color));
    p.setColor(QPalette::Text, ToQColor(font_.Color));
    widget_->setPalette(p);
  }
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  popup_menu_ = menu;
}

void TControl::Repaint() {
  if (widget_) widget_->repaint();
}
void TControl::Invalidate() {
  if (widget_) widget_->update();
}

void TControl::ClientToScreen(int& x, int& y) const {
  if (!widget_) return;
  QPoint p = widget_->mapToGlobal(QPoint(x, y));
  x = p.x();
  y = p.y();
}

// Controls with alNone take no part in the layout, so moving them needs no new pass.
void TControl::RequestParentAlign() {
  if (parent_ && align_ != alNone) parent_->AlignControls();
}

// Runs before the widget sees the event. False lets the widget handle it as usual; true, returned
// only for a key that a handler has cancelled, stops it there.
bool TControl::HandleEvent(QObject* watched, void* raw) {
  QEvent* event = static_cast<QEvent*>(raw);
  if (Destroying()) return false;
  // One filter may watch two widgets. Mouse events count only from the mouse source, and keys and
  // focus only from the main widget, so no event is reported for both.
  bool from_mouse_source = watched == mouse_source_;
  bool from_widget = watched == widget_.data();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (!from_mouse_source) return false;
      break;
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (!from_widget) return false;
      break;
    default:
      return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      QPoint p = e->position().toPoint();
      Fire(OnMouseDown, this, ButtonOf(*e), MouseShift(*e), p.x(), p.y());
      // The menu opens after OnMouseDown has run and needs screen coordinates, not the widget's
      // own.
      if (e->button() == Qt::RightButton && popup_menu_) {
        QPoint g = e->globalPosition().toPoint();
        popup_menu_->Popup(g.x(), g.y());
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      QPoint p = e->position().toPoint();
      Fire(OnMouseUp, this, ButtonOf(*e), MouseShift(*e), p.x(), p.y());
      // Qt sends the release to the widget that was pressed, even if the mouse has left it; a
      // release outside is no click.
      if (mouse_click_ && e->button() == Qt::LeftButton && widget_ && widget_->rect().contains(p)) {
        Click();
      }
      return false;
    }
    case QEvent::MouseButtonDblClick:
      Fire(OnDblClick, this);
      return false;
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      unsigned short vk = VirtualKeyOf(*e);
      if (OnKeyDown && vk != 0) {
        unsigned short key = vk;
        Fire(OnKeyDown, this, key, ShiftStateOf(*e));
        // A handler cancels the key by setting it to 0, which also skips OnKeyPress.
        if (key == 0) return true;
      }
      QByteArray text = e->text().toUtf8();
      // Only text of one UTF-8 byte fits a char. The letter a is reported, but é takes two bytes
      // and goes straight to the widget.
      if (OnKeyPress && text.size() == 1) {
        char key = text[0];
        Fire(OnKeyPress, this, key);
        if (key == 0) return true;
      }
      return false;
    }
    case QEvent::FocusIn:
      Fire(OnEnter, this);
      return false;
    case QEvent::FocusOut:
      Fire(OnExit, this);
      return false;
    default:
      return false;
  }
}

TWinControl::~TWinControl() {
  // Must run here and not only in ~TControl(): owned controls take themselves out of controls_,
  // which is gone by then.
  DestroyComponents();
  // What remains is owned elsewhere. Clearing the link keeps those controls from reaching into
  // this list when they are destroyed later.
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
}

void TWinControl::WatchClientResize() {
  QWidget* client = ClientWidget();
  // Needs the client widget to exist, and installs a single filter however often it is called.
  if (!client || resize_filter_) return;
  resize_filter_ = new ResizeFilter(this, client);
  client->installEventFilter(resize_filter_);
}

int TWinControl::ClientWidth() const {
  return ClientWidget() ? ClientWidget()->width() : 0;
}
int TWinControl::ClientHeight() const {
  return ClientWidget() ? ClientWidget()->height() : 0;
}

// Hands out the client area from the outside in, with r as the part still free. In a 200 by 100
// area, a top control 20 high and a bottom one 10 high leave rows 20 to 89; a left control 30 wide
// and a right one 40 wide then leave 130 by 70 for alClient.
void TWinControl::AlignControls() {
  QWidget* client = ClientWidget();
  if (!client) return;
  QRect r = client->rect();
  auto place = [&](TAlign align) {
    for (TControl* c : controls_) {
      QWidget* w = c->Widget();
      // Hidden controls take no space, which is why SetVisible() asks for a new layout.
      if (!w || c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case alTop:
          // Goes to the widget directly, since SetBounds() would ask the parent to align and enter
          // this method again.
          w->setGeometry(r.left(), r.top(), r.width(), w->height());
          r.setTop(r.top() + w->height());
          break;
        case alBottom:
          // QRect's bottom() is the last row inside, hence the + 1: with rows 0 to 99, a control
          // 10 high starts at 90. The right edge works the same way.
          w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
          r.setBottom(r.bottom() - w->height());
          break;
        case alLeft:
          w->setGeometry(r.left(), r.top(), w->width(), r.height());
          r.setLeft(r.left() + w->width());
          break;
        case alRight:
          w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), r.height());
          r.setRight(r.right() - w->width());
          break;
        case alClient:
          w->setGeometry(r);
          break;
        case alNone:
          break;
      }
    }
  };
  // The order decides the corners: top and bottom controls get the full width, and left and right
  // ones fit between them. Controls with the same alignment are placed in controls_ order, and
  // alClient comes last to take what is left.
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
}

}  // namespace vcl
