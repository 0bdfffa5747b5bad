#include "platform/vcl/gauge.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <climits>
#include <cmath>

#include "platform/vcl/sysutils.h"

namespace vcl {

class GaugeSurface : public QWidget {
 public:
  explicit GaugeSurface(TCGauge* gauge) : gauge_(gauge) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (gauge_->Destroying()) return;
    QPainter painter(this);
    RunPaintHandler([&] { gauge_->Paint(painter); });
  }

 private:
  TCGauge* gauge_;
};

TCGauge::TCGauge(TComponent* owner) : TControl(owner) {
  auto* surface = new GaugeSurface(this);
  surface->setAttribute(Qt::WA_OpaquePaintEvent);
  SetWidget(surface);
  surface->resize(100, 100);
}

void TCGauge::SetMinValue(int value) {
  if (value == min_) return;
  if (value > max_) {
    throw EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", -INT_MAX, max_ - 1));
  }
  min_ = value;
  if (progress_ < value) progress_ = value;
  Invalidate();
}

void TCGauge::SetMaxValue(int value) {
  if (value == max_) return;
  if (value < min_) {
    throw EInvalidOperation(
        AnsiString::Format("Value must be between %d and %d", min_ + 1, INT_MAX));
  }
  max_ = value;
  if (progress_ > value) progress_ = value;
  Invalidate();
}

void TCGauge::SetProgress(int value) {
  if (value < min_) value = min_;
  if (value > max_) value = max_;
  if (value == progress_) return;
  progress_ = value;
  Invalidate();
}

int TCGauge::PercentDone() const {
  if (max_ == min_) return 0;
  double done =
      100.0 * (static_cast<double>(progress_) - min_) / (static_cast<double>(max_) - min_);
  return static_cast<int>(std::floor(done));
}

void TCGauge::SetKind(TCGaugeKind value) {
  if (value == kind_) return;
  kind_ = value;
  Invalidate();
}

void TCGauge::SetShowText(bool value) {
  if (value == show_text_) return;
  show_text_ = value;
  Invalidate();
}

void TCGauge::SetBorderStyle(TFormBorderStyle value) {
  if (value == border_style_) return;
  border_style_ = value;
  Invalidate();
}

void TCGauge::SetForeColor(TColor value) {
  if (value == fore_color_) return;
  fore_color_ = value;
  Invalidate();
}

void TCGauge::SetBackColor(TColor value) {
  if (value == back_color_) return;
  back_color_ = value;
  Invalidate();
}

void TCGauge::SetColor(TColor value) {
  TControl::SetColor(value);
  Invalidate();
}

void TCGauge::SetCaption(const AnsiString& value) {
  if (value == caption_) return;
  caption_ = value;
  Invalidate();
}

AnsiString TCGauge::DisplayText() const {
  AnsiString text = AnsiString(PercentDone()) + "%";
  if (!caption_.IsEmpty()) text += " (" + caption_ + ")";
  return text;
}

QImage TCGauge::Render() {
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
  if (border_style_ == bsSingle) {
    p.setPen(Qt::black);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    rect.adjust(1, 1, -1, -1);
  }
  switch (kind_) {
    case gkText:
      p.fillRect(rect, ToQColor(back_color_));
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
  if (show_text_) PaintText(p, rect);
  p.end();
  painter.drawImage(0, 0, image);
}

void TCGauge::PaintBar(QPainter& p, const QRect& rect, bool vertical) const {
  p.fillRect(rect, ToQColor(back_color_));
  int percent = PercentDone();
  if (!vertical) {
    int filled = std::min(static_cast<int>(percent * rect.width() / 100), rect.width());
    if (filled > 0)
      p.fillRect(QRect(rect.left(), rect.top(), filled, rect.height()), ToQColor(fore_color_));
  } else {
    int filled = std::min(static_cast<int>(percent * rect.height() / 100), rect.height());
    if (filled > 0) {
      p.fillRect(QRect(rect.left(), rect.bottom() + 1 - filled, rect.width(), filled),
                 ToQColor(fore_color_));
    }
  }
}

void TCGauge::PaintPie(QPainter& p, const QRect& rect) const {
  p.fillRect(rect, ToQColor(Color()));
  p.setPen(ToQColor(fore_color_));
  p.setBrush(ToQColor(back_color_));
  p.drawEllipse(rect.adjusted(0, 0, -1, -1));
  int percent = PercentDone();
  if (percent > 0) {
    p.setBrush(ToQColor(fore_color_));
    // From the top, clockwise; Qt counts sixteenths of a degree anticlockwise.
    p.drawPie(rect.adjusted(0, 0, -1, -1), 90 * 16, -percent * 360 * 16 / 100);
  }
}

void TCGauge::PaintNeedle(QPainter& p, const QRect& rect) const {
  p.fillRect(rect, ToQColor(Color()));
  p.setPen(ToQColor(fore_color_));
  p.setBrush(ToQColor(back_color_));
  QRect arc(rect.left(), rect.top(), rect.width() - 1, 2 * rect.height() - 2);
  p.drawPie(arc, 0, 180 * 16);
  int percent = PercentDone();
  if (percent > 0) {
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
  p.setClipRect(rect);
  p.drawText(rect, Qt::AlignCenter, QString::fromStdString(DisplayText().str()));
  p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace vcl
