#include "platform/vcl/gauge.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/vcl/sysutils.h"
#include "vcl_test_support.h"

namespace {

class GaugeTest : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    app_.CreateForm(form_);
    gauge_ = new vcl::TCGauge(form_);
  }
  vcl::TApplication app_;
  vcl::TForm* form_ = nullptr;
  vcl::TCGauge* gauge_ = nullptr;
};

TEST_F(GaugeTest, StartsAsTheSampleGaugeDoes) {
  EXPECT_EQ(gauge_->Width(), 100);
  EXPECT_EQ(gauge_->Height(), 100);
  EXPECT_EQ(gauge_->MinValue(), 0);
  EXPECT_EQ(gauge_->MaxValue(), 100);
  EXPECT_EQ(gauge_->Kind(), vcl::gkHorizontalBar);
  EXPECT_TRUE(gauge_->ShowText());
  EXPECT_EQ(gauge_->ForeColor(), vcl::clBlack);
  EXPECT_EQ(gauge_->BackColor(), vcl::clWhite);
  EXPECT_EQ(gauge_->DisplayText(), "0%");
}

TEST_F(GaugeTest, ProgressStaysInTheRangeAndGivesThePercentage) {
  struct Case {
    int min, max, progress, stored, percent;
  } cases[] = {
      {0, 100, 37, 37, 37}, {0, 100, 150, 100, 100}, {0, 100, -5, 0, 0},
      {10, 20, 15, 15, 50}, {0, 3, 2, 2, 66},        {0, 7, 7, 7, 100},
  };
  for (const Case& c : cases) {
    gauge_->SetMinValue(-1000);
    gauge_->SetMaxValue(c.max);
    gauge_->SetMinValue(c.min);
    gauge_->SetProgress(c.progress);
    EXPECT_EQ(gauge_->Progress(), c.stored) << c.min << ".." << c.max << " " << c.progress;
    EXPECT_EQ(gauge_->PercentDone(), c.percent) << c.min << ".." << c.max << " " << c.progress;
  }
  gauge_->SetMinValue(0);
  gauge_->SetMaxValue(0);  // an empty range
  EXPECT_EQ(gauge_->PercentDone(), 0);
}

TEST_F(GaugeTest, BoundsOutsideTheRangeAreRefusedWithTheRangeMessage) {
  gauge_->SetMaxValue(100);
  try {
    gauge_->SetMinValue(101);
    ADD_FAILURE() << "no exception";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "Value must be between -2147483647 and 99");
  }
  gauge_->SetMinValue(10);
  try {
    gauge_->SetMaxValue(5);
    ADD_FAILURE() << "no exception";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "Value must be between 11 and 2147483647");
  }
  gauge_->SetProgress(50);
  gauge_->SetMaxValue(40);
  EXPECT_EQ(gauge_->Progress(), 40);
  gauge_->SetMinValue(45 - 10);
  gauge_->SetMinValue(40);
  EXPECT_EQ(gauge_->Progress(), 40);
}

TEST_F(GaugeTest, TheTextShowsThePercentageAndTheCaption) {
  gauge_->SetProgress(37);
  gauge_->SetCaption("Waiting");
  EXPECT_EQ(gauge_->DisplayText(), "37% (Waiting)");
  gauge_->SetCaption("");
  EXPECT_EQ(gauge_->DisplayText(), "37%");
}

TEST_F(GaugeTest, TheBarFillsItsShareInTheForeColour) {
  gauge_->SetBounds(0, 0, 202, 22);
  gauge_->SetForeColor(vcl::clBlue);
  gauge_->SetShowText(false);
  gauge_->SetProgress(25);
  QImage image = gauge_->Render();
  // Inside the one-pixel border: 200 pixels, 50 of them filled.
  EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(51, 10), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(200, 10), QColor(Qt::white));
  gauge_->SetBorderStyle(vcl::bsNone);
  gauge_->SetProgress(100);
  image = gauge_->Render();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(201, 21), QColor(Qt::blue));
  // The text is drawn inverted over the bar: some pixels change.
  gauge_->SetShowText(true);
  QImage with_text = gauge_->Render();
  EXPECT_NE(with_text, image);
}

// A derived gauge paints itself, as the tool's own gauge does.
class CountingGauge : public vcl::TCGauge {
 public:
  using vcl::TCGauge::TCGauge;
  int paints = 0;

 protected:
  void Paint(QPainter& painter) override {
    ++paints;
    vcl::TCGauge::Paint(painter);
  }
};

TEST_F(GaugeTest, DerivedGaugesPaintThroughTheirOverride) {
  auto* gauge = new CountingGauge(form_);
  gauge->Render();
  EXPECT_EQ(gauge->paints, 1);
}

}  // namespace
