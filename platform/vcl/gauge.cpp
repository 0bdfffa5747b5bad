/*
 * Keeps a gauge's range, progress and look, and paints them. The setters hold MinValue <= Progress
 * <= MaxValue and call Invalidate(), which leads Qt to GaugeSurface::paintEvent() and from there
 * to the virtual Paint(). Paint() composes the border, the figure and the text on an off-screen
 * image and copies it to the widget in one step. All the figures and the text take their value
 * from PercentDone(), so they agree.
 */
#include "platform/vcl/gauge.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/vcl/sysutils.h"

namespace vcl {

class GaugeSurface : public QWidget {
 public:
  explicit GaugeSurface(TCGauge* gauge) : gauge_(gauge) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Paint() is virtual and reads the gauge's state, so it is not entered once destruction has
    // begun.
    if (gauge_->Destroying()) return;
    QPainter painter(this);
    RunPaintHandler([&] { gauge_->Paint(painter); });
  }

 private:
  TCGauge* gauge_;
};

TCGauge::TCGauge(TComponent* owner) : TControl(owner) {
  auto* surface = new GaugeSurface(this);
  // Tells Qt not to erase the background first; Paint() covers the whole widget anyway.
  surface->setAttribute(Qt::WA_OpaquePaintEvent);
  SetWidget(surface);
  surface->resize(100, 100);
}

void TCGauge::SetMinValue(int value) {
  if (value == FMinValue) return;
  // The check comes before any change, so a refused value leaves the gauge as it was. A minimum
  // equal to the maximum is accepted and gives an empty range.
  if (value > FMaxValue) {
    throw EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", -INT_MAX, FMaxValue - 1));
  }
  FMinValue = value;
  if (FProgress < value) FProgress = value;
  Invalidate();
}

void TCGauge::SetMaxValue(int value) {
  if (value == FMaxValue) return;
  if (value < FMinValue) {
    throw EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", FMinValue + 1, INT_MAX));
  }
  FMaxValue = value;
  if (FProgress > value) FProgress = value;
  Invalidate();
}

void TCGauge::SetProgress(int value) {
  // Clamped before the comparison: with Progress already at a maximum of 100, setting 150 causes
  // no repaint.
  if (value < FMinValue) value = FMinValue;
  if (value > FMaxValue) value = FMaxValue;
  if (value == FProgress) return;
  FProgress = value;
  Invalidate();
}

void TCGauge::AddProgress(int delta) {
  const long long target = static_cast<long long>(FProgress) + delta;
  // Goes through the virtual SetProgress(), so a derived gauge's rules apply here too.
  SetProgress(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
}

int TCGauge::PercentDone() const {
  if (FMaxValue == FMinValue) return 0;
  // Doubles keep a range wider than an int from overflowing. Rounding down means 2 of 3 gives 66,
  // and 100 appears only when Progress reaches MaxValue.
  double done = 100.0 * (static_cast<double>(FProgress) - FMinValue) /
                (static_cast<double>(FMaxValue) - FMinValue);
  return static_cast<int>(std::floor(done));
}

void TCGauge::SetKind(TCGaugeKind value) {
  if (value == FKind) return;
  FKind = value;
  Invalidate();
}

void TCGauge::SetShowText(bool value) {
  if (value == FShowText) return;
  FShowText = value;
  Invalidate();
}

void TCGauge::SetBorderStyle(TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  Invalidate();
}

void TCGauge::SetForeColor(TColor value) {
  if (value == FForeColor) return;
  FForeColor = value;
  Invalidate();
}

void TCGauge::SetBackColor(TColor value) {
  if (value == FBackColor) return;
  FBackColor = value;
  Invalidate();
}

void TCGauge::SetColor(TColor value) {
  TControl::SetColor(value);
  Invalidate();
}

void TCGauge::SetCaption(const AnsiString& value) {
  if (value == FCaption) return;
  FCaption = value;
  Invalidate();
}

AnsiString TCGauge::DisplayText() const {
  AnsiString text = AnsiString(PercentDone()) + "%";
  if (!FCaption.IsEmpty()) text += " (" + FCaption + ")";
  return text;
}

QImage TCGauge::Render() {
  // At least 1 x 1, because a painter cannot draw on an empty image.
  QImage image(std::max(Width(), 1), std::max(Height(), 1), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  Paint(painter);
  return image;
}

void TCGauge::Paint(QPainter& painter) {
  QImage image(std::max(Width(), 1), std::max(Height(), 1), QImage::Format_RGB32);
  image.fill(ToQColor(Color()));
  QPainter p(&image);
  QRect rect(0, 0, image.width(), image.height());
  if (FBorderStyle == bsSingle) {
    p.setPen(Qt::black);
    // drawRect() with a thin pen reaches one pixel past the rectangle's width and height, hence
    // the -1. The figure then loses a pixel on each side: 100 x 100 leaves 98 x 98.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    rect.adjust(1, 1, -1, -1);
  }
  switch (FKind) {
    case gkText:
      p.fillRect(rect, ToQColor(FBackColor));
      break;
    case gkHorizontalBar:
      PaintBar(p, rect, false);
      break;
    case gkVerticalBar:
      PaintBar(p, rect, true);
      break;
    case gkPie:
      PaintPie(p, rect);
      break;
    case gkNeedle:
      PaintNeedle(p, rect);
      break;
  }
  if (FShowText) PaintText(p, rect);
  // Painting on the image has to end before the image is drawn elsewhere.
  p.end();
  painter.drawImage(0, 0, image);
}

void TCGauge::PaintBar(QPainter& p, const QRect& rect, bool vertical) const {
  p.fillRect(rect, ToQColor(FBackColor));
  int percent = PercentDone();
  if (!vertical) {
    // In whole pixels, rounded down: 37 percent of 98 is 36.
    int filled = std::min(static_cast<int>(percent * rect.width() / 100), rect.width());
    if (filled > 0)
      p.fillRect(QRect(rect.left(), rect.top(), filled, rect.height()), ToQColor(FForeColor));
  } else {
    int filled = std::min(static_cast<int>(percent * rect.height() / 100), rect.height());
    if (filled > 0) {
      // bottom() is the last row inside the rectangle, hence the + 1. With rows 1 to 98 and 36
      // filled, the bar starts at 63 and ends at 98.
      p.fillRect(QRect(rect.left(), rect.bottom() + 1 - filled, rect.width(), filled),
                 ToQColor(FForeColor));
    }
  }
}

void TCGauge::PaintPie(QPainter& p, const QRect& rect) const {
  p.fillRect(rect, ToQColor(Color()));
  p.setPen(ToQColor(FForeColor));
  p.setBrush(ToQColor(FBackColor));
  p.drawEllipse(rect.adjusted(0, 0, -1, -1));
  int percent = PercentDone();
  // At 0 only the empty disc is drawn. 25 percent gives a span of -1440, a quarter turn clockwise.
  if (percent > 0) {
    p.setBrush(ToQColor(FForeColor));
    // From the top, clockwise; Qt counts sixteenths of a degree anticlockwise.
    p.drawPie(rect.adjusted(0, 0, -1, -1), 90 * 16, -percent * 360 * 16 / 100);
  }
}

void TCGauge::PaintNeedle(QPainter& p, const QRect& rect) const {
  p.fillRect(rect, ToQColor(Color()));
  p.setPen(ToQColor(FForeColor));
  p.setBrush(ToQColor(FBackColor));
  // The box is about twice as high as the gauge, so the upper half of its ellipse fills the
  // rectangle: 98 high gives 194, half of which is 97.
  QRect arc(rect.left(), rect.top(), rect.width() - 1, 2 * rect.height() - 2);
  p.drawPie(arc, 0, 180 * 16);
  int percent = PercentDone();
  if (percent > 0) {
    // The angle runs from the left end over the top to the right: 50 percent gives a quarter turn,
    // whose cosine is 0, so the needle points straight up. At 0 no needle is drawn.
    double a = percent * 0.01 * M_PI;
    QPointF centre(rect.left() + rect.width() / 2.0, rect.bottom() - 1);
    QPointF tip(centre.x() - std::cos(a) * rect.width() / 2.0,
                centre.y() - std::sin(a) * (rect.height() - 2));
    p.drawLine(centre, tip);
  }
}

void TCGauge::PaintText(QPainter& p, const QRect& rect) const {
  QFont font = Widget() ? Widget()->font() : QFont();
  p.setFont(font);
  // White text combined by XOR shows in the inverse of what lies under it.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(Qt::white);
  // Keeps a long caption from inverting the border.
  p.setClipRect(rect);
  p.drawText(rect, Qt::AlignCenter, QString::fromStdString(DisplayText().str()));
  // The clip and mode are put back so that the caller can go on drawing normally with the same
  // painter.
  p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace vcl
