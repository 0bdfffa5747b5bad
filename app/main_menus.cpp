// The Options menu's refresh from the globals (check marks, group captions,
// the status bar, the window caption), the baud rates and the packet length.

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

// The packet lengths of PL_1 ... PL_6.
const uint16_t kPacketLengths[6] = {256, 1024, 4096, 10240, 20480, 40960};

// Each baud rate's packet length item: 4 KBytes for 921600 and 460800,
// 1 KBytes for 230400 and 115200, 256 Bytes for the slower ones.
const int kPacketItemOfRate[8] = {2, 2, 1, 1, 0, 0, 0, 0};

// g_BaudrateIndex := `index` (1 921600 ... 8 9600), its item alone checked,
// the status bar, then the rate's packet length through that item's handler.
void SelectBaudrate(TMainForm& form, int index) {
  g_BaudrateIndex = index;
  for (vcl::TMenuItem* item : form.mi_BaudItems) item->SetChecked(false);
  form.mi_BaudItems[index - 1]->SetChecked(true);
  form.UpdateStatusBar();
  form.PL_Items[kPacketItemOfRate[index - 1]]->Click();
}

}  // namespace

// -------------------------------------------------------------- baud rates

void TMainForm::mi_921600Click(TObject*) {
  SelectBaudrate(*this, UART_BAUD_921600);
}
void TMainForm::br_460800Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_460800);
}
void TMainForm::br_230400Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_230400);
}
void TMainForm::br_115200Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_115200);
}
void TMainForm::br_57600Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_57600);
}
void TMainForm::br_38400Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_38400);
}
void TMainForm::br_19200Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_19200);
}
void TMainForm::br_9600Execute(TObject*) {
  SelectBaudrate(*this, UART_BAUD_9600);
}

// ----------------------------------------------------------- packet length

void TMainForm::PL_1Click(TObject*) {
  SetPacketLength(kPacketLengths[0]);
}
void TMainForm::PL_2Click(TObject*) {
  SetPacketLength(kPacketLengths[1]);
}
void TMainForm::PL_3Click(TObject*) {
  SetPacketLength(kPacketLengths[2]);
}
void TMainForm::PL_4Click(TObject*) {
  SetPacketLength(kPacketLengths[3]);
}
void TMainForm::PL_5Click(TObject*) {
  SetPacketLength(kPacketLengths[4]);
}
void TMainForm::PL_6Click(TObject*) {
  SetPacketLength(kPacketLengths[5]);
}

void TMainForm::SetPacketLength(uint16_t length) {
  int selected = 2;  // any other length: 4 KBytes
  for (int i = 0; i < 6; ++i) {
    if (kPacketLengths[i] == length) selected = i;
  }
  for (vcl::TMenuItem* item : PL_Items) item->SetChecked(false);
  g_PacketLength = kPacketLengths[selected];
  PL_Items[selected]->SetChecked(true);
  if (g_CurrentLoadNode != nullptr && g_CurrentLoadNode->m_DlHandle != nullptr) {
    DL_SetPacketLength(g_CurrentLoadNode->m_DlHandle, g_PacketLength);
  }
  if (g_RbHandle != nullptr) RB_SetPacketLength(g_RbHandle, g_PacketLength);
}

// ---------------------------------------------------------------- refresh

void TMainForm::RefreshMenuItems() {
  // 1. The chip of g_BBChipType (0 QN410, 2 QN422, ...; others Auto-Detect).
  m_AutoBBCHIP->SetChecked(false);
  bool chip_found = false;
  for (int i = 0; i < kChipItemCount; ++i) {
    const bool mine = m_ChipItemValues[i] == g_BBChipType;
    m_ChipItems[i]->SetChecked(mine);
    chip_found |= mine;
  }
  m_AutoBBCHIP->SetChecked(!chip_found);

  // 2. The clock of g_ExternalClock (others Auto-Detect).
  m_AutoExtClock->SetChecked(false);
  const struct {
    vcl::TMenuItem* item;
    int clock;
  } clocks[] = {{MCU_13MHz, EXT_13M}, {MCU_26MHz, EXT_26M}, {MCU_52MHz, EXT_52M}};
  bool clock_found = false;
  for (const auto& c : clocks) {
    c.item->SetEnabled(true);
    c.item->SetChecked(c.clock == g_ExternalClock);
    clock_found |= c.clock == g_ExternalClock;
  }
  m_AutoExtClock->SetChecked(!clock_found);

  // 3. The baud rate.
  for (int i = 0; i < 8; ++i) mi_BaudItems[i]->SetChecked(g_BaudrateIndex == i + 1);

  // 4. The format after a download.
  switch (g_FormatAfterDownloadOption) {
    case FORMAT_RESET_TO_FACTORY_DEFAULT:
      mi_FormatFDM->SetChecked(true);
      mi_FormatFDM->SetCaption("Format FAT (Reset to Factory Default) ...");
      break;
    case FORMAT_FAT_AUTO:
      mi_FormatFDM->SetChecked(true);
      mi_FormatFDM->SetCaption("Format FAT (Auto) ...");
      break;
    case FORMAT_FAT_MANUAL:
      mi_FormatFDM->SetChecked(true);
      mi_FormatFDM->SetCaption("Format FAT (Manual) ...");
      break;
    default:
      mi_FormatFDM->SetChecked(false);
      mi_FormatFDM->SetCaption("Format FAT (Disabled) ...");
      break;
  }

  // 5 to 7. The group captions.
  const char* backup = "Backup and Restore (No Action) ...";
  if (g_BackupRestoreOption == BACKUP_STEP_RESTORE)
    backup = "Backup and Restore (Backup -> Download/Format ->Restore) ...";
  if (g_BackupRestoreOption == STEP_THEN_RESTORE)
    backup = "Backup and Restore (Download/Format -> Restore) ...";
  if (g_BackupRestoreOption == RESTORE_ONLY) backup = "Backup and Restore (Restore Only) ...";
  mi_BackupRestore->SetCaption(backup);
  const char* upload = "Upload (No Upload) ...";
  if (g_UploadOption == STEP_THEN_UPLOAD) upload = "Upload (Download/Format -> Upload) ...";
  if (g_UploadOption == UPLOAD_ONLY) upload = "Upload (Upload Only) ...";
  mi_Upload->SetCaption(upload);
  const char* multi_load = "Multi-Load (No Action) ...";
  if (g_MultiLoadOption == MULTI_LOAD) multi_load = "Multi-Load (Normal) ...";
  if (g_MultiLoadOption == MULTI_LOAD_MULTI_MEMORY) multi_load = "Multi-Load (Multi-Memory) ...";
  mi_MultiLoad->SetCaption(multi_load);

  // 8. The flags and the operation method.
  m_CheckECOVersion->SetChecked(g_CheckEcoVersion != 0);
  m_CheckTgtResourceLayout->SetChecked(g_CheckTgtResourceLayout != 0);
  m_AutoLoadResByScat->SetChecked(g_AutoLoadResByScat != 0);
  m_PullDownGPIO17->SetChecked(g_PullDownGpio17 != 0);
  m_SpeedUpBootROMBaudrate->SetChecked(g_SpeedUpBootRomBaudrate != 0);
  m_EnableUSB2_0->SetChecked(g_EnableUsb20 != 0);
  m_CompareProjectId->SetChecked(g_CompareProjectId != 0);
  m_EnableNFICS1->SetChecked(g_EnableNfiCs1 != 0);
  DownloadStyle->SetChecked(g_SequentialDownload != 0);
  m_Menu_OPM_NOR->SetChecked(g_OperationMethod == HW_STORAGE_NOR);
  m_Menu_OPM_NFB->SetChecked(g_OperationMethod == HW_STORAGE_NAND);
  m_Menu_OPM_EMMC->SetChecked(g_OperationMethod == HW_STORAGE_EMMC);
  m_Menu_OPM_NAND->SetChecked(false);
  m_FatRangeCheck->SetChecked(g_FatRangeCheck != 0);
  m_NVRamBackup->SetChecked(g_BackupNvramPartition != 0);
}

void TMainForm::UpdateStatusBar() {
  static const char* const kRates[] = {"921600 bps", "460800 bps", "230400 bps", "115200 bps",
                                       "57600 bps",  "38400 bps",  "19200 bps",  "9600 bps"};
  vcl::TStatusPanels* panels = sb_Main->Panels();
  const char* method = "??";
  if (g_OperationMethod == HW_STORAGE_NOR) method = "NOR";
  if (g_OperationMethod == HW_STORAGE_NAND) method = "NFB";
  if (g_OperationMethod == HW_STORAGE_EMMC) method = "eMMC";
  panels->Items(1)->SetText(method);
  panels->Items(2)->SetText(g_UsbDownload ? AnsiString("Searching")
                                          : "COM" + AnsiString(g_ComPort.load()));
  const bool known = g_BaudrateIndex >= 1 && g_BaudrateIndex <= 8;
  panels->Items(3)->SetText(known ? kRates[g_BaudrateIndex - 1] : "");
}

void TMainForm::UpdateCaption() {
  AnsiString caption = "Kestrin";
  if (g_DebugDaMode) caption += " (Test Mode)";
  if (g_RuntimeTrace) caption += " (Runtime Trace)";
  if (g_SkipBootRom) caption += " (Skip BootRom)";
  if (g_AdvancedMode) caption += " (Advanced Mode)";
  if (g_CommandRecordingMode) caption += " (Command-Recording Mode)";
  SetCaption(caption);
}
