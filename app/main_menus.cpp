// The option menus start-up relies on: the 921600 baud rate with its packet
// length, the packet length itself, the check marks and the status bar.

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

void TMainForm::mi_921600Click(TObject*) {
  g_BaudrateIndex = UART_BAUD_921600;
  for (vcl::TMenuItem* item : mi_BaudItems) item->SetChecked(false);
  mi_921600->SetChecked(true);
  UpdateStatusBar();
  PL_3Click(this);
}

void TMainForm::PL_3Click(TObject*) {
  SetPacketLength(4096);
}

void TMainForm::SetPacketLength(uint16_t length) {
  static const uint16_t kLengths[6] = {256, 1024, 4096, 10240, 20480, 40960};
  int selected = 2;  // any other length: 4 KBytes
  for (int i = 0; i < 6; ++i) {
    if (kLengths[i] == length) selected = i;
  }
  for (vcl::TMenuItem* item : PL_Items) item->SetChecked(false);
  g_PacketLength = kLengths[selected];
  PL_Items[selected]->SetChecked(true);
  if (g_CurrentLoadNode != nullptr && g_CurrentLoadNode->m_DlHandle != nullptr) {
    DL_SetPacketLength(g_CurrentLoadNode->m_DlHandle, g_PacketLength);
  }
  if (g_RbHandle != nullptr) RB_SetPacketLength(g_RbHandle, g_PacketLength);
}

void TMainForm::RefreshMenuItems() {
  for (int i = 0; i < 8; ++i) mi_BaudItems[i]->SetChecked(g_BaudrateIndex == i + 1);
  const char* caption = "Multi-Load (No Action) ...";
  if (g_MultiLoadOption == 1) caption = "Multi-Load (Normal) ...";
  if (g_MultiLoadOption == 2) caption = "Multi-Load (Multi-Memory) ...";
  mi_MultiLoad->SetCaption(caption);
  m_NVRamBackup->SetChecked(g_BackupNvramPartition != 0);
}

void TMainForm::UpdateStatusBar() {
  static const char* const kRates[] = {"921600 bps", "460800 bps", "230400 bps", "115200 bps",
                                       "57600 bps",  "38400 bps",  "19200 bps",  "9600 bps"};
  vcl::TStatusPanels* panels = sb_Main->Panels();
  const char* method = "??";
  if (g_OperationMethod == 0) method = "NOR";
  if (g_OperationMethod == 1) method = "NFB";
  if (g_OperationMethod == 2) method = "eMMC";
  panels->Items(1)->SetText(method);
  panels->Items(2)->SetText(g_UsbDownload ? AnsiString("Searching")
                                          : "COM" + AnsiString(g_ComPort.load()));
  const bool known = g_BaudrateIndex >= 1 && g_BaudrateIndex <= 8;
  panels->Items(3)->SetText(known ? kRates[g_BaudrateIndex - 1] : "");
}
