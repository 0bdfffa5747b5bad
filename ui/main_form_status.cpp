#include "ui/main_form_status.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <cstring>

#include "app/button_sentry.h"
#include "app/tool_state.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/critical_section.h"
#include "platform/vcl/image.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/tool_bar.h"
#include "platform/vcl/tree_view.h"
#include "platform/win/format.h"
#include "ui/Ksgauge.h"
#include "ui/main_form.h"
#include "ui/ok_wnd.h"

int g_LoadUsbIndicatorState = 0;
int g_ChipUsbIndicatorState = 0;
unsigned g_LastShownTransferredBytes = 0;

namespace {

const char kLoadUsbSupportedHint[] =
    "The Ombra load supports USB Download.\n(Please use UART cable to download Bootloader first)";
const char kLoadUsbUnsupportedHint[] = "The Ombra load doesn't support USB Download.";
const char kChipUsbSupportedHint[] = "The chip supports KOLM USB Download.\n";
const char kChipUsbUnsupportedHint[] = "The chip doesn't support KOLM USB Download.";

// TMainForm::m_UsbIndicatorLock for a scope; the window creates the lock
// in FormCreate, so before that there is none to take.
class IndicatorLock {
 public:
  explicit IndicatorLock(vcl::TCriticalSection* lock) : lock_(lock) {
    if (lock_ != nullptr) lock_->Enter();
  }
  ~IndicatorLock() {
    if (lock_ != nullptr) lock_->Leave();
  }
  IndicatorLock(const IndicatorLock&) = delete;
  IndicatorLock& operator=(const IndicatorLock&) = delete;

 private:
  vcl::TCriticalSection* lock_;
};

// A 16 x 16 "USB" mark: grey and struck through (unsupported), in `colour`
// (supported), or in a blink phase colour.
QPixmap UsbPicture(const QColor& colour, bool struck) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
  QFont font = p.font();
  font.setPixelSize(7);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 3, 16, 10), Qt::AlignCenter, "USB");
  if (struck) {
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(2, 14, 14, 2);
  }
  return pixmap;
}

void FillUsbPictures(vcl::TImageList* list, const QColor& supported) {
  list->Add(UsbPicture(QColor(150, 150, 150), true));
  list->Add(UsbPicture(supported, false));
  list->Add(UsbPicture(QColor(255, 170, 0), false));
  list->Add(UsbPicture(supported.lighter(160), false));
}

}  // namespace

AnsiString ElapsedTimeText(int seconds) {
  return win::Format(" %d:%02d sec ", seconds / 60, seconds % 60);
}

AnsiString TransferredBytesText(uint32_t bytes, int seconds) {
  AnsiString speed;
  if (seconds <= 0) {
    speed = "0 Bps";
  } else {
    const uint32_t rate = bytes / static_cast<uint32_t>(seconds);
    speed = rate <= 1024 ? win::Format("%u Bps", rate)
                         : win::Format("%.2f KBps", static_cast<double>(rate) / 1024);
  }
  return win::Format("%u Bytes / %s", bytes, speed.c_str());
}

MainFormStatus::MainFormStatus(TMainForm& form) : m_Form(form) {
  m_HWStatus = new vcl::TStatusBar(&form);
  m_HWStatus->SetName("m_HWStatus");
  m_HWStatus->SetAlign(vcl::alBottom);
  for (int width : {90, 90, 270, 50}) m_HWStatus->Panels()->Add()->SetWidth(width);
  m_HWStatus->Panels()->Items(0)->SetAlignment(vcl::taCenter);
  m_HWStatus->Panels()->Items(1)->SetAlignment(vcl::taCenter);

  m_FakeProgressTimer = new vcl::TTimer(&form);
  m_FakeProgressTimer->SetName("m_FakeProgressTimer");
  m_FakeProgressTimer->SetEnabled(false);
  m_FakeProgressTimer->SetOnTimer([this](vcl::TObject*) {
    if (m_Form.CGauge1 != nullptr) m_Form.CGauge1->SetProgress(m_Form.CGauge1->Progress() + 2);
  });
  if (m_Form.Timer_Download != nullptr) {
    m_Form.Timer_Download->SetOnTimer([this](vcl::TObject*) { Timer_DownloadTimer(); });
  }
  if (m_Form.sb_Main != nullptr && m_Form.sb_Main->Panels()->Count() > 1) {
    m_Form.sb_Main->Panels()->Items(1)->SetStyle(vcl::psOwnerDraw);
    m_Form.sb_Main->OnDrawPanel = [this](vcl::TStatusBar* bar, vcl::TStatusPanel* panel,
                                         const vcl::TRect& rect) {
      sb_MainDrawPanel(bar, panel, rect);
    };
  }

  ImageList_BLUSB = new vcl::TImageList(&form);
  ImageList_BLUSB->SetName("ImageList_BLUSB");
  FillUsbPictures(ImageList_BLUSB, QColor(0, 140, 60));
  ImageList_KOLMUSB = new vcl::TImageList(&form);
  ImageList_KOLMUSB->SetName("ImageList_KOLMUSB");
  FillUsbPictures(ImageList_KOLMUSB, QColor(0, 90, 200));
  ShowLoadUsbIndicator(g_LoadUsbIndicatorState, nullptr);
  ShowChipUsbIndicator(g_ChipUsbIndicatorState, nullptr);
  SetOperationWindow(this);
}

MainFormStatus::~MainFormStatus() {
  if (GetOperationWindow() == this) SetOperationWindow(nullptr);
}

void MainFormStatus::CaptureLaunchControls(LaunchControls* controls) {
  const bool multi_load =
      (m_Form.MultiLoad != nullptr && m_Form.MultiLoad->Checked()) ||
      (m_Form.MultiLoadWithMMAA != nullptr && m_Form.MultiLoadWithMMAA->Checked());
  *controls = m_PageControls;
  controls->m_MultiLoad = multi_load;
  m_Form.GetBackupRestoreOptions(&controls->m_PreserveBackupData,
                                 &controls->m_UseComNumberAsBackupFolder,
                                 &controls->m_RestoreFolder);
  m_Form.CaptureToolPageControls(*controls);
  // The EMI dialog's manual DRAM box as its OK stored it (Cancel stores
  // nothing), the one value the memory test reads too.
  controls->m_EnableDRAMSetting = g_DramEmiSetting.m_enable != 0;
}

void MainFormStatus::LockWindow() {
  button_sentry::Lock(m_Form);
}

void MainFormStatus::UnlockWindow() {
  button_sentry::Unlock(m_Form);
}

void MainFormStatus::HideFormOk() {
  if (Form_OK != nullptr && Form_OK->Visible()) Form_OK->Hide();
}

void MainFormStatus::ResetOperationStatus() {
  if (m_Form.sb_Main != nullptr) {
    m_Form.sb_Main->Panels()->Items(5)->SetText(AnsiString());
    m_Form.sb_Main->SetHint(AnsiString());
    m_Form.sb_Main->Panels()->Items(4)->SetText(" 0:00 sec ");
  }
  ClearHardwarePanels();
  g_ElapsedSeconds.store(0);
  g_StageElapsedSeconds.store(0);
}

void MainFormStatus::SetGaugeCaption(const AnsiString& caption) {
  if (m_Form.CGauge1 != nullptr) m_Form.CGauge1->SetCaption(caption);
}

void MainFormStatus::SetGaugeHint(const AnsiString& hint) {
  if (m_Form.CGauge1 != nullptr) m_Form.CGauge1->SetHint(hint);
}

void MainFormStatus::SetGaugeColor(vcl::TColor color) {
  if (m_Form.CGauge1 != nullptr) m_Form.CGauge1->SetForeColor(color);
}

void MainFormStatus::SetGaugeProgress(int percent) {
  if (m_Form.CGauge1 != nullptr) m_Form.CGauge1->SetProgress(percent);
}

void MainFormStatus::SetStatusPanelText(int index, const AnsiString& text) {
  if (m_Form.sb_Main == nullptr || index < 0 || index >= m_Form.sb_Main->Panels()->Count()) return;
  m_Form.sb_Main->Panels()->Items(index)->SetText(text);
}

void MainFormStatus::ClearHardwarePanels() {
  for (int i = 0; i < m_HWStatus->Panels()->Count(); ++i) {
    m_HWStatus->Panels()->Items(i)->SetText(AnsiString());
  }
  m_HWStatus->SetHint(AnsiString());
}

void MainFormStatus::ShowHardwareStatus(const ConnectResult& report, const AnsiString& chip_text,
                                        const AnsiString& ram_text, const AnsiString& detail_text) {
  vcl::TStatusPanels& panels = *m_HWStatus->Panels();
  if (report.m_dl_handle != nullptr) {
    char project[1024] = {};
    if (DL_GetProjectId(report.m_dl_handle, project, sizeof project) == 0) {
      panels[2]->SetText(win::Format("Project: %s", project));
    }
  }
  panels[0]->SetText(
      AnsiString(report.m_chip_name, strnlen(report.m_chip_name, sizeof report.m_chip_name)));
  const uint64_t bits = uint64_t{report.m_ram_size} * 8;
  const AnsiString size = bits < 1048576
                              ? win::Format("%lluKb", (unsigned long long)(bits / 1024))
                              : win::Format("%lluMb", (unsigned long long)(bits / 1048576));
  const char* kind = report.m_ram_type == RAM_TYPE_SRAM   ? "SRAM"
                     : report.m_ram_type == RAM_TYPE_DRAM ? "DRAM"
                                                          : "RAM: N/A";
  panels[1]->SetText(report.m_ram_status != 0
                         ? AnsiString(kind)
                         : AnsiString(win::Format("%s %s", size.c_str(), kind)));
  SetStatusPanelText(5, chip_text);
  panels[3]->SetText(ram_text);
  m_HWStatus->SetHint(detail_text);

  // Multi-Load: the tree marks and selects the load the phone accepted, and
  // the image list shows that load.
  if (!m_Form.MultiLoadChecked() || report.m_dl_handle == nullptr) return;
  for (size_t i = 0; i < g_LoadNodes.size(); ++i) {
    if (g_LoadNodes[i].m_DlHandle != report.m_dl_handle) continue;
    if (g_MultiLoadTreeRoot != nullptr && static_cast<int>(i) < g_MultiLoadTreeRoot->Count()) {
      vcl::TTreeNode* child = g_MultiLoadTreeRoot->Item(static_cast<int>(i));
      child->SetImageIndex(2);
      child->SetSelectedIndex(2);
      child->SetSelected(true);
    }
    MultiLoadNode shown = g_LoadNodes[i];
    m_Form.UpdateRomList(&shown);
    break;
  }
}

void MainFormStatus::SetDownloadTimer(bool on) {
  if (m_Form.Timer_Download != nullptr) m_Form.Timer_Download->SetEnabled(on);
}

void MainFormStatus::SetFakeProgressTimer(bool on) {
  m_FakeProgressTimer->SetEnabled(on);
}

void MainFormStatus::ShowLoadUsbIndicator(int state, const AnsiString* hint) {
  g_LoadUsbIndicatorState = state;
  vcl::TImage* image = m_Form.imgBLSupportUSB;
  if (image == nullptr) return;
  ImageList_BLUSB->GetBitmap(state, image->Picture());
  if (hint != nullptr) image->SetHint(*hint);
  image->Repaint();
}

void MainFormStatus::ShowChipUsbIndicator(int state, const AnsiString* hint) {
  g_ChipUsbIndicatorState = state;
  vcl::TImage* image = m_Form.imgKOLMSupportUSB;
  if (image == nullptr) return;
  ImageList_KOLMUSB->GetBitmap(state, image->Picture());
  if (hint != nullptr) image->SetHint(*hint);
  image->Repaint();
}

void MainFormStatus::MarkLoadUsbSupported() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  const AnsiString hint = kLoadUsbSupportedHint;
  ShowLoadUsbIndicator(1, &hint);
}

void MainFormStatus::MarkLoadUsbUnsupported() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  const AnsiString hint = kLoadUsbUnsupportedHint;
  ShowLoadUsbIndicator(0, &hint);
}

void MainFormStatus::MarkChipUsbSupported() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  const AnsiString hint = kChipUsbSupportedHint;
  ShowChipUsbIndicator(1, &hint);
}

void MainFormStatus::MarkChipUsbUnsupported() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  const AnsiString hint = kChipUsbUnsupportedHint;
  ShowChipUsbIndicator(0, &hint);
}

void MainFormStatus::BlinkChipUsbIndicator() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  ShowChipUsbIndicator(g_ChipUsbIndicatorState == 2 ? 3 : 2, nullptr);
}

void MainFormStatus::BlinkLoadUsbIndicator() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  ShowLoadUsbIndicator(g_LoadUsbIndicatorState == 2 ? 3 : 2, nullptr);
}

void MainFormStatus::EndChipUsbIndicatorBlink() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  if (g_ChipUsbIndicatorState > 1) MarkChipUsbSupported();
}

void MainFormStatus::EndLoadUsbIndicatorBlink() {
  IndicatorLock lock(m_Form.m_UsbIndicatorLock);
  if (g_LoadUsbIndicatorState > 1) MarkLoadUsbSupported();
}

void MainFormStatus::Timer_DownloadTimer() {
  const int elapsed = ++g_ElapsedSeconds;
  const int stage_elapsed = ++g_StageElapsedSeconds;
  SetStatusPanelText(4, ElapsedTimeText(elapsed));
  const uint32_t bytes = g_TransferredBytes.load();
  if (bytes != g_LastShownTransferredBytes) {
    g_LastShownTransferredBytes = bytes;
    SetStatusPanelText(0, TransferredBytesText(bytes, stage_elapsed));
  }
  if (g_LoadUsbIndicatorState > 1) {
    BlinkLoadUsbIndicator();
  } else if (g_ChipUsbIndicatorState > 1) {
    BlinkChipUsbIndicator();
  }
}

void MainFormStatus::sb_MainDrawPanel(vcl::TStatusBar* bar, vcl::TStatusPanel* panel,
                                      const vcl::TRect& rect) {
  if (bar == nullptr || panel == nullptr || panel->Index() != 1 || bar->Canvas() == nullptr) {
    return;
  }
  AnsiString text = "??";
  vcl::TColor colour = vcl::clBlack;
  switch (g_OperationMethod) {
    case HW_STORAGE_NOR:
      text = " NOR";
      break;
    case HW_STORAGE_NAND:
      text = " NFB";
      colour = 0xA00070;
      break;
    case HW_STORAGE_EMMC:
      text = "EMMC";
      colour = 0x7000A0;
      break;
  }
  vcl::TCanvas* canvas = bar->Canvas();
  canvas->Font.Name = "Arial";
  canvas->Font.Size = 9;
  canvas->Font.Style = vcl::fsBold;
  canvas->Font.Color = colour;
  canvas->Brush.Style = vcl::bsClear;
  canvas->TextOut(rect.Left + 2, rect.Top + 2, text);
}

void MainFormStatus::SetVelkaStatus(const AnsiString& status) {
  m_VelkaStatus = status;
  if (OnVelkaStatus) OnVelkaStatus(status);
}

void MainFormStatus::ShowDebugConsole(const AnsiString& text) {
  m_DebugConsoleText = text;
  if (m_Form.DebugDAWindow != nullptr) {
    m_Form.DebugDAWindow->SetCaption(text);
    m_Form.DebugDAWindow->Editor()->moveCursor(QTextCursor::End);
  }
}

void MainFormStatus::AppendMemoryTestResult(const AnsiString& text) {
  m_MemoryTestResult += text;
}
