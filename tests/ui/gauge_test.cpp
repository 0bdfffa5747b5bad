// The progress gauge: its range and value rules, and what it paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/vcl/sysutils.h"
#include "platform/vcl/vcl_test_support.h"
#include "ui/Ksgauge.h"

namespace {

class GaugeTest : public vcl_test::QtTest {
 protected:
  QImage Grab() { return gauge.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

  TKSGauge gauge{nullptr};
};

struct PercentCase {
  int min;
  int max;
  int progress;
  int percent;
};

TEST_F(GaugeTest, PercentDoneIsTheFlooredShareOfTheRange) {
  const PercentCase cases[] = {
      {0, 100, 37, 37},  {0, 3, 1, 33},      {0, 3, 2, 66}, {-50, 50, 0, 50},
      {10, 20, 20, 100}, {0, 1000, 999, 99}, {0, 7, 0, 0},
  };
  for (const PercentCase& c : cases) {
    TKSGauge g(nullptr);
    g.SetMaxValue(c.max);
    g.SetMinValue(c.min);
    g.SetProgress(c.progress);
    EXPECT_EQ(g.GetPercentDone(), c.percent) << c.min << ".." << c.max << " at " << c.progress;
  }
}

TEST_F(GaugeTest, AnEmptyRangeShowsZeroPercent) {
  gauge.SetMinValue(100);
  EXPECT_EQ(gauge.MinValue(), gauge.MaxValue());
  EXPECT_EQ(gauge.Progress(), 100);
  EXPECT_EQ(gauge.GetPercentDone(), 0);
  EXPECT_EQ(gauge.GaugeText(), "0%");
}

TEST_F(GaugeTest, ProgressIsClampedAndRepaintsOnlyWhenThePercentChanges) {
  gauge.SetProgress(250);
  EXPECT_EQ(gauge.Progress(), 100);
  gauge.SetProgress(-4);
  EXPECT_EQ(gauge.Progress(), 0);

  gauge.SetMaxValue(1000);
  gauge.SetProgress(100);  // 10 %
  int requests = gauge.RepaintRequests();
  gauge.SetProgress(105);  // still 10 %
  EXPECT_EQ(gauge.Progress(), 105);
  EXPECT_EQ(gauge.RepaintRequests(), requests);
  gauge.SetProgress(110);  // 11 %
  EXPECT_EQ(gauge.RepaintRequests(), requests + 1);

  // AddProgress repaints even when nothing moved.
  requests = gauge.RepaintRequests();
  gauge.AddProgress(0);
  EXPECT_EQ(gauge.RepaintRequests(), requests + 1);
  gauge.AddProgress(2000);
  EXPECT_EQ(gauge.Progress(), 1000);
}

TEST_F(GaugeTest, RangeChangesKeepProgressInsideAndRefuseCrossedBounds) {
  gauge.SetProgress(80);
  gauge.SetMaxValue(0);  // ignored
  EXPECT_EQ(gauge.MaxValue(), 100);
  EXPECT_EQ(gauge.Progress(), 80);

  gauge.SetMaxValue(50);
  EXPECT_EQ(gauge.Progress(), 50);
  gauge.SetMinValue(60 - 20);
  gauge.SetMinValue(45);
  EXPECT_EQ(gauge.Progress(), 50);
  gauge.SetProgress(46);
  gauge.SetMinValue(48);
  EXPECT_EQ(gauge.Progress(), 48);

  try {
    gauge.SetMinValue(51);
    ADD_FAILURE() << "a minimum above the maximum was taken";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "Value must be between -2147483647 and 49");
  }
  try {
    gauge.SetMaxValue(47);
    ADD_FAILURE() << "a maximum below the minimum was taken";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "Value must be between 49 and 2147483647");
  }
  EXPECT_EQ(gauge.MinValue(), 48);
  EXPECT_EQ(gauge.MaxValue(), 50);
}

TEST_F(GaugeTest, TextIsThePercentFollowedByTheCaptionInBrackets) {
  gauge.SetProgress(37);
  EXPECT_EQ(gauge.GaugeText(), "37%");
  gauge.SetCaption("Waiting");
  EXPECT_EQ(gauge.GaugeText(), "37% (Waiting)");
  EXPECT_EQ(gauge.Caption(), "Waiting");
}

TEST_F(GaugeTest, HeldAsThePlainGaugeItIsTheSameGauge) {
  // Code that holds the gauge as the platform's gauge (the one-button
  // window's copy of the main gauge) reads and writes one state, under the
  // gauge's own rules.
  vcl::TCGauge& plain = gauge;
  gauge.SetMaxValue(200);
  gauge.SetProgress(50);
  gauge.SetForeColor(vcl::clRed);
  gauge.SetCaption("Waiting");
  EXPECT_EQ(plain.MaxValue(), 200);
  EXPECT_EQ(plain.Progress(), 50);
  EXPECT_EQ(plain.PercentDone(), 25);
  EXPECT_EQ(plain.ForeColor(), vcl::clRed);
  EXPECT_EQ(plain.DisplayText(), "25% (Waiting)");

  plain.SetMaxValue(0);  // ignored by this gauge
  plain.SetProgress(150);
  plain.SetBackColor(vcl::clBlue);
  plain.SetKind(vcl::gkPie);
  EXPECT_EQ(gauge.MaxValue(), 200);
  EXPECT_EQ(gauge.Progress(), 150);
  EXPECT_EQ(gauge.GetPercentDone(), 75);
  EXPECT_EQ(gauge.BackColor(), vcl::clBlue);
  EXPECT_EQ(gauge.Kind(), vcl::gkPie);
  const int requests = gauge.RepaintRequests();
  plain.AddProgress(0);
  EXPECT_EQ(gauge.RepaintRequests(), requests + 1) << "the gauge's own AddProgress ran";
}

struct BarCase {
  int percent;
  int filled_columns;  // of the 198 inside the border
};

TEST_F(GaugeTest, HorizontalBarFillsItsShareInsideTheBorder) {
  gauge.SetBounds(0, 0, 200, 22);
  gauge.SetForeColor(vcl::clBlue);
  gauge.SetShowText(false);
  // W = 199 (the rectangle's right - left + 1), so the share is of 199,
  // and the full bar stops at the border.
  const BarCase cases[] = {{0, 0}, {1, 1}, {25, 49}, {50, 99}, {99, 197}, {100, 198}};
  for (const BarCase& c : cases) {
    gauge.SetProgress(c.percent);
    const QImage image = Grab();
    ASSERT_EQ(image.width(), 200);
    int blue = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (Pixel(image, x, 11) == 0x0000FF) ++blue;
    }
    EXPECT_EQ(blue, c.filled_columns) << c.percent << "%";
    EXPECT_EQ(Pixel(image, 0, 11), 0x000000u) << "left border at " << c.percent << "%";
    EXPECT_EQ(Pixel(image, 199, 11), 0x000000u) << "right border at " << c.percent << "%";
    EXPECT_EQ(Pixel(image, 100, 0), 0x000000u) << "top border at " << c.percent << "%";
    if (c.filled_columns < 198) {
      EXPECT_EQ(Pixel(image, 198, 11), 0xFFFFFFu) << "empty part at " << c.percent << "%";
    }
  }
}

TEST_F(GaugeTest, WithoutBorderTheFigureFillsTheControl) {
  gauge.SetBounds(0, 0, 100, 10);
  gauge.SetShowText(false);
  gauge.SetBorderStyle(vcl::bsNone);
  gauge.SetProgress(0);
  const QImage image = Grab();
  EXPECT_EQ(Pixel(image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(Pixel(image, 99, 9), 0xFFFFFFu);
}

TEST_F(GaugeTest, VerticalBarFillsFromTheBottom) {
  gauge.SetBounds(0, 0, 20, 102);
  gauge.SetShowText(false);
  gauge.SetKind(vcl::gkVerticalBar);
  gauge.SetForeColor(vcl::clRed);
  gauge.SetProgress(50);
  const QImage image = Grab();
  // Inside rows 1..100: H = 101, 50 rows filled from row 51.
  EXPECT_EQ(Pixel(image, 10, 50), 0xFFFFFFu);
  EXPECT_EQ(Pixel(image, 10, 51), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 10, 100), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 10, 101), 0x000000u);
}

TEST_F(GaugeTest, PieFillsClockwiseFromTwelveOClock) {
  gauge.SetBounds(0, 0, 101, 101);
  gauge.SetShowText(false);
  gauge.SetKind(vcl::gkPie);
  gauge.SetForeColor(vcl::clBlue);
  gauge.SetProgress(25);
  const QImage image = Grab();
  EXPECT_EQ(Pixel(image, 70, 30), 0x0000FFu) << "upper right quarter is done";
  EXPECT_EQ(Pixel(image, 30, 30), 0xFFFFFFu) << "upper left quarter is not";
  EXPECT_EQ(Pixel(image, 70, 70), 0xFFFFFFu) << "lower right quarter is not";
}

TEST_F(GaugeTest, NeedlePointsAlongTheHalfDialFromLeftToRight) {
  gauge.SetBounds(0, 0, 120, 80);
  gauge.SetShowText(false);
  gauge.SetKind(vcl::gkNeedle);
  gauge.SetForeColor(vcl::clBlue);
  struct {
    int percent;
    int x;
    int y;
    bool on_needle;
  } const cases[] = {{50, 60, 40, true},
                     {0, 60, 40, false},
                     {25, 44, 57, true},
                     {75, 44, 57, false},
                     {75, 76, 57, true}};
  for (const auto& c : cases) {
    gauge.SetProgress(c.percent);
    const QImage image = Grab();
    bool blue = false;
    for (int dx = -1; dx <= 1; ++dx) blue = blue || Pixel(image, c.x + dx, c.y) == 0x0000FFu;
    EXPECT_EQ(blue, c.on_needle) << c.percent << "% at " << c.x << "," << c.y;
  }
}

// Columns of row band [top, bottom) holding a pixel of `match`.
template <typename Match>
int ColumnsWith(const QImage& image, int top, int bottom, Match match) {
  int columns = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (match(image.pixel(x, y) & 0xFFFFFF)) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

TEST_F(GaugeTest, TextShowsInTheInverseOfWhatLiesUnderIt) {
  gauge.SetBounds(0, 0, 300, 24);
  gauge.SetForeColor(vcl::clBlue);
  auto dark = [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; };
  auto yellowish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 100; };

  // Over the white empty part the text is dark; nothing yellow shows.
  gauge.SetProgress(0);
  QImage image = Grab();
  const int percent_only = ColumnsWith(image, 2, 22, dark);
  EXPECT_GT(percent_only, 5);
  EXPECT_EQ(ColumnsWith(image, 1, 23, yellowish), 0);

  // Over the blue bar the same letters turn yellow (white XOR blue), and no
  // dark pixel is left inside the bar.
  gauge.SetProgress(100);
  image = Grab();
  EXPECT_GT(ColumnsWith(image, 2, 22, yellowish), 5);
  EXPECT_EQ(ColumnsWith(image, 2, 22, [](QRgb p) { return p == 0; }), 2) << "only the border";

  // A caption widens the text; it stays centred and inside the border.
  gauge.SetProgress(0);
  gauge.SetCaption("Waiting");
  image = Grab();
  const int with_caption = ColumnsWith(image, 2, 22, dark);
  EXPECT_GT(with_caption, percent_only * 2);
  int first = -1, last = -1;
  for (int x = 1; x < 299; ++x) {
    for (int y = 1; y < 23; ++y) {
      if (dark(image.pixel(x, y) & 0xFFFFFF)) {
        if (first < 0) first = x;
        last = x;
      }
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_LE(std::abs((first - 1) - (298 - last)), 4) << "text from " << first << " to " << last;
}

}  // namespace
