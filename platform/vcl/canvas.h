#pragma once
// TCanvas: drawing on a control while it paints (owner-drawn panels, custom
// gauges) or on an off-screen TBitmap. Font, Brush, Pen and CopyMode are
// plain settings applied at each drawing call; CopyMode combines what is
// drawn with what is there (copy, XOR, black, white, ...), as the raster
// operations of the VCL's canvas do.

#include <QImage>
#include <functional>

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

struct TPoint {
  int X = 0;
  int Y = 0;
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

enum TCopyMode {
  cmSrcCopy,     // the source replaces the destination
  cmSrcInvert,   // source XOR destination
  cmSrcAnd,      // source AND destination
  cmSrcPaint,    // source OR destination
  cmNotSrcCopy,  // NOT source
  cmBlackness,   // black, whatever the source
  cmWhiteness,   // white, whatever the source
};

class TBitmap;

class TCanvas {
 public:
  // Drawing through a painter that is painting (a control's paint event).
  // Without one, drawing does nothing and text is measured with the
  // application's font.
  explicit TCanvas(QPainter* painter = nullptr) : painter_(painter) {}
  // Drawing on an image (a bitmap's canvas).
  explicit TCanvas(QImage* image) : image_(image) {}

  TFont Font;
  TBrush Brush;
  TPen Pen;
  TCopyMode CopyMode = cmSrcCopy;

  void TextOut(int x, int y, const AnsiString& text);
  int TextWidth(const AnsiString& text) const;
  int TextHeight(const AnsiString& text) const;
  // Fills with the brush; combined by CopyMode.
  void FillRect(const TRect& rect);
  void Ellipse(const TRect& rect);
  // The sector of the ellipse in `rect` from the radius towards (x1, y1)
  // anticlockwise to the radius towards (x2, y2).
  void Pie(const TRect& rect, int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Copies `source`'s `from` into `to` of this canvas, combined by CopyMode.
  void CopyRect(const TRect& to, const TCanvas& source, const TRect& from);
  // Draws the whole bitmap at (x, y), combined by CopyMode.
  void Draw(int x, int y, const TBitmap& bitmap);

 private:
  void Paint(const std::function<void(QPainter&)>& draw) const;
  void Prepare(QPainter& p) const;
  QImage Snapshot(const TRect& from) const;
  QPainter* painter_ = nullptr;
  QImage* image_ = nullptr;
  int pen_x_ = 0;
  int pen_y_ = 0;
};

// An off-screen picture with its own canvas.
class TBitmap {
 public:
  TBitmap() : canvas_(&image_) {}
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // Resizes; new pixels are black.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  TCanvas* Canvas() { return &canvas_; }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  TCanvas canvas_;
};

}  // namespace vcl
