#include "platform/vcl/canvas.h"

#include <gtest/gtest.h>

#include "vcl_test_support.h"

namespace {

class CanvasTest : public vcl_test::QtTest {};

QColor At(const vcl::TBitmap& b, int x, int y) {
  return b.Image().pixelColor(x, y);
}

TEST_F(CanvasTest, CopyModesCombineAsTheRasterOperationsDo) {
  // The steps of a gauge that draws off-screen: clear to black, draw the
  // figure on a second bitmap, XOR it in, copy the result out.
  vcl::TBitmap a, b;
  a.SetSize(20, 10);
  b.SetSize(20, 10);
  EXPECT_EQ(At(a, 5, 5), QColor(Qt::black));
  a.Canvas()->Brush.Color = vcl::clWhite;
  a.Canvas()->FillRect({0, 0, 20, 10});
  a.Canvas()->CopyMode = vcl::cmBlackness;
  a.Canvas()->FillRect({0, 0, 10, 10});
  EXPECT_EQ(At(a, 5, 5), QColor(Qt::black));
  EXPECT_EQ(At(a, 15, 5), QColor(Qt::white));

  b.Canvas()->Brush.Color = vcl::clBlue;
  b.Canvas()->FillRect({0, 0, 20, 10});
  a.Canvas()->CopyMode = vcl::cmSrcInvert;
  a.Canvas()->Draw(0, 0, b);
  EXPECT_EQ(At(a, 5, 5), QColor(Qt::blue));     // black XOR blue
  EXPECT_EQ(At(a, 15, 5), QColor(Qt::yellow));  // white XOR blue

  vcl::TBitmap out;
  out.SetSize(20, 10);
  out.Canvas()->CopyMode = vcl::cmSrcCopy;
  out.Canvas()->CopyRect({0, 0, 10, 10}, *a.Canvas(), {10, 0, 20, 10});
  EXPECT_EQ(At(out, 3, 3), QColor(Qt::yellow));
  EXPECT_EQ(At(out, 13, 3), QColor(Qt::black));
  out.Canvas()->CopyMode = vcl::cmWhiteness;
  out.Canvas()->Draw(0, 0, b);
  EXPECT_EQ(At(out, 13, 3), QColor(Qt::white));
}

TEST_F(CanvasTest, TextAndFiguresDrawInTheirColours) {
  vcl::TBitmap b;
  b.SetSize(60, 30);
  vcl::TCanvas* c = b.Canvas();
  c->Brush.Style = vcl::bsClear;
  c->Font.Color = vcl::clWhite;
  int width = c->TextWidth("62%");
  EXPECT_GT(width, 0);
  EXPECT_GT(c->TextHeight("62%"), 0);
  c->TextOut((60 - width) / 2, 2, "62%");
  int white = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) white += At(b, x, y).lightness() > 128;
  }
  EXPECT_GT(white, 5);

  vcl::TBitmap pie;
  pie.SetSize(41, 41);
  pie.Canvas()->Brush.Color = vcl::clRed;
  pie.Canvas()->Pen.Color = vcl::clRed;
  // The quarter from twelve o'clock anticlockwise to nine o'clock.
  pie.Canvas()->Pie({0, 0, 41, 41}, 20, 0, 0, 20);
  EXPECT_EQ(At(pie, 10, 10), QColor(Qt::red));
  EXPECT_EQ(At(pie, 30, 30), QColor(Qt::black));
  pie.Canvas()->MoveTo(0, 40);
  pie.Canvas()->Pen.Color = vcl::clLime;
  pie.Canvas()->LineTo(40, 40);
  EXPECT_EQ(At(pie, 20, 40), QColor(Qt::green));
}

}  // namespace
