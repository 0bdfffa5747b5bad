#pragma once
// TCGauge: a painted progress gauge between MinValue and MaxValue, drawn as
// a bar (horizontal or vertical), a pie, a needle or text only, with the
// percentage done and a caption written over it in the inverse colour.
// Derived gauges repaint themselves by overriding Paint(), and may give the
// setters rules of their own; the state itself lives here only, so a
// derived gauge read through this class shows the same values.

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

  int MinValue() const { return FMinValue; }
  // A value above MaxValue raises "Value must be between -2147483647 and
  // MaxValue - 1"; Progress rises to the new minimum.
  virtual void SetMinValue(int value);
  int MaxValue() const { return FMaxValue; }
  // A value below MinValue raises "Value must be between MinValue + 1 and
  // 2147483647"; Progress falls to the new maximum.
  virtual void SetMaxValue(int value);
  int Progress() const { return FProgress; }
  // Clamped into [MinValue, MaxValue].
  virtual void SetProgress(int value);
  // SetProgress(Progress + delta), computed wide so that a large delta
  // clamps instead of wrapping.
  virtual void AddProgress(int delta);
  // floor(100 * (Progress - MinValue) / (MaxValue - MinValue)); 0 for an empty range.
  int PercentDone() const;

  TCGaugeKind Kind() const { return FKind; }
  virtual void SetKind(TCGaugeKind value);
  bool ShowText() const { return FShowText; }
  virtual void SetShowText(bool value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TFormBorderStyle value);
  TColor ForeColor() const { return FForeColor; }
  virtual void SetForeColor(TColor value);
  TColor BackColor() const { return FBackColor; }
  virtual void SetBackColor(TColor value);
  void SetColor(TColor value) override;
  AnsiString Caption() const override { return FCaption; }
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

  // The gauge's one state, which derived gauges change through their own
  // setters.
  int FMinValue = 0;
  int FMaxValue = 100;
  int FProgress = 0;
  TCGaugeKind FKind = gkHorizontalBar;
  bool FShowText = true;
  TFormBorderStyle FBorderStyle = bsSingle;
  TColor FForeColor = clBlack;
  TColor FBackColor = clWhite;
  AnsiString FCaption;

 private:
  friend class GaugeSurface;
};

}  // namespace vcl
