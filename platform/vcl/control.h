#pragma once
// TControl: a component shown in a window, a thin wrapper of one Qt widget.
// TWinControl: a control that holds other controls and lays out those with
// an alignment (top, bottom, left, right, client) whenever it is resized.
//
// Properties are methods: Caption() reads, SetCaption() writes.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/vcl/color.h"
#include "platform/vcl/component.h"

namespace vcl {

class TWinControl;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state bits.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;
constexpr TShiftState ssDouble = 64;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// Setting Key to 0 drops the key.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;

// Font styles.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

struct TFont {
  AnsiString Name;  // empty: the application's font
  int Size = 0;     // points; 0: the application's size
  TColor Color = clWindowText;
  TFontStyles Style = 0;
};

class TControl : public TComponent {
 public:
  // A TWinControl owner is also the parent.
  explicit TControl(TComponent* owner);
  ~TControl() override;

  QWidget* Widget() const { return widget_; }
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int value);
  void SetTop(int value);
  virtual void SetWidth(int value);
  virtual void SetHeight(int value);
  void SetBounds(int left, int top, int width, int height);
  // Constraints: the control is never made smaller than these.
  void SetMinWidth(int value);
  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  const AnsiString& Hint() const { return hint_; }
  virtual void SetHint(const AnsiString& value);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool value);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TColor Color() const { return color_; }
  virtual void SetColor(TColor value);
  const TFont& Font() const { return font_; }
  virtual void SetFont(const TFont& font);

  // The text a control shows: the caption of labels, buttons and boxes, the
  // contents of edits.
  virtual AnsiString Caption() const { return caption_; }
  virtual void SetCaption(const AnsiString& value) { caption_ = value; }
  AnsiString Text() const { return Caption(); }
  void SetText(const AnsiString& value) { SetCaption(value); }

  void SetPopupMenu(TPopupMenu* menu);

  void Repaint();
  void Invalidate();
  void Refresh() { Repaint(); }

  // Maps a point of this control to the screen and back.
  void ClientToScreen(int& x, int& y) const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Delivers an event unless the control is being destroyed, through the
  // layer's exception box.
  template <class Handler, class... Args>
  void Fire(const Handler& handler, Args&&... args) {
    if (!handler || Destroying()) return;
    DispatchEvent(handler, std::forward<Args>(args)...);
  }
  // What a click does: fires OnClick. Buttons and menu items add their own.
  virtual void Click() { Fire(OnClick, this); }

 protected:
  // Derived constructors hand over their widget; `mouse_events` (default:
  // the widget, for scroll areas their viewport) is where mouse events are
  // watched; keys and focus are watched on the widget. A widget without a
  // click signal of its own sets `mouse_click` so a mouse release is a click.
  void SetWidget(QWidget* widget, QWidget* mouse_events = nullptr, bool mouse_click = false);
  virtual void ApplyFont();
  // Called when this control's parent has to lay out its aligned children.
  void RequestParentAlign();

 private:
  friend class ControlEventFilter;
  friend class TWinControl;
  bool HandleEvent(QObject* watched, void* event);

  QPointer<QWidget> widget_;
  TWinControl* parent_ = nullptr;
  QObject* filter_ = nullptr;
  QObject* mouse_source_ = nullptr;
  bool mouse_click_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool show_hint_ = true;
  AnsiString hint_;
  AnsiString caption_;
  TAlign align_ = alNone;
  TColor color_ = clBtnFace;
  TFont font_;
  TPopupMenu* popup_menu_ = nullptr;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  ~TWinControl() override;

  // Where child widgets live (the client area).
  virtual QWidget* ClientWidget() const { return Widget(); }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  int ClientWidth() const override;
  int ClientHeight() const override;

  // Places the aligned children in the client area, in creation order:
  // top, bottom, left and right edges first, then the client filler.
  void AlignControls();

 protected:
  // Derived constructors call this once their client widget exists.
  void WatchClientResize();

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  QObject* resize_filter_ = nullptr;
};

}  // namespace vcl
