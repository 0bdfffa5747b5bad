#pragma once
// TKSGauge: the tool's progress gauge. It keeps its range, progress, kind,
// colours and caption in the sample gauge it derives from, with rules of
// its own in the setters (so code holding it as a plain TCGauge reads and
// writes the same state), and paints itself off-screen: the figure of its
// kind, then the percentage and caption XOR-combined over it, so the text
// shows in the inverse of what lies under it.

#include "platform/vcl/canvas.h"
#include "platform/vcl/gauge.h"

using vcl::AnsiString;

class TKSGauge : public vcl::TCGauge {
 public:
  // 100 x 100, horizontal bar, text shown, single border, black on white.
  explicit TKSGauge(vcl::TComponent* owner);
  ~TKSGauge() override;

  // Unchanged: nothing. Above MaxValue: raises "Value must be between
  // -2147483647 and MaxValue - 1". Progress rises to the new minimum.
  void SetMinValue(int value) override;
  // 0 is ignored. Below MinValue: raises "Value must be between MinValue + 1
  // and 2147483647". Progress falls to the new maximum.
  void SetMaxValue(int value) override;
  // Clamped into [MinValue, MaxValue]; repaints only when the whole
  // percentage changed.
  void SetProgress(int value) override;
  // SetProgress(Progress + delta), then a repaint in every case.
  void AddProgress(int delta) override;
  // floor(100 * (Progress - MinValue) / (MaxValue - MinValue)); 0 for an
  // empty range.
  int GetPercentDone() const;

  void SeTCGaugeKind(vcl::TCGaugeKind value);
  void SetKind(vcl::TCGaugeKind value) override { SeTCGaugeKind(value); }
  void SetShowText(bool value) override;
  void SetBorderStyle(vcl::TFormBorderStyle value) override;
  void SetForeColor(vcl::TColor value) override;
  void SetBackColor(vcl::TColor value) override;
  void SetCaption(const AnsiString& value) override;

  // "37%", or "37% (Waiting)" with a caption.
  AnsiString GaugeText() const;

  // How many repaints the gauge asked for since it was made.
  int RepaintRequests() const { return m_RepaintRequests; }

 protected:
  void Paint(QPainter& painter) override;

  void PaintBackground(vcl::TBitmap* bitmap);
  void PaintAsText(vcl::TBitmap* bitmap, const vcl::TRect& rect);
  void PaintAsNothing(vcl::TBitmap* bitmap, const vcl::TRect& rect);
  void PaintAsBar(vcl::TBitmap* bitmap, const vcl::TRect& rect);
  void PaintAsPie(vcl::TBitmap* bitmap, const vcl::TRect& rect);
  void PaintAsNeedle(vcl::TBitmap* bitmap, const vcl::TRect& rect);

 private:
  void RequestRepaint();

  int m_RepaintRequests = 0;
};
