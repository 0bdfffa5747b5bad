/*
 * Carries out each drawing call by handing a small drawing function to Paint(), which picks the
 * target (a painter already at work, or an image) and has Prepare() apply the copy mode and font
 * first. Pens, brushes and colours are read from the public settings inside each call, so a change
 * counts from the next call on. Text measuring needs no target and uses only the font. Copying
 * between canvases goes through Snapshot(), which takes the pixels before the destination is
 * painted.
 */
#include "platform/vcl/canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace vcl {

namespace {

// Starts from the application's font, so an empty name or a size of 0 keeps its family or size,
// while the four style flags are set on or off outright.
QFont ToQFont(const TFont& font) {
  QFont f = QApplication::font();
  if (!font.Name.IsEmpty()) f.setFamily(QString::fromStdString(font.Name.str()));
  if (font.Size > 0) f.setPointSize(font.Size);
  f.setBold(font.Style & fsBold);
  f.setItalic(font.Style & fsItalic);
  f.setUnderline(font.Style & fsUnderline);
  f.setStrikeOut(font.Style & fsStrikeOut);
  return f;
}

QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

double AngleTo(const QRectF& r, int x, int y) {
  // Degrees anticlockwise from three o'clock, as Qt counts them.
  return std::atan2(r.center().y() - y, x - r.center().x()) * 180.0 / M_PI;
}

}  // namespace

// A borrowed painter is saved and restored so that its owner sees no change of pen, font or
// composition mode. For an image a painter lives only during the call, which leaves the image free
// to be copied or replaced afterwards. With neither, or with a null image, draw is not run.
void TCanvas::Paint(const std::function<void(QPainter&)>& draw) const {
  if (painter_) {
    painter_->save();
    Prepare(*painter_);
    draw(*painter_);
    painter_->restore();
  } else if (image_ && !image_->isNull()) {
    QPainter p(image_);
    Prepare(p);
    draw(p);
  }
}

void TCanvas::Prepare(QPainter& p) const {
  switch (CopyMode) {
    // Black and white are plain fills here; the drawing methods that honour them choose the colour
    // themselves.
    case cmSrcCopy:
    case cmBlackness:
    case cmWhiteness:
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case cmSrcInvert:
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case cmSrcAnd:
      p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      break;
    case cmSrcPaint:
      p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      break;
    case cmNotSrcCopy:
      p.setCompositionMode(QPainter::RasterOp_NotSource);
      break;
  }
  p.setFont(ToQFont(Font));
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
  QString q = QString::fromStdString(text.str());
  Paint([&](QPainter& p) {
    QFontMetrics metrics(p.font());
    if (Brush.Style == bsSolid) {
      p.fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()),
                 ToQColor(Brush.Color));
    }
    p.setPen(ToQColor(Font.Color));
    // drawText() takes the baseline while y is the top of the text, so the ascent is added.
    p.drawText(x, y + metrics.ascent(), q);
  });
}

int TCanvas::TextWidth(const AnsiString& text) const {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text.str()));
}

int TCanvas::TextHeight(const AnsiString&) const {
  return QFontMetrics(ToQFont(Font)).height();
}

void TCanvas::FillRect(const TRect& rect) {
  Paint([&](QPainter& p) {
    QColor color = ToQColor(Brush.Color);
    if (CopyMode == cmBlackness) color = Qt::black;
    if (CopyMode == cmWhiteness) color = Qt::white;
    p.fillRect(ToQRect(rect), color);
  });
}

void TCanvas::Ellipse(const TRect& rect) {
  Paint([&](QPainter& p) {
    p.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    p.setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush());
    // Less one pixel each way, because the outline is drawn on the far edge as well: a 10 by 10
    // rectangle passes 9 by 9 and covers 10 pixels with a pen of width 1.
    p.drawEllipse(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
  });
}

void TCanvas::Pie(const TRect& rect, int x1, int y1, int x2, int y2) {
  Paint([&](QPainter& p) {
    p.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    p.setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush());
    QRectF r(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
    double start = AngleTo(r, x1, y1);
    double end = AngleTo(r, x2, y2);
    double span = end - start;
    // Keeps the sweep anticlockwise. From 90 degrees to 0 the difference is -90, which becomes
    // 270; two equal angles give the whole ellipse.
    if (span <= 0) span += 360.0;
    // Qt counts pie angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    p.drawPie(r, static_cast<int>(std::lround(start * 16)),
              static_cast<int>(std::lround(span * 16)));
  });
}

void TCanvas::MoveTo(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void TCanvas::LineTo(int x, int y) {
  Paint([&](QPainter& p) {
    p.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    p.drawLine(pen_x_, pen_y_, x, y);
  });
  // The pen position moves even when there was nothing to draw on.
  MoveTo(x, y);
}

// Pixels can be read back only from an image, either the canvas's own or the one its painter draws
// on. Other devices, such as a widget, give a null image, which CopyRect() skips.
QImage TCanvas::Snapshot(const TRect& from) const {
  if (image_) return image_->copy(ToQRect(from));
  if (painter_ && painter_->device() && painter_->device()->devType() == QInternal::Image) {
    return static_cast<QImage*>(painter_->device())->copy(ToQRect(from));
  }
  return QImage();
}

void TCanvas::CopyRect(const TRect& to, const TCanvas& source, const TRect& from) {
  // Taken as a copy before painting starts, so a canvas can be copied onto itself with overlapping
  // areas.
  QImage picture = source.Snapshot(from);
  Paint([&](QPainter& p) {
    QRect target = ToQRect(to);
    if (CopyMode == cmBlackness || CopyMode == cmWhiteness) {
      p.fillRect(target, CopyMode == cmBlackness ? Qt::black : Qt::white);
      return;
    }
    if (picture.isNull()) return;
    // Replaces the pixels outright, alpha included, where the mode set by Prepare() would blend a
    // translucent picture.
    if (CopyMode == cmSrcCopy) p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target, picture);
  });
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  const QImage& picture = bitmap.Image();
  Paint([&](QPainter& p) {
    QRect target(x, y, picture.width(), picture.height());
    if (CopyMode == cmBlackness || CopyMode == cmWhiteness) {
      p.fillRect(target, CopyMode == cmBlackness ? Qt::black : Qt::white);
      return;
    }
    if (CopyMode == cmSrcCopy) p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, picture);
  });
}

// Keeps the old picture at the top left, cropped if the new size is smaller. Negative sizes count
// as 0. The result is assigned to the same image_ member, so the pointer held by canvas_ stays
// valid.
void TBitmap::SetSize(int width, int height) {
  QImage resized(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  resized.fill(Qt::black);
  if (!image_.isNull()) {
    QPainter p(&resized);
    p.drawImage(0, 0, image_);
  }
  image_ = resized;
}

}  // namespace vcl
