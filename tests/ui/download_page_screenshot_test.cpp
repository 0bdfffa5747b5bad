// The main window after start-up on the preset load, on a real X server of
// its own (Xvfb): the Download page with its USB-support indicators whole,
// saved as build/artifacts/main_form_download_page.png, and the Read Back
// page with its toolbar, saved as build/artifacts/main_form_read_back_page.png.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <map>
#include <string>

#include "platform/vcl/artifact.h"
#include "platform/vcl/image.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/xvfb_server.h"
#include "ui/main_form_status.h"
#include "window_fixture.h"

namespace {

class MainWindowScreenshot : public WindowFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server_.Start(error)) << error;
    server_.MakeQtUseIt();
    WindowFixture::SetUp();
    WritePreset();
    CreateForms();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  }

  // The window as the screen shows it, saved under build/artifacts.
  QImage Shoot(const char* file) {
    MainForm->Widget()->repaint();
    QCoreApplication::processEvents();
    const QImage shot = MainForm->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(vcl_test::SaveArtifact(shot, file));
    return shot;
  }

  vcl_test::XvfbServer server_;
};

// The colour most of a picture's opaque pixels have.
QRgb MainColour(const QImage& picture) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      if (qAlpha(p) == 255) ++counts[p];
    }
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// Pixels of `colour` inside the indicator's square of `shot`.
int PicturePixelsShown(const QImage& shot, const vcl::TImage& indicator, QRgb colour) {
  const QPoint at = indicator.Widget()->mapTo(MainForm->Widget(), QPoint(0, 0));
  int count = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    }
  }
  return count;
}

TEST_F(MainWindowScreenshot, TheDownloadPageShowsBothIndicatorsWhole) {
  MainForm->SetBounds(40, 40, 800, 560);
  MainForm->Show();
  ASSERT_TRUE(vcl_test::WaitUntilExposed(MainForm->Widget()));
  const QImage shot = Shoot("main_form_download_page.png");

  // Both are marked "supported" for the preset: the rounded square of
  // their picture fills most of the 16 x 16 area.
  MainFormStatus& status = *MainForm->m_OperationStatus;
  const QRgb load = MainColour(status.ImageList_BLUSB->Pixmap(1).toImage());
  const QRgb chip = MainColour(status.ImageList_KOLMUSB->Pixmap(1).toImage());
  EXPECT_GT(PicturePixelsShown(shot, *MainForm->imgBLSupportUSB, load), 40);
  EXPECT_GT(PicturePixelsShown(shot, *MainForm->imgKOLMSupportUSB, chip), 40);

  MainForm->PageControl1->SetActivePage(MainForm->ts_ReadBack);
  Shoot("main_form_read_back_page.png");
  MainForm->Hide();
}

}  // namespace
