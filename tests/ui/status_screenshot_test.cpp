// The main window in the middle of a download on a real X server (Xvfb):
// the gauge, the status bars and the USB indicators as a user sees them,
// saved as build/artifacts/main_form_progress.png.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <string>

#include "app/tool_state.h"
#include "platform/vcl/artifact.h"
#include "platform/vcl/vcl.h"
#include "platform/vcl/vcl_test_support.h"
#include "platform/vcl/xvfb_server.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

namespace {

TEST(StatusScreenshotTest, TheMainWindowMidDownloadReadsCleanly) {
  vcl_test::XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  server.MakeQtUseIt();

  vcl::TApplication app;
  app.Initialize();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // A message box would wait for a click: any one fails the test instead.
  vcl_test::Script script;

  TMainForm form(nullptr);
  form.m_UsbIndicatorLock = new vcl::TCriticalSection;
  form.SetBounds(40, 40, 760, 520);
  form.SetCaption("Kestrin");
  // The window alone, without start-up (settings, DA file, handles).
  form.OnCreate = nullptr;
  MainFormStatus& status = *form.m_OperationStatus;

  // A download two seconds into its stage, 62 % done.
  g_OperationMethod = 1;
  g_ElapsedSeconds = 71;
  g_StageElapsedSeconds = 1;
  g_TransferredBytes = 3000;
  g_LastShownTransferredBytes = 0;
  status.SetGaugeCaption("Download software to flash now...");
  status.SetGaugeProgress(62);
  status.SetStatusPanelText(2, "COM3");
  status.SetStatusPanelText(3, "921600");
  status.Timer_DownloadTimer();
  ConnectResult report;
  std::memset(&report, 0, sizeof report);
  std::strcpy(report.m_chip_name, "QN418");
  report.m_ram_size = 4194304;
  report.m_ram_type = RAM_TYPE_DRAM;
  status.ShowHardwareStatus(report, "QN418_S01", "NOR: 0x00800000", "details");
  status.MarkLoadUsbSupported();
  status.MarkChipUsbSupported();
  status.BlinkChipUsbIndicator();
  form.imgBLSupportUSB->SetVisible(true);
  form.imgKOLMSupportUSB->SetVisible(true);

  form.Show();
  ASSERT_TRUE(vcl_test::WaitUntilExposed(form.Widget()));
  form.Widget()->repaint();
  QCoreApplication::processEvents();

  const QImage shot = form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(vcl_test::SaveArtifact(shot, "main_form_progress.png"));
  ASSERT_TRUE(vcl_test::SaveArtifact(form.CGauge1->Widget()->grab(), "gauge_progress.png"));

  // The gauge on the screen: blue for 62 % of its width, white after it,
  // and letters in both parts (yellow over blue, dark over white).
  const QPoint at = form.CGauge1->Widget()->mapTo(form.Widget(), QPoint(0, 0));
  const QImage gauge = shot.copy(at.x(), at.y(), form.CGauge1->Width(), form.CGauge1->Height());
  const int w = gauge.width();
  ASSERT_GT(w, 100);
  EXPECT_EQ(gauge.pixel(w * 20 / 100, 2) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(gauge.pixel(w * 90 / 100, 2) & 0xFFFFFF, 0xFFFFFFu);
  int yellow = 0;
  int dark = 0;
  for (int y = 1; y < gauge.height() - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      const QRgb p = gauge.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60) ++yellow;
      if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60) ++dark;
    }
  }
  EXPECT_GT(yellow, 20);
  EXPECT_GT(dark, 20);
  form.Hide();
  delete form.m_UsbIndicatorLock;
  form.m_UsbIndicatorLock = nullptr;
}

}  // namespace
