#pragma once
// TCGauge: a painted progress gauge between MinValue and MaxValue, drawn as
// a bar (horizontal or vertical), a pie, a needle or text only, with the
// percentage done and a caption written over it in the inverse colour.
// Derived gauges repaint themselves by overriding Paint().

#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"
#include "platform/vcl/form.h"

class QPainter;

namespace vcl {

enum TCGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

class TCGauge : public TControl {
 public:
  // 100 x 100, horizontal bar, text shown, single border, black on white.
  explicit TCGauge(TComponent* owner);

  int MinValue() const { return min_; }
  // A value above MaxValue raises "Value must be between -2147483647 and
  // MaxValue - 1"; Progress rises to the new minimum.
  virtual void SetMinValue(int value);
  int MaxValue() const { return max_; }
  // A value below MinValue raises "Value must be between MinValue + 1 and
  // 2147483647"; Progress falls to the new maximum.
  virtual void SetMaxValue(int value);
  int Progress() const { return progress_; }
  // Clamped into [MinValue, MaxValue].
  virtual void SetProgress(int value);
  void AddProgress(int delta) { SetProgress(progress_ + delta); }
  // floor(100 * (Progress - MinValue) / (MaxValue - MinValue)); 0 for an empty range.
  int PercentDone() const;

  TCGaugeKind Kind() const { return kind_; }
  void SetKind(TCGaugeKind value);
  bool ShowText() const { return show_text_; }
  void SetShowText(bool value);
  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle value);
  TColor ForeColor() const { return fore_color_; }
  void SetForeColor(TColor value);
  TColor BackColor() const { return back_color_; }
  void SetBackColor(TColor value);
  void SetColor(TColor value) override;
  AnsiString Caption() const override { return caption_; }
  void SetCaption(const AnsiString& value) override;

  // What is written over the figure: "37%", or "37% (Waiting)" with a caption.
  AnsiString DisplayText() const;

  // The gauge as an image of its size, drawn by Paint() (tests look at it).
  QImage Render();

 protected:
  // Draws the whole control. The default draws the figure of Kind and, with
  // ShowText, DisplayText() centred over it in the inverse colour. An
  // override may draw off-screen on TBitmaps and copy the result with
  // TCanvas(&painter).Draw(0, 0, bitmap).
  virtual void Paint(QPainter& painter);

  // Figures of the default painting, inside `rect`.
  void PaintBar(QPainter& painter, const QRect& rect, bool vertical) const;
  void PaintPie(QPainter& painter, const QRect& rect) const;
  void PaintNeedle(QPainter& painter, const QRect& rect) const;
  void PaintText(QPainter& painter, const QRect& rect) const;

 private:
  friend class GaugeSurface;
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  TCGaugeKind kind_ = gkHorizontalBar;
  bool show_text_ = true;
  TFormBorderStyle border_style_ = bsSingle;
  TColor fore_color_ = clBlack;
  TColor back_color_ = clWhite;
  AnsiString caption_;
};

}  // namespace vcl
