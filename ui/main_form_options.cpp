// The main window's "Options" menu, its action list with the shortcuts, and
// the Test Mode debug console. Every item and action is bound to its
// handler here; the handlers live in app/.

#include <string>
#include <vector>

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"
#include "ui/menu_items.h"

namespace {

using Handler = void (TMainForm::*)(TObject*);

struct ChipItem {
  const char* caption;  // the item name without "BBCHIP_"
  int value;            // the BBCHIP_TYPE it stores
  Handler handler;      // null: hidden and disabled, marked by the menu sync only
};

// The chip items in menu order.
const ChipItem kChipItems[TMainForm::kChipItemCount] = {
    {"QN410", QN410, nullptr},
    {"QN410B", QN410B, &TMainForm::BBCHIP_QN410BClick},
    {"QN422", QN422, nullptr},
    {"QN422B", QN422B, &TMainForm::BBCHIP_QN422BClick},
    {"QN457", QN457, &TMainForm::BBCHIP_QN457Click},
    {"QN436", QN436, &TMainForm::BBCHIP_QN436Click},
    {"QN462", QN462, &TMainForm::BBCHIP_QN462Click},
    {"QN445", QN445, &TMainForm::BBCHIP_QN445Click},
    {"QN427", QN427, &TMainForm::BBCHIP_QN427Click},
    {"QN418", QN418, &TMainForm::BBCHIP_QN418Click},
    {"QN418M", QN418M, &TMainForm::BBCHIP_QN418MClick},
    {"QN439", QN439, &TMainForm::BBCHIP_QN439Click},
    {"QN471", QN471, &TMainForm::BBCHIP_QN471Click},
    {"QN403", QN403, &TMainForm::BBCHIP_QN403Click},
    {"QN445D", QN445D, &TMainForm::BBCHIP_QN445DClick},
    {"QN418D", QN418D, &TMainForm::BBCHIP_QN418DClick},
    {"QN403P", QN403P, &TMainForm::BBCHIP_QN403PClick},
    {"QN451", QN451, &TMainForm::BBCHIP_QN451Click},
    {"QN483", QN483, &TMainForm::BBCHIP_QN483Click},
    {"QN414", QN414, &TMainForm::BBCHIP_QN414Click},
    {"QN468T", QN468T, &TMainForm::BBCHIP_QN468TClick},
    {"QN475T", QN475T, &TMainForm::BBCHIP_QN475TClick},
    {"QN491A", QN491A, &TMainForm::BBCHIP_QN491AClick},
    {"QN491B", QN491B, &TMainForm::BBCHIP_QN491BClick},
};

struct ActionSpec {
  vcl::TAction* TMainForm::*field;
  const char* name;
  const char* caption;
  const char* keys;  // empty: no shortcut
  Handler handler;
};

}  // namespace

void TMainForm::CreateOptionsMenu() {
  Options1 =
      menus::AddItem(this, MainMenu1->Items(), "&Options", "Options1", &TMainForm::Options1Click);

  mi_ExternalClock = menus::AddItem(this, Options1, "External Clock", "mi_ExternalClock");
  m_AutoExtClock = menus::AddItem(this, mi_ExternalClock, "Auto-Detect", "m_AutoExtClock",
                                  &TMainForm::m_AutoExtClockClick);
  MCU_13MHz =
      menus::AddItem(this, mi_ExternalClock, "13MHz", "MCU_13MHz", &TMainForm::MCU_13MHzClick);
  MCU_26MHz =
      menus::AddItem(this, mi_ExternalClock, "26MHz", "MCU_26MHz", &TMainForm::MCU_26MHzClick);
  MCU_52MHz =
      menus::AddItem(this, mi_ExternalClock, "52MHz", "MCU_52MHz", &TMainForm::MCU_52MHzClick);

  mi_BBChipType = menus::AddItem(this, Options1, "Baseband Chip Type", "mi_BBChipType");
  m_AutoBBCHIP = menus::AddItem(this, mi_BBChipType, "Auto-Detect", "m_AutoBBCHIP",
                                &TMainForm::m_AutoBBCHIPClick);
  for (int i = 0; i < kChipItemCount; ++i) {
    const ChipItem& chip = kChipItems[i];
    const std::string name = std::string("BBCHIP_") + chip.caption;
    vcl::TMenuItem* item =
        menus::AddItem(this, mi_BBChipType, chip.caption, name.c_str(), chip.handler);
    // QN436 has a handler but is offered no more, like the two without one.
    const bool offered = chip.handler != nullptr && chip.value != QN436;
    item->SetVisible(offered);
    item->SetEnabled(offered);
    m_ChipItems[i] = item;
    m_ChipItemValues[i] = chip.value;
  }

  mi_Baudrate = menus::AddItem(this, Options1, "Baudrate", "mi_Baudrate");
  mi_921600 = menus::AddItem(this, mi_Baudrate, "921600", "mi_921600", &TMainForm::mi_921600Click);
  mi_BaudItems[0] = mi_921600;
  // The other rates run their actions (CreateActions makes them).
  const char* const rates[] = {"460800", "230400", "115200", "57600", "38400", "19200", "9600"};
  for (int i = 0; i < 7; ++i) {
    mi_BaudItems[i + 1] =
        menus::AddItem(this, mi_Baudrate, rates[i], (std::string("mi_") + rates[i]).c_str());
  }

  mi_COMPort = menus::AddItem(this, Options1, "COM Port", "mi_COMPort");
  mi_USBDownloadReadback =
      menus::AddItem(this, Options1, "USB Download/Readback", "mi_USBDownloadReadback",
                     &TMainForm::mi_USBDownloadReadbackClick);
  mi_USBDownloadReadbackDataCard = menus::AddItem(
      this, Options1, "USB Download/ReadBack (Data Card)", "mi_USBDownloadReadbackDataCard",
      &TMainForm::mi_USBDownloadReadbackDataCardClick);
  mi_USBDownloadReadbackTwinlex = menus::AddItem(
      this, Options1, "USB Download/ReadBack (External Modem)", "mi_USBDownloadReadbackTwinlex",
      &TMainForm::mi_USBDownloadReadbackTwinlexClick);
  mi_DownloadWithoutBattery =
      menus::AddItem(this, Options1, "USB Download Without Battery", "mi_DownloadWithoutBattery",
                     &TMainForm::mi_DownloadWithoutBatteryClick);
  // Offered in plain USB mode only.
  mi_DownloadWithoutBattery->SetEnabled(false);
  menus::AddItem(this, Options1, "-", "N_Options1");

  m_SendRootCertificate =
      menus::AddItem(this, Options1, "Send RootCert Forcibly", "m_SendRootCertificate",
                     &TMainForm::m_SendRootCertificateClick);
  m_disableFlashIDComparison =
      menus::AddItem(this, Options1, "Disable FlashID Comparison", "m_disableFlashIDComparison",
                     &TMainForm::m_disableFlashIDComparisonClick);
  m_NORSFFlashSafeMode1 =
      menus::AddItem(this, Options1, "NOR/SF Flash Safe Mode", "m_NORSFFlashSafeMode1",
                     &TMainForm::m_NORSFFlashSafeMode1Click);
  m_FatRangeCheck = menus::AddItem(this, Options1, "FAT Range Check Before Download",
                                   "m_FatRangeCheck", &TMainForm::m_FatRangeCheckClick);
  m_NVRamBackup = menus::AddItem(this, Options1, "Backup Linux NVRAM Partition", "m_NVRamBackup",
                                 &TMainForm::m_NVRamBackupClick);
  menus::AddItem(this, Options1, "-", "N_Options2");

  mi_OperationMethods = menus::AddItem(this, Options1, "Operation Methods", "mi_OperationMethods");
  m_Menu_OPM_NOR = menus::AddItem(this, mi_OperationMethods, "NOR", "m_Menu_OPM_NOR",
                                  &TMainForm::m_Menu_OPM_NORClick);
  m_Menu_OPM_NFB = menus::AddItem(this, mi_OperationMethods, "NFB", "m_Menu_OPM_NFB",
                                  &TMainForm::m_Menu_OPM_NFBClick);
  m_Menu_OPM_NAND = menus::AddItem(this, mi_OperationMethods, "NAND", "m_Menu_OPM_NAND",
                                   &TMainForm::m_Menu_OPM_NANDClick);
  m_Menu_OPM_NAND->SetVisible(false);
  m_Menu_OPM_EMMC = menus::AddItem(this, mi_OperationMethods, "eMMC", "m_Menu_OPM_EMMC",
                                   &TMainForm::m_Menu_OPM_EMMCClick);

  mi_FormatFDM = menus::AddItem(this, Options1, "Format FAT (Disabled) ...", "mi_FormatFDM",
                                &TMainForm::mi_FormatFDMClick);

  mi_BackupRestore =
      menus::AddItem(this, Options1, "Backup and Restore (No Action) ...", "mi_BackupRestore");
  NoAction =
      menus::AddItem(this, mi_BackupRestore, "No Action", "NoAction", &TMainForm::NoActionClick);
  NoAction->SetChecked(true);
  BackupRestore = menus::AddItem(this, mi_BackupRestore, "Backup -> Download/Format -> Restore",
                                 "BackupRestore", &TMainForm::BackupRestoreClick);
  Restore = menus::AddItem(this, mi_BackupRestore, "Download/Format -> Restore", "Restore",
                           &TMainForm::RestoreClick);
  RestoreOnly = menus::AddItem(this, mi_BackupRestore, "Restore Only", "RestoreOnly",
                               &TMainForm::RestoreOnlyClick);
  menus::AddItem(this, mi_BackupRestore, "-", "N_BackupRestore");
  Preservebackupdata = menus::AddItem(this, mi_BackupRestore, "Preserve Backup Data",
                                      "Preservebackupdata", &TMainForm::PreservebackupdataClick);
  UseCOMPortNumberToStoreBackupData = menus::AddItem(
      this, mi_BackupRestore, "Use COM Port Number as Backup Folder Name",
      "UseCOMPortNumberToStoreBackupData", &TMainForm::UseCOMPortNumberToStoreBackupDataClick);

  mi_Upload = menus::AddItem(this, Options1, "Upload (No Upload) ...", "mi_Upload");
  NoUpload = menus::AddItem(this, mi_Upload, "No Upload", "NoUpload", &TMainForm::NoUploadClick);
  NoUpload->SetChecked(true);
  Upload = menus::AddItem(this, mi_Upload, "Download/Format -> Upload", "Upload",
                          &TMainForm::UploadClick);
  UploadOnly =
      menus::AddItem(this, mi_Upload, "Upload Only", "UploadOnly", &TMainForm::UploadOnlyClick);

  mi_MultiLoad = menus::AddItem(this, Options1, "Multi-Load (No Action) ...", "mi_MultiLoad");
  NoMultiLoad =
      menus::AddItem(this, mi_MultiLoad, "No Action", "NoMultiLoad", &TMainForm::NoMultiLoadClick);
  MultiLoad =
      menus::AddItem(this, mi_MultiLoad, "Multi Load", "MultiLoad", &TMainForm::MultiLoadClick);
  MultiLoadWithMMAA = menus::AddItem(this, mi_MultiLoad, "Multi Load with Multi Memory",
                                     "MultiLoadWithMMAA", &TMainForm::MultiLoadWithMMAAClick);
  menus::AddItem(this, Options1, "-", "N_Options3");

  mi_TransmissionOptions =
      menus::AddItem(this, Options1, "Transmission Options", "mi_TransmissionOptions");
  mi_PacketLength =
      menus::AddItem(this, mi_TransmissionOptions, "Packet Length", "mi_PacketLength");
  const char* const lengths[] = {"256 Bytes", "1 KBytes",  "4 KBytes",
                                 "10 KBytes", "20 KBytes", "40 KBytes"};
  const Handler length_handlers[] = {&TMainForm::PL_1Click, &TMainForm::PL_2Click,
                                     &TMainForm::PL_3Click, &TMainForm::PL_4Click,
                                     &TMainForm::PL_5Click, &TMainForm::PL_6Click};
  for (int i = 0; i < 6; ++i) {
    PL_Items[i] = menus::AddItem(this, mi_PacketLength, lengths[i],
                                 ("PL_" + std::to_string(i + 1)).c_str(), length_handlers[i]);
  }
  m_SpeedUpBootROMBaudrate =
      menus::AddItem(this, mi_TransmissionOptions, "Speed-Up BootROM Baudrate",
                     "m_SpeedUpBootROMBaudrate", &TMainForm::m_SpeedUpBootROMBaudrateClick);
  m_EnableUSB2_0 = menus::AddItem(this, mi_TransmissionOptions, "Enable USB2.0 Download",
                                  "m_EnableUSB2_0", &TMainForm::m_EnableUSB2_0Click);
  m_COM_Port_Timeout = menus::AddItem(this, mi_TransmissionOptions, "COM Port Option ...",
                                      "m_COM_Port_Timeout", &TMainForm::m_COM_Port_TimeoutClick);
  m_KolmStartCmdRetryCount =
      menus::AddItem(this, mi_TransmissionOptions, "BootROM Start Command Retry Count (0) ...",
                     "m_KolmStartCmdRetryCount", &TMainForm::m_KolmStartCmdRetryCountClick);

  mi_BBChipOptions = menus::AddItem(this, Options1, "Baseband Chip Options", "mi_BBChipOptions");
  m_CheckECOVersion = menus::AddItem(this, mi_BBChipOptions, "Check Baseband Chip HW Version",
                                     "m_CheckECOVersion", &TMainForm::m_CheckECOVersionClick);
  m_PullDownGPIO17 = menus::AddItem(this, mi_BBChipOptions, "Pull Down GPIO17", "m_PullDownGPIO17",
                                    &TMainForm::m_PullDownGPIO17Click);
  m_EnableNFICS1 = menus::AddItem(this, mi_BBChipOptions, "Enable NFI CS1", "m_EnableNFICS1",
                                  &TMainForm::m_EnableNFICS1Click);

  mi_DAOptions = menus::AddItem(this, Options1, "DA (Download Agent) Options", "mi_DAOptions");
  DAStartAddress = menus::AddItem(this, mi_DAOptions, "Setup Non-standard DA Start Address ",
                                  "DAStartAddress", &TMainForm::DAStartAddressClick);
  mi_EMI_Config = menus::AddItem(this, mi_DAOptions, "EMI and NFI Config ...", "mi_EMI_Config",
                                 &TMainForm::mi_EMI_ConfigClick);

  mi_MultiBinOptions =
      menus::AddItem(this, Options1, "Multi-Bin Download Options", "mi_MultiBinOptions");
  m_CheckTgtResourceLayout =
      menus::AddItem(this, mi_MultiBinOptions, "Check Target Resource Layout",
                     "m_CheckTgtResourceLayout", &TMainForm::m_CheckTgtResourceLayoutClick);
  m_AutoLoadResByScat =
      menus::AddItem(this, mi_MultiBinOptions, "Auto Load Resource Files by Scatter",
                     "m_AutoLoadResByScat", &TMainForm::m_AutoLoadResByScatClick);
  m_CompareProjectId = menus::AddItem(this, mi_MultiBinOptions, "Compare Resource Project ID",
                                      "m_CompareProjectId", &TMainForm::m_CompareProjectIdClick);
  DownloadStyle = menus::AddItem(this, mi_MultiBinOptions, "Download Style - Sequential",
                                 "DownloadStyle", &TMainForm::DownloadStyleClick);
  menus::AddItem(this, Options1, "-", "N_Options4");

  About1 = menus::AddItem(this, Options1, "About...", "About1", &TMainForm::About1Click);

  // The items of Advanced Mode stay hidden until it is on.
  for (vcl::TMenuItem* item : AdvancedModeItems()) item->SetVisible(false);
}

std::vector<vcl::TMenuItem*> TMainForm::AdvancedModeItems() const {
  return {mi_BBChipType,
          mi_ExternalClock,
          m_SpeedUpBootROMBaudrate,
          m_COM_Port_Timeout,
          mi_EMI_Config,
          mi_PacketLength,
          m_CheckTgtResourceLayout,
          m_AutoLoadResByScat,
          mi_DAOptions,
          mi_MultiBinOptions,
          m_KolmStartCmdRetryCount,
          m_PullDownGPIO17,
          m_disableFlashIDComparison,
          m_CheckECOVersion};
}

void TMainForm::CreateActions() {
  ActionList1 = new vcl::TActionList(this);
  ActionList1->SetName("ActionList1");
  const ActionSpec specs[] = {
      {&TMainForm::FileSave_TestModeLog, "FileSave_TestModeLog", "Save TestMode Log To File...",
       "Ctrl+S", &TMainForm::FileSave_TestModeLogExecute},
      {&TMainForm::action_ToggleDebugDA, "action_ToggleDebugDA", "Test Mode", "Ctrl+Alt+A",
       &TMainForm::action_ToggleDebugDAExecute},
      {&TMainForm::action_ToggleTrace, "action_ToggleTrace", "Runtime Trace", "Ctrl+Alt+T",
       &TMainForm::action_ToggleTraceExecute},
      {&TMainForm::action_RecordCommand, "action_RecordCommand", "Command-Recording Mode",
       "Ctrl+Alt+P", &TMainForm::action_RecordCommandExecute},
      {&TMainForm::action_ForceStop, "action_ForceStop", "Force Stop", "Ctrl+Z",
       &TMainForm::action_ForceStopExecute},
      {&TMainForm::action_ToggleSkipBootRom, "action_ToggleSkipBootRom", "Skip BootRom",
       "Ctrl+Alt+B", &TMainForm::action_ToggleSkipBootRomExecute},
      {&TMainForm::action_PurgeDebugLog, "action_PurgeDebugLog", "Purge Debug Log", "Ctrl+X",
       &TMainForm::action_PurgeDebugLogExecute},
      {&TMainForm::action_AdvanceOption, "action_AdvanceOption", "Advanced Mode", "Ctrl+Alt+V",
       &TMainForm::action_AdvanceOptionExecute},
      {&TMainForm::Download, "Download", "Download", "F9", &TMainForm::Download1Click},
      {&TMainForm::Readback, "Readback", "Readback", "F10", &TMainForm::ReadbackExecute},
      {&TMainForm::View_toolbar, "View_toolbar", "Toolbar", "", &TMainForm::View_toolbarExecute},
      {&TMainForm::View_StatusBar, "View_StatusBar", "Status Bar", "",
       &TMainForm::View_StatusBarExecute},
      {&TMainForm::Exit, "Exit", "Exit", "", &TMainForm::ExitExecute},
  };
  for (const ActionSpec& spec : specs) {
    auto* action = new vcl::TAction(ActionList1);
    action->SetName(spec.name);
    action->SetCaption(spec.caption);
    if (spec.keys[0] != '\0') action->SetShortCut(vcl::TextToShortCut(spec.keys));
    action->OnExecute = vcl::Bind(this, spec.handler);
    this->*spec.field = action;
  }
  // Saving the log waits for Test Mode.
  FileSave_TestModeLog->SetEnabled(false);

  const char* const rates[] = {"460800", "230400", "115200", "57600", "38400", "19200", "9600"};
  const Handler rate_handlers[] = {&TMainForm::br_460800Execute, &TMainForm::br_230400Execute,
                                   &TMainForm::br_115200Execute, &TMainForm::br_57600Execute,
                                   &TMainForm::br_38400Execute,  &TMainForm::br_19200Execute,
                                   &TMainForm::br_9600Execute};
  for (int i = 0; i < 7; ++i) {
    auto* action = new vcl::TAction(ActionList1);
    action->SetName((std::string("br_") + rates[i]).c_str());
    action->SetCaption(rates[i]);
    action->OnExecute = vcl::Bind(this, rate_handlers[i]);
    br_Actions[i] = action;
    mi_BaudItems[i + 1]->SetAction(action);
  }

  Exit1->SetAction(Exit);
  // The item follows its action: shown and enabled in Test Mode only.
  FileSave_TestModeLog->SetVisible(false);
  FileSave_TestModeLog1 = vcl::NewItem(this, "");
  FileSave_TestModeLog1->SetName("FileSave_TestModeLog1");
  FileSave_TestModeLog1->SetAction(FileSave_TestModeLog);
  File1->Insert(File1->IndexOf(FileOpenLinkMap1) + 1, FileSave_TestModeLog1);
}

void TMainForm::CreateTestModeControls() {
  DebugDAWindow = new vcl::TMemo(ts_Download);
  DebugDAWindow->SetName("DebugDAWindow");
  DebugDAWindow->SetAlign(vcl::alClient);
  DebugDAWindow->SetReadOnly(true);
  DebugDAWindow->SetVisible(false);
}
