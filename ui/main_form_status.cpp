#include "ui/main_form_status.h"

#include "app/tool_state.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/tool_bar.h"
#include "platform/win/format.h"
#include "ui/Ksgauge.h"
#include "ui/main_form.h"
#include "ui/ok_wnd.h"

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
}

void MainFormStatus::SetLocked(bool locked) {
  for (vcl::TToolButton* button :
       {m_Form.tb_OpenDownloadAgent, m_Form.tb_OpenLinkMap, m_Form.tb_OpenAuthFile,
        m_Form.tb_OpenSCertFile, m_Form.tb_OpenRootCertFile, m_Form.tb_FormatButton,
        m_Form.tb_DL_StartButton}) {
    if (button != nullptr) button->SetEnabled(!locked);
  }
  if (m_Form.tb_DL_StopButton != nullptr) m_Form.tb_DL_StopButton->SetEnabled(locked);
  if (m_Form.ListView1 != nullptr) m_Form.ListView1->SetEnabled(!locked);
  if (m_Form.m_ParamListView != nullptr) m_Form.m_ParamListView->SetEnabled(!locked);
}

void MainFormStatus::LockWindow() {
  SetLocked(true);
}

void MainFormStatus::UnlockWindow() {
  SetLocked(false);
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
}

void MainFormStatus::SetDownloadTimer(bool on) {
  if (m_Form.Timer_Download != nullptr) m_Form.Timer_Download->SetEnabled(on);
}

void MainFormStatus::SetFakeProgressTimer(bool on) {
  m_FakeProgressTimer->SetEnabled(on);
}

void MainFormStatus::BlinkChipUsbIndicator() {
  m_ChipUsbState = m_ChipUsbState == 2 ? 3 : 2;
}

void MainFormStatus::BlinkLoadUsbIndicator() {
  m_LoadUsbState = m_LoadUsbState == 2 ? 3 : 2;
}

void MainFormStatus::EndChipUsbIndicatorBlink() {
  if (m_ChipUsbState > 1) m_ChipUsbState = 1;
}

void MainFormStatus::EndLoadUsbIndicatorBlink() {
  if (m_LoadUsbState > 1) m_LoadUsbState = 1;
}

void MainFormStatus::SetVelkaStatus(const AnsiString& status) {
  m_VelkaStatus = status;
  if (OnVelkaStatus) OnVelkaStatus(status);
}

void MainFormStatus::ShowDebugConsole(const AnsiString& text) {
  m_DebugConsoleText = text;
}

void MainFormStatus::AppendMemoryTestResult(const AnsiString& text) {
  m_MemoryTestResult += text;
}
