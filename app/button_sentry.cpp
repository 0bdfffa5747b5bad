#include "app/button_sentry.h"

#include <string>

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

namespace {

// The controls of the lock that live on pages and menus added by their own
// units: they are found by name among the form's components, so the lock
// covers them as soon as they exist.
const char* const kStartControls[] = {"Download1",          "Download",
                                      "ReadBack1",          "tb_ReadBack2",
                                      "tb_AddReadBackFile", "tb_DeleteReadBackFile",
                                      "btn_BootCertOpen"};
const char* const kStopControls[] = {"RB_StopButton"};
// Start and stop buttons of the tool pages, in pairs.
const char* const kPageButtons[][2] = {
    {"bb_ParameterButton", "bb_StopButton"},         {"m_FS_StartButton", "m_FS_StopButton"},
    {"m_RW_StartButton", "m_RW_StopButton"},         {"m_MT_StartButton", "m_MT_StopButton"},
    {"bt_start_enable_boot", "bt_stop_enable_boot"},
};
// Option menus disabled for the run, by caption (the USB items apart).
const char* const kLockedMenus[] = {
    "COM Port",
    "Baseband Chip Type",
    "External Clock",
    "USB Download Without Battery",
    "Operation Methods",
    "Transmission Options",
    "DA (Download Agent) Options",
    "Baseband Chip Options",
    "Format FAT ...",
    "Backup and Restore",
    "Upload",
    "Multi-Bin Download Options",
    "Disable FlashID Comparison",
    "Send RootCert Forcibly",
    "NOR/SF Flash Safe Mode",
    "FAT Range Check Before Download",
};
const char* const kUsbItems[] = {"USB Download/Readback", "USB Download/ReadBack (Data Card)",
                                 "USB Download/ReadBack (External Modem)"};

vcl::TComponent* FindByName(vcl::TComponent& owner, const char* name) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* c = owner.Components(i);
    if (c->Name() == name) return c;
    if (vcl::TComponent* inner = FindByName(*c, name)) return inner;
  }
  return nullptr;
}

void Enable(vcl::TComponent* c, bool on) {
  if (auto* control = dynamic_cast<vcl::TControl*>(c)) {
    control->SetEnabled(on);
  } else if (auto* item = dynamic_cast<vcl::TMenuItem*>(c)) {
    item->SetEnabled(on);
  } else if (auto* action = dynamic_cast<vcl::TAction*>(c)) {
    action->SetEnabled(on);
  } else if (auto* button = dynamic_cast<vcl::TToolButton*>(c)) {
    button->SetEnabled(on);
  }
}

void EnableNamed(TMainForm& form, const char* name, bool on) {
  Enable(FindByName(form, name), on);
}

std::string PlainCaption(const AnsiString& caption) {
  std::string text;
  for (char ch : caption.str()) {
    if (ch != '&') text += ch;
  }
  return text;
}

vcl::TMenuItem* FindMenu(vcl::TMenuItem* parent, const char* caption) {
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->Count(); ++i) {
    vcl::TMenuItem* item = parent->Items(i);
    if (PlainCaption(item->Caption()) == caption) return item;
    if (vcl::TMenuItem* inner = FindMenu(item, caption)) return inner;
  }
  return nullptr;
}

vcl::TMenuItem* Menu(TMainForm& form, const char* caption) {
  return form.MainMenu1 != nullptr ? FindMenu(form.MainMenu1->Items(), caption) : nullptr;
}

void EnableMenu(TMainForm& form, const char* caption, bool on) {
  if (vcl::TMenuItem* item = Menu(form, caption)) item->SetEnabled(on);
}

bool MenuChecked(TMainForm& form, const char* caption) {
  vcl::TMenuItem* item = Menu(form, caption);
  return item != nullptr && item->Checked();
}

template <typename T>
void EnableField(T* field, bool on) {
  if (field != nullptr) field->SetEnabled(on);
}

// The start and file controls, and the two toolbar stop buttons.
void EnableStartControls(TMainForm& form, bool on) {
  EnableField(form.tb_DL_StartButton, on);
  for (const char* name : kStartControls) EnableNamed(form, name, on);
  EnableField(form.tb_FormatButton, on);
  for (vcl::TToolButton* button :
       {form.tb_OpenDownloadAgent, form.tb_OpenLinkMap, form.tb_OpenAuthFile, form.tb_OpenSCertFile,
        form.tb_OpenRootCertFile}) {
    EnableField(button, on);
  }
  EnableField(form.tb_DL_StopButton, !on);
  // The Download page's Stop shows only while a run goes on.
  if (form.tb_DL_StopButton != nullptr) form.tb_DL_StopButton->SetVisible(!on);
  for (const char* name : kStopControls) EnableNamed(form, name, !on);
}

void EnablePageButtons(TMainForm& form, bool on) {
  for (const auto& pair : kPageButtons) {
    EnableNamed(form, pair[0], on);
    EnableNamed(form, pair[1], !on);
  }
  EnableField(form.m_ParamListView, on);
}

void EnableOptionMenus(TMainForm& form, bool on) {
  for (const char* caption : kLockedMenus) EnableMenu(form, caption, on);
  EnableField(form.mi_MultiLoad, on);
  EnableField(form.m_NVRamBackup, on);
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

void SwitchUsbForTheRun(TMainForm& form) {
  if (MenuChecked(form, kUsbItems[1])) {
    ReleaseUsbSwitch(form);
    form.m_UsbSwitchHandle = SwitchUsbDataCard();
  } else if (MenuChecked(form, kUsbItems[2])) {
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
  if (form.File1 != nullptr) {
    for (int i = 0; i < form.File1->Count(); ++i) form.File1->Items(i)->SetEnabled(false);
  }
  EnableField(form.Exit1, true);
  EnableStartControls(form, false);
  EnablePageButtons(form, false);
  EnableField(form.mi_Baudrate, false);
  for (const char* caption : kUsbItems) EnableMenu(form, caption, false);
  EnableOptionMenus(form, false);
  if (form.MultiLoadChecked()) {
    EnableField(form.AddaLoad1, false);
    EnableField(form.DeleteaLoad1, false);
  }
  SwitchUsbForTheRun(form);
  EnableField(form.ListView1, false);
  g_UiLocked.store(1);
}

void button_sentry::Unlock(TMainForm& form) {
  if (form.File1 != nullptr) {
    for (int i = 0; i < form.File1->Count(); ++i) form.File1->Items(i)->SetEnabled(true);
  }
  EnableStartControls(form, true);
  EnablePageButtons(form, true);
  EnableField(form.mi_Baudrate, g_UsbDownload == 0);
  EnableMenu(form, "COM Port", g_UsbDownload == 0);
  bool any_usb_checked = false;
  for (const char* caption : kUsbItems) any_usb_checked |= MenuChecked(form, caption);
  for (const char* caption : kUsbItems) {
    EnableMenu(form, caption, g_UsbDownload == 0 || !any_usb_checked || MenuChecked(form, caption));
  }
  for (const char* caption : kLockedMenus) {
    if (std::string(caption) != "COM Port") EnableMenu(form, caption, true);
  }
  EnableField(form.mi_MultiLoad, true);
  EnableField(form.m_NVRamBackup, true);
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
    EnableField(form.AddaLoad1, true);
    EnableField(form.DeleteaLoad1, true);
  }
  ReleaseUsbSwitch(form);
  EndSwitchTool(form);
  EnableField(form.ListView1, true);
  g_UiLocked.store(0);
  g_StopFlag.store(0);
}
