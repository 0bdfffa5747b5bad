// The main window's status displays: the one-second timer's texts, the
// hardware panels, the USB-support indicators and the method panel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstring>

#include "app/tool_state.h"
#include "platform/vcl/critical_section.h"
#include "platform/vcl/image.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/vcl_test_support.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

namespace {

class StatusDisplaysTest : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    g_ElapsedSeconds = 0;
    g_StageElapsedSeconds = 0;
    g_TransferredBytes = 0;
    g_LastShownTransferredBytes = 0;
    g_OperationMethod = 0;
    form.m_UsbIndicatorLock = new vcl::TCriticalSection;
    status.MarkLoadUsbUnsupported();
    status.MarkChipUsbUnsupported();
  }
  void TearDown() override {
    delete form.m_UsbIndicatorLock;
    form.m_UsbIndicatorLock = nullptr;
    g_OperationMethod = 0;
  }
  AnsiString Panel(int i) { return form.sb_Main->Panels()->Items(i)->Text(); }
  static QImage Picture(vcl::TImage* image) { return image->Picture()->Pixmap().toImage(); }
  static QImage Listed(vcl::TImageList* list, int index) { return list->Pixmap(index).toImage(); }

  TMainForm form{nullptr};
  MainFormStatus& status = *form.m_OperationStatus;
};

struct ElapsedCase {
  int before;
  const char* shown;
};

TEST_F(StatusDisplaysTest, EachTickShowsTheElapsedMinutesAndSeconds) {
  const ElapsedCase cases[] = {
      {0, " 0:01 sec "},  {6, " 0:07 sec "},    {59, " 1:00 sec "},
      {60, " 1:01 sec "}, {599, " 10:00 sec "}, {749, " 12:30 sec "},
  };
  for (const ElapsedCase& c : cases) {
    g_ElapsedSeconds = c.before;
    g_StageElapsedSeconds = 0;
    form.Timer_Download->OnTimer()(form.Timer_Download);
    EXPECT_EQ(Panel(4), c.shown) << c.before << " seconds before the tick";
    EXPECT_EQ(g_ElapsedSeconds.load(), c.before + 1);
    EXPECT_EQ(g_StageElapsedSeconds.load(), 1);
  }
}

struct SpeedCase {
  uint32_t bytes;
  int stage_seconds_before;
  const char* shown;
};

TEST_F(StatusDisplaysTest, EachTickShowsNewBytesAndTheStageSpeed) {
  const SpeedCase cases[] = {
      {3000, 1, "3000 Bytes / 1.46 KBps"},
      {2000, 1, "2000 Bytes / 1000 Bps"},
      {2048, 1, "2048 Bytes / 1024 Bps"},
      {2050, 1, "2050 Bytes / 1.00 KBps"},
      {4608, 2, "4608 Bytes / 1.50 KBps"},
      {7, 9, "7 Bytes / 0 Bps"},
      {4294967295u, 0, "4294967295 Bytes / 4194304.00 KBps"},
  };
  for (const SpeedCase& c : cases) {
    g_TransferredBytes = c.bytes;
    g_StageElapsedSeconds = c.stage_seconds_before;
    status.Timer_DownloadTimer();
    EXPECT_EQ(Panel(0), c.shown) << c.bytes << " bytes";
    EXPECT_EQ(g_LastShownTransferredBytes, c.bytes);
  }
  EXPECT_EQ(TransferredBytesText(5000, 0), "5000 Bytes / 0 Bps");
}

TEST_F(StatusDisplaysTest, AnUnchangedByteCountLeavesThePanelAlone) {
  g_TransferredBytes = 3000;
  status.Timer_DownloadTimer();
  form.sb_Main->Panels()->Items(0)->SetText("kept");
  status.Timer_DownloadTimer();
  EXPECT_EQ(Panel(0), "kept");
  g_TransferredBytes = 3001;
  status.Timer_DownloadTimer();
  EXPECT_EQ(Panel(0), "3001 Bytes / 1000 Bps");
}

TEST_F(StatusDisplaysTest, ResetRestartsTheClock) {
  g_ElapsedSeconds = 600;
  status.Timer_DownloadTimer();
  status.ResetOperationStatus();
  EXPECT_EQ(Panel(4), " 0:00 sec ");
  status.Timer_DownloadTimer();
  EXPECT_EQ(Panel(4), " 0:01 sec ");
}

TEST_F(StatusDisplaysTest, LargeRamSizesKeepTheirMegabits) {
  struct {
    uint32_t bytes;
    const char* shown;
  } const cases[] = {{0x40000000u, "8192Mb DRAM"}, {0xFFFFFFFFu, "32767Mb DRAM"}};
  for (const auto& c : cases) {
    ConnectResult report;
    std::memset(&report, 0, sizeof report);
    std::strcpy(report.m_chip_name, "QN418");
    report.m_ram_size = c.bytes;
    report.m_ram_type = RAM_TYPE_DRAM;
    status.ShowHardwareStatus(report, "", "", "");
    EXPECT_EQ(status.m_HWStatus->Panels()->Items(1)->Text(), c.shown) << c.bytes;
  }
}

TEST_F(StatusDisplaysTest, MarksSetStatePictureAndHint) {
  vcl::TImage* load = form.imgBLSupportUSB;
  vcl::TImage* chip = form.imgKOLMSupportUSB;
  status.MarkLoadUsbSupported();
  EXPECT_EQ(g_LoadUsbIndicatorState, 1);
  EXPECT_EQ(Picture(load), Listed(status.ImageList_BLUSB, 1));
  EXPECT_EQ(load->Hint(),
            "The Ombra load supports USB Download.\n"
            "(Please use UART cable to download Bootloader first)");
  status.MarkLoadUsbUnsupported();
  EXPECT_EQ(g_LoadUsbIndicatorState, 0);
  EXPECT_EQ(Picture(load), Listed(status.ImageList_BLUSB, 0));
  EXPECT_EQ(load->Hint(), "The Ombra load doesn't support USB Download.");

  status.MarkChipUsbSupported();
  EXPECT_EQ(g_ChipUsbIndicatorState, 1);
  EXPECT_EQ(Picture(chip), Listed(status.ImageList_KOLMUSB, 1));
  EXPECT_EQ(chip->Hint(), "The chip supports KOLM USB Download.\n");
  status.MarkChipUsbUnsupported();
  EXPECT_EQ(g_ChipUsbIndicatorState, 0);
  EXPECT_EQ(chip->Hint(), "The chip doesn't support KOLM USB Download.");

  // Four different pictures in each list.
  for (vcl::TImageList* list : {status.ImageList_BLUSB, status.ImageList_KOLMUSB}) {
    ASSERT_EQ(list->Count(), 4);
    for (int i = 0; i < 4; ++i) {
      for (int j = i + 1; j < 4; ++j) EXPECT_NE(Listed(list, i), Listed(list, j)) << i << j;
    }
  }
}

TEST_F(StatusDisplaysTest, BlinkingAlternatesAndEndsSupported) {
  status.BlinkLoadUsbIndicator();
  EXPECT_EQ(g_LoadUsbIndicatorState, 2);
  EXPECT_EQ(Picture(form.imgBLSupportUSB), Listed(status.ImageList_BLUSB, 2));
  status.BlinkLoadUsbIndicator();
  EXPECT_EQ(g_LoadUsbIndicatorState, 3);
  EXPECT_EQ(Picture(form.imgBLSupportUSB), Listed(status.ImageList_BLUSB, 3));
  status.BlinkLoadUsbIndicator();
  EXPECT_EQ(g_LoadUsbIndicatorState, 2);

  // The end re-enters the indicator lock through the Mark operation.
  status.EndLoadUsbIndicatorBlink();
  EXPECT_EQ(g_LoadUsbIndicatorState, 1);
  EXPECT_EQ(Picture(form.imgBLSupportUSB), Listed(status.ImageList_BLUSB, 1));

  // An indicator that is not blinking keeps its state at the end.
  status.MarkChipUsbUnsupported();
  status.EndChipUsbIndicatorBlink();
  EXPECT_EQ(g_ChipUsbIndicatorState, 0);
}

TEST_F(StatusDisplaysTest, TheTimerBlinksOneIndicatorPerTickTheLoadFirst) {
  status.BlinkLoadUsbIndicator();  // load 2
  status.BlinkChipUsbIndicator();  // chip 2
  status.Timer_DownloadTimer();
  EXPECT_EQ(g_LoadUsbIndicatorState, 3);
  EXPECT_EQ(g_ChipUsbIndicatorState, 2);
  status.EndLoadUsbIndicatorBlink();
  status.Timer_DownloadTimer();
  EXPECT_EQ(g_LoadUsbIndicatorState, 1);
  EXPECT_EQ(g_ChipUsbIndicatorState, 3);
  EXPECT_EQ(Picture(form.imgKOLMSupportUSB), Listed(status.ImageList_KOLMUSB, 3));
}

// Pixels of the status bar's panel 1 close to `rgb`.
int PixelsNear(const QImage& image, QRgb rgb) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(rgb)) < 24 && std::abs(qGreen(p) - qGreen(rgb)) < 24 &&
          std::abs(qBlue(p) - qBlue(rgb)) < 24) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(StatusDisplaysTest, MethodPanelIsDrawnInTheMethodsColour) {
  ASSERT_EQ(form.sb_Main->Panels()->Items(1)->Style(), vcl::psOwnerDraw);
  struct {
    int method;
    QRgb rgb;
  } const cases[] = {{1, qRgb(0x70, 0x00, 0xA0)}, {2, qRgb(0xA0, 0x00, 0x70)}};
  form.sb_Main->SetBounds(0, 0, 600, 24);
  for (const auto& c : cases) {
    g_OperationMethod = c.method;
    const QImage image = form.sb_Main->Widget()->grab().toImage();
    EXPECT_GT(PixelsNear(image, c.rgb), 5) << "method " << c.method;
    for (const auto& other : cases) {
      if (other.method != c.method) {
        EXPECT_EQ(PixelsNear(image, other.rgb), 0);
      }
    }
  }
}

}  // namespace
