#include "platform/vcl/canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace vcl {

namespace {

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

}  // namespace

void TCanvas::ApplyFont() const {
  painter_->setFont(ToQFont(Font));
  painter_->setPen(ToQColor(Font.Color));
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
  if (!painter_) return;
  QString q = QString::fromStdString(text.str());
  QFontMetrics metrics(ToQFont(Font));
  if (Brush.Style == bsSolid) {
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()),
                       ToQColor(Brush.Color));
  }
  ApplyFont();
  painter_->drawText(x, y + metrics.ascent(), q);
}

int TCanvas::TextWidth(const AnsiString& text) const {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromStdString(text.str()));
}

int TCanvas::TextHeight(const AnsiString&) const {
  return QFontMetrics(ToQFont(Font)).height();
}

void TCanvas::FillRect(const TRect& rect) {
  if (painter_) painter_->fillRect(ToQRect(rect), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(const TRect& rect) {
  if (!painter_) return;
  painter_->setPen(QPen(ToQColor(Pen.Color), Pen.Width));
  painter_->setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush());
  painter_->drawRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

void TCanvas::Ellipse(const TRect& rect) {
  if (!painter_) return;
  painter_->setPen(QPen(ToQColor(Pen.Color), Pen.Width));
  painter_->setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush());
  painter_->drawEllipse(ToQRect(rect));
}

void TCanvas::MoveTo(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void TCanvas::LineTo(int x, int y) {
  if (painter_) {
    painter_->setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    painter_->drawLine(pen_x_, pen_y_, x, y);
  }
  MoveTo(x, y);
}

}  // namespace vcl
