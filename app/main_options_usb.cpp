// The three USB modes of the Options menu and the image enables that go
// with them: a load without USB support cannot send its boot loaders over
// USB, so they are switched off while a USB mode is on.

#include "app/loads.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

// Boot loaders that the load cannot send over USB.
bool BootLoaderWithoutUsb(uint32_t kind, const SecureInfo& secure) {
  return kind == ROM_KIND_BOOTLOADER ||
         (kind == ROM_KIND_EXT_BOOTLOADER && secure.m_usb_dl_flag2 == 0);
}

// `item` is one of the three USB items; `plain` for "USB Download/Readback",
// which alone offers "USB Download Without Battery".
void SwitchUsbMode(TMainForm& form, vcl::TMenuItem* item, bool plain) {
  vcl::TMenuItem* const usb_items[] = {form.mi_USBDownloadReadback,
                                       form.mi_USBDownloadReadbackDataCard,
                                       form.mi_USBDownloadReadbackTwinlex};
  const bool turning_on = !item->Checked();
  g_UsbDownload = turning_on ? 1 : 0;
  item->SetChecked(turning_on);
  for (vcl::TMenuItem* other : usb_items) {
    if (other != item) other->SetEnabled(!turning_on);
  }
  form.mi_Baudrate->SetEnabled(!turning_on);
  form.mi_COMPort->SetEnabled(!turning_on);
  if (plain) {
    form.mi_DownloadWithoutBattery->SetEnabled(turning_on);
    if (!turning_on) {
      form.mi_DownloadWithoutBattery->SetChecked(false);
      g_DownloadWithoutBattery = 0;
    }
  }
  if (!turning_on) {
    // Back to the checked COM port (the last, should several be checked).
    for (int i = 0; i < form.mi_COMPort->Count() && i < form.m_ComPortCount; ++i) {
      if (form.mi_COMPort->Items(i)->Checked()) g_ComPort.store(form.m_ComPorts[i]);
    }
  }
  form.mi_USBDownloadReadbackClickInternal(turning_on);
  form.UpdateCaption();
  form.UpdateStatusBar();
}

// Multi-Load: every load without USB support; false when a load's image
// count cannot be had (the rest is left alone).
bool SetMultiLoadEnables(bool usb_on) {
  for (MultiLoadNode& node : g_LoadNodes) {
    SecureInfo secure{};
    DL_GetSecureInfo(node.m_DlHandle, &secure);
    if (secure.m_usb_dl_flag1) continue;
    uint16_t count = 0;
    if (DL_GetCount(node.m_DlHandle, &count) != S_DONE || count == 0) {
      vcl::ShowMessage(" DL_GetCount() failed! ");
      return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
      RomInfo info{};
      if (DL_Rom_GetInfo(node.m_DlHandle, i, &info) != S_DONE) continue;
      if (BootLoaderWithoutUsb(info.m_rom_kind, secure)) {
        DL_Rom_SetEnableAttr(node.m_DlHandle, i, usb_on ? 0 : 1);
      }
    }
  }
  return true;
}

// The single load; images in error are switched off as well.
void SetSingleLoadEnables(const MultiLoadNode& node, bool usb_on) {
  SecureInfo secure{};
  DL_GetSecureInfo(node.m_DlHandle, &secure);
  if (secure.m_usb_dl_flag1) return;
  uint16_t count = 0;
  if (DL_GetCount(node.m_DlHandle, &count) != S_DONE || count == 0) {
    vcl::ShowMessage(" DL_GetCount() failed! ");
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    RomInfo info{};
    if (DL_Rom_GetInfo(node.m_DlHandle, i, &info) != S_DONE) {
      vcl::ShowMessage("Can NOT Get ROM Info. ");
      return;
    }
    if (BootLoaderWithoutUsb(info.m_rom_kind, secure)) {
      DL_Rom_SetEnableAttr(node.m_DlHandle, i, usb_on ? 0 : 1);
    } else if (IsRomErrorKind(info.m_rom_kind)) {
      DL_Rom_SetEnableAttr(node.m_DlHandle, i, 0);
    }
  }
}

}  // namespace

void TMainForm::mi_USBDownloadReadbackClick(TObject*) {
  SwitchUsbMode(*this, mi_USBDownloadReadback, true);
}

void TMainForm::mi_USBDownloadReadbackDataCardClick(TObject*) {
  SwitchUsbMode(*this, mi_USBDownloadReadbackDataCard, false);
}

void TMainForm::mi_USBDownloadReadbackTwinlexClick(TObject*) {
  SwitchUsbMode(*this, mi_USBDownloadReadbackTwinlex, false);
}

void TMainForm::mi_USBDownloadReadbackClickInternal(bool usb_on) {
  if (MultiLoadChecked()) {
    if (!SetMultiLoadEnables(usb_on)) return;
    UpdateReadbackList();
    UpdateRomList(g_SelectedLoadNode);
    return;
  }
  if (g_CurrentLoadNode != nullptr && g_CurrentLoadNode->m_ScatterPath != "0") {
    SetSingleLoadEnables(*g_CurrentLoadNode, usb_on);
  }
  SyncRomListChecks();
}
