#pragma once
// TStatusBar: a row of panels of fixed widths along the bottom of a form,
// each with a text; the last one takes the rest of the width. A panel of
// style psOwnerDraw is drawn by OnDrawPanel.

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"
#include "platform/vcl/std_controls.h"

class QHBoxLayout;

namespace vcl {

class TStatusBar;
class PanelLabel;

enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel {
 public:
  TStatusPanel(TStatusBar* bar, int index);
  ~TStatusPanel();
  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& value);
  int Width() const { return width_; }
  void SetWidth(int value);
  void SetAlignment(TAlignment value);
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle value);
  int Index() const { return index_; }
  // The widget that shows the panel.
  QLabel* Label() const;

 private:
  TStatusBar* bar_;
  PanelLabel* label_;
  int index_;
  AnsiString text_;
  int width_ = 50;
  TStatusPanelStyle style_ = psText;
};

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
  TStatusPanel* Add();
  int Count() const { return static_cast<int>(panels_.size()); }
  TStatusPanel* Items(int index) const;
  TStatusPanel* operator[](int index) const { return Items(index); }
  void Clear();

 private:
  friend class TStatusBar;
  TStatusBar* bar_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

using TDrawPanelEvent =
    std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;
  TStatusPanels* Panels() { return &panels_; }
  // Valid inside OnDrawPanel.
  TCanvas* Canvas() { return canvas_; }

  TDrawPanelEvent OnDrawPanel;

 private:
  friend class TStatusPanel;
  friend class TStatusPanels;
  friend class PanelLabel;
  void Relayout();

  QWidget* row_;
  QHBoxLayout* layout_;
  TStatusPanels panels_;
  TCanvas* canvas_ = nullptr;
};

}  // namespace vcl
