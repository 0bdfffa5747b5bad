#include "ui/Ksgauge.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/vcl/sysutils.h"

using vcl::TBitmap;
using vcl::TRect;

namespace {

// The part of `inner` that lies within `outer`.
TRect Intersect(const TRect& inner, const TRect& outer) {
  TRect r{std::max(inner.Left, outer.Left), std::max(inner.Top, outer.Top),
          std::min(inner.Right, outer.Right), std::min(inner.Bottom, outer.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

}  // namespace

TKSGauge::TKSGauge(vcl::TComponent* owner) : TCGauge(owner) {
  SetWidth(100);
  SetHeight(100);
}

TKSGauge::~TKSGauge() = default;

void TKSGauge::RequestRepaint() {
  ++m_RepaintRequests;
  Invalidate();
}

int TKSGauge::GetPercentDone() const {
  return PercentDone();
}

void TKSGauge::SetProgress(int value) {
  value = std::clamp(value, FMinValue, FMaxValue);
  if (value == FProgress) return;
  const int before = GetPercentDone();
  FProgress = value;
  if (GetPercentDone() != before) RequestRepaint();
}

void TKSGauge::AddProgress(int delta) {
  TCGauge::AddProgress(delta);
  RequestRepaint();
}

void TKSGauge::SetMinValue(int value) {
  if (value == FMinValue) return;
  if (value > FMaxValue) {
    throw vcl::EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", -INT_MAX, FMaxValue - 1));
  }
  FMinValue = value;
  if (FProgress < value) FProgress = value;
  RequestRepaint();
}

void TKSGauge::SetMaxValue(int value) {
  if (value == 0) return;
  if (value < FMinValue) {
    throw vcl::EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", FMinValue + 1, INT_MAX));
  }
  FMaxValue = value;
  if (FProgress > value) FProgress = value;
  RequestRepaint();
}

void TKSGauge::SeTCGaugeKind(vcl::TCGaugeKind value) {
  if (value == FKind) return;
  FKind = value;
  RequestRepaint();
}

void TKSGauge::SetShowText(bool value) {
  if (value == FShowText) return;
  FShowText = value;
  RequestRepaint();
}

void TKSGauge::SetBorderStyle(vcl::TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RequestRepaint();
}

void TKSGauge::SetForeColor(vcl::TColor value) {
  if (value == FForeColor) return;
  FForeColor = value;
  RequestRepaint();
}

void TKSGauge::SetBackColor(vcl::TColor value) {
  if (value == FBackColor) return;
  FBackColor = value;
  RequestRepaint();
}

void TKSGauge::SetCaption(const AnsiString& value) {
  if (value == FCaption) return;
  FCaption = value;
  RequestRepaint();
}

AnsiString TKSGauge::GaugeText() const {
  return DisplayText();
}

void TKSGauge::Paint(QPainter& painter) {
  TBitmap image;
  image.SetSize(std::max(Width(), 1), std::max(Height(), 1));
  PaintBackground(&image);

  TRect rect{0, 0, image.Width(), image.Height()};
  if (FBorderStyle == vcl::bsSingle) rect = {1, 1, rect.Right - 1, rect.Bottom - 1};

  TBitmap figure;
  figure.SetSize(image.Width(), image.Height());
  PaintBackground(&figure);
  switch (FKind) {
    case vcl::gkText:
      PaintAsNothing(&figure, rect);
      break;
    case vcl::gkHorizontalBar:
    case vcl::gkVerticalBar:
      PaintAsBar(&figure, rect);
      break;
    case vcl::gkPie:
      PaintAsPie(&figure, rect);
      break;
    case vcl::gkNeedle:
      PaintAsNeedle(&figure, rect);
      break;
  }
  image.Canvas()->CopyMode = vcl::cmSrcInvert;
  image.Canvas()->Draw(0, 0, figure);
  image.Canvas()->CopyMode = vcl::cmSrcCopy;

  if (FShowText) PaintAsText(&image, rect);

  vcl::TCanvas canvas(&painter);
  canvas.CopyMode = vcl::cmSrcCopy;
  canvas.Draw(0, 0, image);
}

void TKSGauge::PaintBackground(TBitmap* bitmap) {
  vcl::TCanvas* canvas = bitmap->Canvas();
  canvas->CopyMode = vcl::cmBlackness;
  canvas->FillRect(TRect{0, 0, bitmap->Width(), bitmap->Height()});
  canvas->CopyMode = vcl::cmSrcCopy;
}

void TKSGauge::PaintAsNothing(TBitmap* bitmap, const TRect& rect) {
  vcl::TCanvas* canvas = bitmap->Canvas();
  canvas->Brush.Style = vcl::bsSolid;
  canvas->Brush.Color = FBackColor;
  canvas->FillRect(rect);
}

void TKSGauge::PaintAsBar(TBitmap* bitmap, const TRect& rect) {
  PaintAsNothing(bitmap, rect);
  const int percent = GetPercentDone();
  TRect filled;
  if (FKind == vcl::gkHorizontalBar) {
    const int w = rect.Right - rect.Left + 1;
    const int width = std::min(static_cast<int>(std::floor(percent * 0.01 * w)), w);
    if (width <= 0) return;
    filled = {rect.Left, rect.Top, rect.Left + width, rect.Bottom};
  } else {
    const int h = rect.Bottom - rect.Top + 1;
    const int height = static_cast<int>(std::floor(percent * 0.01 * h));
    const int top = height >= h ? 1 : h - height;
    filled = {rect.Left, top, rect.Right, rect.Bottom};
  }
  // The full bar's extra pixel would cover the border: it stays inside.
  filled = Intersect(filled, rect);
  if (filled.Width() <= 0 || filled.Height() <= 0) return;
  vcl::TCanvas* canvas = bitmap->Canvas();
  canvas->Brush.Color = FForeColor;
  canvas->FillRect(filled);
}

void TKSGauge::PaintAsPie(TBitmap* bitmap, const TRect& rect) {
  vcl::TCanvas* canvas = bitmap->Canvas();
  canvas->Brush.Style = vcl::bsSolid;
  canvas->Brush.Color = Color();
  canvas->FillRect(rect);
  const int grow = FBorderStyle == vcl::bsSingle ? 1 : 0;
  const TRect oval{rect.Left, rect.Top, rect.Right + grow, rect.Bottom + grow};
  const int w = oval.Width();
  const int h = oval.Height();
  canvas->Pen.Color = FForeColor;
  canvas->Pen.Width = 1;
  canvas->Brush.Color = FBackColor;
  canvas->Ellipse(oval);
  const int percent = GetPercentDone();
  if (percent <= 0) return;
  canvas->Brush.Color = FForeColor;
  if (percent >= 100) {
    canvas->Ellipse(oval);
    return;
  }
  const double a = (percent * 0.02 + 0.5) * M_PI;
  const int x = oval.Left + static_cast<int>(std::floor((1 - std::cos(a)) * w / 2));
  const int y = oval.Top + static_cast<int>(std::floor((1 - std::sin(a)) * h / 2));
  // Anticlockwise from the end point back to the top: the part done,
  // clockwise from twelve o'clock.
  canvas->Pie(oval, x, y, oval.Left + w / 2, oval.Top);
}

void TKSGauge::PaintAsNeedle(TBitmap* bitmap, const TRect& rect) {
  vcl::TCanvas* canvas = bitmap->Canvas();
  canvas->Brush.Style = vcl::bsSolid;
  canvas->Brush.Color = Color();
  canvas->FillRect(rect);
  const int base = rect.Bottom - 1;
  // The upper half of an ellipse centred on the base line.
  const TRect oval{rect.Left, rect.Top, rect.Right, base + (base - rect.Top)};
  canvas->Pen.Color = FForeColor;
  canvas->Pen.Width = 1;
  canvas->Brush.Color = FBackColor;
  canvas->Pie(oval, rect.Right, base, rect.Left, base);
  canvas->MoveTo(rect.Left, base);
  canvas->LineTo(rect.Right, base);
  const int percent = GetPercentDone();
  if (percent <= 0) return;
  const double a = percent * 0.01 * M_PI;
  canvas->Pen.Color = FForeColor;
  canvas->MoveTo(Width() / 2, base);
  canvas->LineTo(static_cast<int>(std::floor((1 - std::cos(a)) * Width() / 2)),
                 static_cast<int>(std::floor((1 - std::sin(a)) * base)));
}

void TKSGauge::PaintAsText(TBitmap* bitmap, const TRect& rect) {
  const AnsiString text = GaugeText();
  // White text on black, as large as the rectangle (so it is clipped to
  // it), XOR-combined into the picture.
  TBitmap letters;
  letters.SetSize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
  vcl::TCanvas* canvas = letters.Canvas();
  canvas->Font = Font();
  canvas->Font.Color = vcl::clWhite;
  canvas->Brush.Style = vcl::bsClear;
  const int x = (rect.Width() - canvas->TextWidth(text) + 1) / 2;
  const int y = (rect.Height() - canvas->TextHeight(text) + 1) / 2;
  canvas->TextOut(x, y, text);
  vcl::TCanvas* target = bitmap->Canvas();
  target->CopyMode = vcl::cmSrcInvert;
  target->Draw(rect.Left, rect.Top, letters);
  target->CopyMode = vcl::cmSrcCopy;
}
