#include "app/button_sentry.h"

#include <utility>

#include "app/tool_state.h"
#include "app/zelto_link.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/tool_bar.h"
#include "platform/vcl/tree_view.h"
#include "platform/win/process.h"
#include "ui/main_form.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_memtest.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"

namespace {

// What the lock covers, as members of the main window: a control that is
// named here and does not exist does not build. Controls of the pages and
// lists that other units add join these tables with their units.

// Start and file controls: disabled for the run.
vcl::TToolButton* TMainForm::*const kStartButtons[] = {
    &TMainForm::tb_DL_StartButton,    &TMainForm::tb_FormatButton,
    &TMainForm::tb_OpenDownloadAgent, &TMainForm::tb_OpenLinkMap,
    &TMainForm::tb_OpenAuthFile,      &TMainForm::tb_OpenSCertFile,
    &TMainForm::tb_OpenRootCertFile,  &TMainForm::tb_ReadBack2,
    &TMainForm::tb_AddReadBackFile,   &TMainForm::tb_DeleteReadBackFile,
};
// Stop controls: enabled for the run.
vcl::TToolButton* TMainForm::*const kStopButtons[] = {
    &TMainForm::tb_DL_StopButton,
    &TMainForm::RB_StopButton,
};
// The option menus disabled for the run, the USB items and "Baudrate" and
// "COM Port" apart (their unlock depends on the USB mode).
vcl::TMenuItem* TMainForm::*const kLockedMenus[] = {
    &TMainForm::mi_BBChipType,
    &TMainForm::mi_ExternalClock,
    &TMainForm::mi_DownloadWithoutBattery,
    &TMainForm::mi_OperationMethods,
    &TMainForm::mi_TransmissionOptions,
    &TMainForm::mi_DAOptions,
    &TMainForm::mi_BBChipOptions,
    &TMainForm::mi_FormatFDM,
    &TMainForm::mi_BackupRestore,
    &TMainForm::mi_Upload,
    &TMainForm::mi_MultiBinOptions,
    &TMainForm::mi_MultiLoad,
    &TMainForm::m_disableFlashIDComparison,
    &TMainForm::m_SendRootCertificate,
    &TMainForm::m_NORSFFlashSafeMode1,
    &TMainForm::m_FatRangeCheck,
    &TMainForm::m_NVRamBackup,
};
vcl::TMenuItem* TMainForm::*const kUsbItems[] = {
    &TMainForm::mi_USBDownloadReadback,
    &TMainForm::mi_USBDownloadReadbackDataCard,
    &TMainForm::mi_USBDownloadReadbackTwinlex,
};

void EnableStartControls(TMainForm& form, bool on) {
  for (auto field : kStartButtons) (form.*field)->SetEnabled(on);
  form.Download->SetEnabled(on);
  form.Download1->SetEnabled(on);
  form.ReadBack1->SetEnabled(on);
  // The readback action starts again after the run; during it the launch
  // refuses a second operation.
  if (on) form.Readback->SetEnabled(true);
  for (auto field : kStopButtons) (form.*field)->SetEnabled(!on);
  // The Download page's Stop shows only while a run goes on.
  form.tb_DL_StopButton->SetVisible(!on);
}

// The tool pages' start buttons are disabled and their stop buttons
// enabled for the run, and the other way round after it.
void EnablePageButtons(TMainForm& form, bool idle) {
  const std::pair<vcl::TButton*, vcl::TButton*> pages[] = {
      {form.m_ParametersPage->bb_ParameterButton, form.m_ParametersPage->bb_StopButton},
      {form.m_FileManagementPage->m_FS_StartButton, form.m_FileManagementPage->m_FS_StopButton},
      {form.m_RomWriterPage->m_RW_StartButton, form.m_RomWriterPage->m_RW_StopButton},
      {form.m_MemoryTestPage->m_MT_StartButton, form.m_MemoryTestPage->m_MT_StopButton},
      {form.m_EnableBootPage->bt_start_enable_boot, form.m_EnableBootPage->bt_stop_enable_boot},
  };
  for (const auto& [start, stop] : pages) {
    start->SetEnabled(idle);
    stop->SetEnabled(!idle);
  }
  form.m_EnableBootPage->btn_BootCertOpen->SetEnabled(idle);
}

void EnableFileMenu(TMainForm& form, bool on) {
  for (int i = 0; i < form.File1->Count(); ++i) form.File1->Items(i)->SetEnabled(on);
  form.Exit1->SetEnabled(true);
}

bool UsbItemChecked(TMainForm& form, int index) {
  return (form.*kUsbItems[index])->Checked();
}

void EndSwitchTool(TMainForm& form) {
  if (form.m_SwitchToolProcess) {
    form.m_SwitchToolProcess->Terminate();
    form.m_SwitchToolProcess.reset();
  }
}

void ReleaseUsbSwitch(TMainForm& form) {
  if (form.m_UsbSwitchHandle != nullptr) {
    SwitchUsbDataCardBack(form.m_UsbSwitchHandle);
    form.m_UsbSwitchHandle = nullptr;
  }
}

// Data-card mode switches the card into download mode for the run;
// external-modem mode starts the COM-port switch tool afresh.
void SwitchUsbForTheRun(TMainForm& form) {
  if (form.mi_USBDownloadReadbackDataCard->Checked()) {
    ReleaseUsbSwitch(form);
    form.m_UsbSwitchHandle = SwitchUsbDataCard();
  } else if (form.mi_USBDownloadReadbackTwinlex->Checked()) {
    EndSwitchTool(form);
    form.m_SwitchToolProcess =
        win::ChildProcess::Start(win::SiblingProgramPath("TwinlexSwitchTool.exe"), {});
    if (!form.m_SwitchToolProcess) {
      vcl::ShowMessage("Cannot create TwinlexSwitchTool process to switch com port!!");
    }
  }
}

}  // namespace

button_sentry::button_sentry() {
  if (MainForm != nullptr) Lock(*MainForm);
}

button_sentry::~button_sentry() {
  if (MainForm != nullptr) Unlock(*MainForm);
}

void button_sentry::Lock(TMainForm& form) {
  EnableFileMenu(form, false);
  EnableStartControls(form, false);
  EnablePageButtons(form, false);
  form.m_ParamListView->SetEnabled(false);
  form.mi_Baudrate->SetEnabled(false);
  form.mi_COMPort->SetEnabled(false);
  for (auto field : kUsbItems) (form.*field)->SetEnabled(false);
  for (auto field : kLockedMenus) (form.*field)->SetEnabled(false);
  if (form.MultiLoadChecked()) {
    form.AddaLoad1->SetEnabled(false);
    form.DeleteaLoad1->SetEnabled(false);
  }
  SwitchUsbForTheRun(form);
  form.ListView1->SetEnabled(false);
  form.EnableParameterSettings(false);
  g_UiLocked.store(1);
}

void button_sentry::Unlock(TMainForm& form) {
  EnableFileMenu(form, true);
  EnableStartControls(form, true);
  EnablePageButtons(form, true);
  form.m_ParamListView->SetEnabled(true);
  form.mi_Baudrate->SetEnabled(g_UsbDownload == 0);
  form.mi_COMPort->SetEnabled(g_UsbDownload == 0);
  bool any_usb_checked = false;
  for (int i = 0; i < 3; ++i) any_usb_checked |= UsbItemChecked(form, i);
  for (int i = 0; i < 3; ++i) {
    const bool offered = g_UsbDownload == 0 || !any_usb_checked || UsbItemChecked(form, i);
    (form.*kUsbItems[i])->SetEnabled(offered);
  }
  for (auto field : kLockedMenus) (form.*field)->SetEnabled(true);
  if (form.MultiLoadChecked()) {
    if (g_MultiLoadTreeRoot != nullptr) {
      for (int i = 0; i < g_MultiLoadTreeRoot->Count(); ++i) {
        vcl::TTreeNode* node = g_MultiLoadTreeRoot->Item(i);
        if (node->ImageIndex() == 2 || node->SelectedIndex() == 2) {
          node->SetImageIndex(1);
          node->SetSelectedIndex(1);
        }
      }
    }
    form.AddaLoad1->SetEnabled(true);
    form.DeleteaLoad1->SetEnabled(true);
  }
  ReleaseUsbSwitch(form);
  EndSwitchTool(form);
  form.ListView1->SetEnabled(true);
  form.EnableParameterSettings(true);
  g_UiLocked.store(0);
  g_StopFlag.store(0);
}
