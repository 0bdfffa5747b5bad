#pragma once
// TCanvas: drawing on a control while it paints (owner-drawn panels, custom
// gauges), over a QPainter. Font, Brush and Pen are plain settings applied
// at each drawing call.

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"
#include "platform/vcl/control.h"

class QPainter;

namespace vcl {

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

enum TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
 public:
  // Without a painter (outside a paint) drawing calls do nothing, and text
  // is measured with the application's font.
  explicit TCanvas(QPainter* painter = nullptr) : painter_(painter) {}
  QPainter* Painter() const { return painter_; }

  TFont Font;
  TBrush Brush;
  TPen Pen;

  void TextOut(int x, int y, const AnsiString& text);
  int TextWidth(const AnsiString& text) const;
  int TextHeight(const AnsiString& text) const;
  void FillRect(const TRect& rect);
  void Rectangle(const TRect& rect);
  void Ellipse(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

 private:
  void ApplyFont() const;
  QPainter* painter_;
  int pen_x_ = 0;
  int pen_y_ = 0;
};

}  // namespace vcl
