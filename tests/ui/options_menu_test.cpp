// The Options menu through the menu bar, as a user chooses its items: every
// item reaches its handler, and the check marks and captions follow the
// options after each kind of change.

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <memory>

#include "menu_driver.h"
#include "options_fixture.h"
#include "platform/vcl/artifact.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/temp_folder.h"
#include "ui/about.h"
#include "ui/da_option.h"
#include "ui/ext_mem1.h"
#include "ui/frm_bootromstartcmdretry.h"
#include "ui/frm_com_option.h"
#include "ui/frm_formatoption.h"
#include "window_fixture.h"

namespace {

using Path = std::vector<std::string>;

class OptionsMenu : public OptionsFixture {
 protected:
  static void AdvancedModeOn() {
    if (g_AdvancedMode == 0) Press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(g_AdvancedMode, 1);
  }
  // Each choice's item alone checked among `items`.
  static void ExpectOnlyChecked(std::initializer_list<vcl::TMenuItem*> items,
                                const vcl::TMenuItem* checked) {
    for (const vcl::TMenuItem* item : items) {
      EXPECT_EQ(item->Checked(), item == checked) << item->Caption().str();
    }
  }
};

struct Binding {
  Path path;
  std::function<void()> before;  // the state the choice changes (may be empty)
  std::function<bool()> done;    // what its handler did
};

bool Shown(vcl::TForm* form) {
  return form != nullptr && form->Visible();
}

// Every item of the Options menu with a handler, chosen through the menu.
TEST_F(OptionsMenu, EveryItemReachesItsHandler) {
  AdvancedModeOn();
  AddPort(3);
  AddPort(5);
  const std::string folder = work_ + "/restore-from";
  const Binding bindings[] = {
      {{"Options", "External Clock", "13MHz"}, nullptr, [] { return g_ExternalClock == 1; }},
      {{"Options", "External Clock", "26MHz"}, nullptr, [] { return g_ExternalClock == 2; }},
      {{"Options", "External Clock", "52MHz"}, nullptr, [] { return g_ExternalClock == 4; }},
      {{"Options", "External Clock", "Auto-Detect"},
       nullptr,
       [] { return g_ExternalClock == 254; }},
      {{"Options", "Baseband Chip Type", "QN418"}, nullptr, [] { return g_BBChipType == 10; }},
      {{"Options", "Baseband Chip Type", "Auto-Detect"},
       nullptr,
       [] { return g_BBChipType == 254; }},
      {{"Options", "Baudrate", "460800"}, nullptr, [] { return g_BaudrateIndex == 2; }},
      {{"Options", "Baudrate", "230400"}, nullptr, [] { return g_BaudrateIndex == 3; }},
      {{"Options", "Baudrate", "115200"}, nullptr, [] { return g_BaudrateIndex == 4; }},
      {{"Options", "Baudrate", "57600"}, nullptr, [] { return g_BaudrateIndex == 5; }},
      {{"Options", "Baudrate", "38400"}, nullptr, [] { return g_BaudrateIndex == 6; }},
      {{"Options", "Baudrate", "19200"}, nullptr, [] { return g_BaudrateIndex == 7; }},
      {{"Options", "Baudrate", "9600"}, nullptr, [] { return g_BaudrateIndex == 8; }},
      {{"Options", "Baudrate", "921600"}, nullptr, [] { return g_BaudrateIndex == 1; }},
      {{"Options", "Transmission Options", "Packet Length", "256 Bytes"},
       nullptr,
       [] { return g_PacketLength == 256; }},
      {{"Options", "Transmission Options", "Packet Length", "1 KBytes"},
       nullptr,
       [] { return g_PacketLength == 1024; }},
      {{"Options", "Transmission Options", "Packet Length", "10 KBytes"},
       nullptr,
       [] { return g_PacketLength == 10240; }},
      {{"Options", "Transmission Options", "Packet Length", "20 KBytes"},
       nullptr,
       [] { return g_PacketLength == 20480; }},
      {{"Options", "Transmission Options", "Packet Length", "40 KBytes"},
       nullptr,
       [] { return g_PacketLength == 40960; }},
      {{"Options", "Transmission Options", "Packet Length", "4 KBytes"},
       nullptr,
       [] { return g_PacketLength == 4096; }},
      {{"Options", "COM Port", "COM5"}, nullptr, [] { return g_ComPort == 5; }},
      {{"Options", "USB Download/Readback"}, nullptr, [] { return g_UsbDownload == 1; }},
      {{"Options", "USB Download Without Battery"},
       nullptr,
       [] { return g_DownloadWithoutBattery == 1; }},
      {{"Options", "USB Download/Readback"},
       nullptr,
       [] { return g_UsbDownload == 0 && g_DownloadWithoutBattery == 0; }},
      {{"Options", "USB Download/ReadBack (Data Card)"},
       nullptr,
       [] { return g_UsbDownload == 1; }},
      {{"Options", "USB Download/ReadBack (Data Card)"},
       nullptr,
       [] { return g_UsbDownload == 0; }},
      {{"Options", "USB Download/ReadBack (External Modem)"},
       nullptr,
       [] { return g_UsbDownload == 1; }},
      {{"Options", "USB Download/ReadBack (External Modem)"},
       nullptr,
       [] { return g_UsbDownload == 0; }},
      {{"Options", "Send RootCert Forcibly"}, nullptr, [] { return g_SendRootCertForcibly == 1; }},
      {{"Options", "Disable FlashID Comparison"},
       nullptr,
       [] { return g_DisableFlashIdComparison == 1; }},
      {{"Options", "NOR/SF Flash Safe Mode"}, nullptr, [] { return g_NorSfSafeMode == 1; }},
      {{"Options", "FAT Range Check Before Download"},
       nullptr,
       [] { return g_FatRangeCheck == 1; }},
      {{"Options", "Operation Methods", "NFB"}, nullptr, [] { return g_OperationMethod == 1; }},
      {{"Options", "Operation Methods", "eMMC"}, nullptr, [] { return g_OperationMethod == 2; }},
      {{"Options", "Operation Methods", "NOR"}, nullptr, [] { return g_OperationMethod == 0; }},
      {{"Options", "Format FAT (Disabled) ..."}, nullptr, [] { return Shown(FormatOption); }},
      {{"Options", "Backup and Restore (No Action) ...", "Backup -> Download/Format -> Restore"},
       nullptr,
       [] { return g_BackupRestoreOption == 1; }},
      {{"Options", "Backup and Restore (Backup -> Download/Format ->Restore) ...",
        "Download/Format -> Restore"},
       [&] { script_.Expect(vcl::ScriptedAnswer::Folder(folder.c_str())); },
       [] { return g_BackupRestoreOption == 2; }},
      {{"Options", "Backup and Restore (Download/Format -> Restore) ...", "Restore Only"},
       [&] { script_.Expect(vcl::ScriptedAnswer::Folder(folder.c_str())); },
       [] { return g_BackupRestoreOption == 3; }},
      {{"Options", "Backup and Restore (Restore Only) ...", "No Action"},
       nullptr,
       [] { return g_BackupRestoreOption == 0; }},
      {{"Options", "Backup and Restore (No Action) ...", "Preserve Backup Data"},
       nullptr,
       [] { return MainForm->Preservebackupdata->Checked(); }},
      {{"Options", "Backup and Restore (No Action) ...",
        "Use COM Port Number as Backup Folder Name"},
       nullptr,
       [] { return MainForm->UseCOMPortNumberToStoreBackupData->Checked(); }},
      {{"Options", "Upload (No Upload) ...", "Download/Format -> Upload"},
       nullptr,
       [] { return g_UploadOption == 1; }},
      {{"Options", "Upload (Download/Format -> Upload) ...", "Upload Only"},
       nullptr,
       [] { return g_UploadOption == 2; }},
      {{"Options", "Upload (Upload Only) ...", "No Upload"},
       nullptr,
       [] { return g_UploadOption == 0; }},
      {{"Options", "Multi-Load (No Action) ...", "Multi Load"},
       nullptr,
       [] { return g_MultiLoadOption == 1; }},
      {{"Options", "Multi-Load (Normal) ...", "Multi Load with Multi Memory"},
       nullptr,
       [] { return g_MultiLoadOption == 2; }},
      {{"Options", "Multi-Load (Multi-Memory) ...", "No Action"},
       nullptr,
       [] { return g_MultiLoadOption == 0; }},
      {{"Options", "Transmission Options", "Speed-Up BootROM Baudrate"},
       nullptr,
       [] { return g_SpeedUpBootRomBaudrate == 0; }},
      {{"Options", "Transmission Options", "Enable USB2.0 Download"},
       nullptr,
       [] { return g_EnableUsb20 == 0; }},
      {{"Options", "Transmission Options", "COM Port Option ..."},
       nullptr,
       [] { return Shown(COM_Option); }},
      {{"Options", "Transmission Options", "BootROM Start Command Retry Count (1) ..."},
       nullptr,
       [] { return Shown(frm_KolmStartCmdRetry); }},
      {{"Options", "Baseband Chip Options", "Check Baseband Chip HW Version"},
       nullptr,
       [] { return g_CheckEcoVersion == 0; }},
      {{"Options", "Baseband Chip Options", "Pull Down GPIO17"},
       nullptr,
       [] { return g_PullDownGpio17 == 0; }},
      {{"Options", "Baseband Chip Options", "Enable NFI CS1"},
       nullptr,
       [] { return g_EnableNfiCs1 == 1; }},
      {{"Options", "DA (Download Agent) Options", "Setup Non-standard DA Start Address "},
       nullptr,
       [] { return Shown(Form_DA_Option); }},
      {{"Options", "DA (Download Agent) Options", "EMI and NFI Config ..."},
       nullptr,
       [] { return Shown(ext_mem1Form); }},
      {{"Options", "Multi-Bin Download Options", "Check Target Resource Layout"},
       nullptr,
       [] { return g_CheckTgtResourceLayout == 0; }},
      {{"Options", "Multi-Bin Download Options", "Auto Load Resource Files by Scatter"},
       nullptr,
       [] { return g_AutoLoadResByScat == 0; }},
      {{"Options", "Multi-Bin Download Options", "Compare Resource Project ID"},
       nullptr,
       [] { return g_CompareProjectId == 0; }},
      {{"Options", "Multi-Bin Download Options", "Download Style - Sequential"},
       nullptr,
       [] { return g_SequentialDownload == 1; }},
      {{"Options", "About..."}, nullptr, [] { return Shown(Form_About); }},
  };
  for (const Binding& b : bindings) {
    std::string where;
    for (const std::string& step : b.path) where += step + " > ";
    SCOPED_TRACE(where);
    if (b.before) b.before();
    ASSERT_TRUE(Choose(b.path));
    EXPECT_TRUE(b.done());
  }
  EXPECT_EQ(script_.Remaining(), 0u);
}

// Each chip the menu offers stores its own value.
TEST_F(OptionsMenu, EveryOfferedChipStoresItsValue) {
  AdvancedModeOn();
  const struct {
    const char* caption;
    int value;
  } chips[] = {{"QN410B", 1}, {"QN422B", 4},  {"QN457", 5},   {"QN462", 7},   {"QN445", 8},
               {"QN427", 9},  {"QN418", 10},  {"QN418M", 11}, {"QN439", 12},  {"QN471", 13},
               {"QN403", 15}, {"QN445D", 16}, {"QN418D", 17}, {"QN403P", 18}, {"QN451", 20},
               {"QN483", 19}, {"QN414", 27},  {"QN468T", 28}, {"QN475T", 29}, {"QN491A", 24},
               {"QN491B", 30}};
  for (const auto& chip : chips) {
    ASSERT_TRUE(Choose({"Options", "Baseband Chip Type", chip.caption}));
    EXPECT_EQ(g_BBChipType, chip.value) << chip.caption;
  }
  // The menu's order, with the chips it no longer offers hidden.
  const char* const order[] = {
      "Auto-Detect", "QN410", "QN410B", "QN422",  "QN422B", "QN457",  "QN436",  "QN462",  "QN445",
      "QN427",       "QN418", "QN418M", "QN439",  "QN471",  "QN403",  "QN445D", "QN418D", "QN403P",
      "QN451",       "QN483", "QN414",  "QN468T", "QN475T", "QN491A", "QN491B"};
  vcl::TMenuItem* menu = MainForm->mi_BBChipType;
  ASSERT_EQ(menu->Count(), 25);
  for (int i = 0; i < 25; ++i) {
    const std::string caption = menu->Items(i)->Caption().str();
    EXPECT_EQ(caption, order[i]);
    const bool hidden = caption == "QN410" || caption == "QN422" || caption == "QN436";
    EXPECT_EQ(menu->Items(i)->Visible(), !hidden) << caption;
    EXPECT_EQ(menu->Items(i)->Enabled(), !hidden) << caption;
  }
}

TEST_F(OptionsMenu, ChipAndClockMarksFollowTheirValue) {
  AdvancedModeOn();
  vcl::TMenuItem* const* chips = MainForm->m_ChipItems;
  ASSERT_TRUE(Choose({"Options", "Baseband Chip Type", "QN418M"}));
  for (int i = 0; i < TMainForm::kChipItemCount; ++i) {
    EXPECT_EQ(chips[i]->Checked(), chips[i]->Caption() == "QN418M") << chips[i]->Caption().str();
  }
  EXPECT_FALSE(MainForm->m_AutoBBCHIP->Checked());

  // A value no offered item stores: the hidden item of 0, Auto-Detect for
  // one without an item.
  const struct {
    int chip;
    const char* checked;
  } syncs[] = {{0, "QN410"}, {2, "QN422"}, {99, "Auto-Detect"}};
  for (const auto& sync : syncs) {
    g_BBChipType = sync.chip;
    ASSERT_TRUE(Choose({"Options", "External Clock", "26MHz"}));  // any choice syncs the marks
    for (int i = 0; i < MainForm->mi_BBChipType->Count(); ++i) {
      vcl::TMenuItem* item = MainForm->mi_BBChipType->Items(i);
      EXPECT_EQ(item->Checked(), item->Caption() == sync.checked) << sync.chip;
    }
  }

  TMainForm& f = *MainForm;
  ASSERT_TRUE(Choose({"Options", "External Clock", "52MHz"}));
  ExpectOnlyChecked({f.m_AutoExtClock, f.MCU_13MHz, f.MCU_26MHz, f.MCU_52MHz}, f.MCU_52MHz);
  ASSERT_TRUE(Choose({"Options", "External Clock", "Auto-Detect"}));
  ExpectOnlyChecked({f.m_AutoExtClock, f.MCU_13MHz, f.MCU_26MHz, f.MCU_52MHz}, f.m_AutoExtClock);
}

TEST_F(OptionsMenu, EachBaudRateBringsItsPacketLength) {
  AdvancedModeOn();
  const struct {
    const char* rate;
    const char* bps;
    int length;
  } rates[] = {{"921600", "921600 bps", 4096}, {"460800", "460800 bps", 4096},
               {"230400", "230400 bps", 1024}, {"115200", "115200 bps", 1024},
               {"57600", "57600 bps", 256},    {"38400", "38400 bps", 256},
               {"19200", "19200 bps", 256},    {"9600", "9600 bps", 256}};
  for (const auto& r : rates) {
    ASSERT_TRUE(Choose({"Options", "Transmission Options", "Packet Length", "40 KBytes"}));
    ASSERT_TRUE(Choose({"Options", "Baudrate", r.rate}));
    EXPECT_EQ(g_PacketLength, r.length) << r.rate;
    EXPECT_EQ(MainForm->sb_Main->Panels()->Items(3)->Text(), r.bps);
    int checked = 0;
    for (vcl::TMenuItem* item : MainForm->mi_BaudItems) checked += item->Checked() ? 1 : 0;
    EXPECT_EQ(checked, 1) << r.rate;
  }
}

TEST_F(OptionsMenu, OnlyTheLastPacketLengthIsChecked) {
  AdvancedModeOn();
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "Packet Length", "40 KBytes"}));
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "Packet Length", "1 KBytes"}));
  EXPECT_EQ(g_PacketLength, 1024);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(MainForm->PL_Items[i]->Checked(), i == 1) << i;
}

TEST_F(OptionsMenu, OperationMethodIsCheckedAndShownInTheStatusBar) {
  TMainForm& f = *MainForm;
  const struct {
    const char* item;
    int method;
    const char* panel;
  } methods[] = {{"NFB", 1, "NFB"}, {"eMMC", 2, "eMMC"}, {"NOR", 0, "NOR"}};
  for (const auto& m : methods) {
    ASSERT_TRUE(Choose({"Options", "Operation Methods", m.item}));
    EXPECT_EQ(g_OperationMethod, m.method);
    EXPECT_EQ(f.sb_Main->Panels()->Items(1)->Text(), m.panel);
    ExpectOnlyChecked({f.m_Menu_OPM_NOR, f.m_Menu_OPM_NFB, f.m_Menu_OPM_NAND, f.m_Menu_OPM_EMMC},
                      m.method == 0   ? f.m_Menu_OPM_NOR
                      : m.method == 1 ? f.m_Menu_OPM_NFB
                                      : f.m_Menu_OPM_EMMC);
  }
  EXPECT_FALSE(f.m_Menu_OPM_NAND->Visible());
}

TEST_F(OptionsMenu, TheFormatItemsCaptionTellsTheFormatAfterADownload) {
  const struct {
    int option;
    const char* caption;
    bool checked;
  } cases[] = {{1, "Format FAT (Reset to Factory Default) ...", true},
               {2, "Format FAT (Auto) ...", true},
               {3, "Format FAT (Manual) ...", true},
               {0, "Format FAT (Disabled) ...", false}};
  for (const auto& c : cases) {
    // As the format dialog leaves it; any choice then syncs the marks.
    g_FormatAfterDownloadOption = c.option;
    ASSERT_TRUE(Choose({"Options", "NOR/SF Flash Safe Mode"}));
    EXPECT_EQ(MainForm->mi_FormatFDM->Caption(), c.caption);
    EXPECT_EQ(MainForm->mi_FormatFDM->Checked(), c.checked);
  }
}

TEST_F(OptionsMenu, BackupRestoreAndUploadExcludeEachOther) {
  TMainForm& f = *MainForm;
  const std::string folder = work_ + "/restore-from";
  script_.Expect(vcl::ScriptedAnswer::Folder(folder.c_str()));
  ASSERT_TRUE(Choose({"Options", "Backup and Restore (No Action) ...", "Restore Only"}));
  EXPECT_EQ(g_BackupRestoreOption, 3);
  EXPECT_EQ(f.mi_BackupRestore->Caption(), "Backup and Restore (Restore Only) ...");
  ExpectOnlyChecked({f.NoAction, f.BackupRestore, f.Restore, f.RestoreOnly}, f.RestoreOnly);

  ASSERT_TRUE(Choose({"Options", "Upload (No Upload) ...", "Upload Only"}));
  EXPECT_EQ(g_UploadOption, 2);
  EXPECT_EQ(g_BackupRestoreOption, 0);
  ExpectOnlyChecked({f.NoAction, f.BackupRestore, f.Restore, f.RestoreOnly}, f.NoAction);
  ExpectOnlyChecked({f.NoUpload, f.Upload, f.UploadOnly}, f.UploadOnly);
  EXPECT_EQ(f.mi_BackupRestore->Caption(), "Backup and Restore (No Action) ...");
  EXPECT_EQ(f.mi_Upload->Caption(), "Upload (Upload Only) ...");

  ASSERT_TRUE(Choose(
      {"Options", "Backup and Restore (No Action) ...", "Backup -> Download/Format -> Restore"}));
  EXPECT_EQ(g_BackupRestoreOption, 1);
  EXPECT_EQ(g_UploadOption, 0);
  ExpectOnlyChecked({f.NoUpload, f.Upload, f.UploadOnly}, f.NoUpload);
  EXPECT_EQ(f.mi_Upload->Caption(), "Upload (No Upload) ...");
  EXPECT_EQ(f.mi_BackupRestore->Caption(),
            "Backup and Restore (Backup -> Download/Format ->Restore) ...");
}

TEST_F(OptionsMenu, TheRestoreFolderShowsInItsItemAndACancelChangesNothing) {
  TMainForm& f = *MainForm;
  const std::string shorter = "/home/user/backup/COM5";
  script_.Expect(vcl::ScriptedAnswer::Folder(shorter.c_str()));
  ASSERT_TRUE(Choose({"Options", "Backup and Restore (No Action) ...", "Restore Only"}));
  EXPECT_EQ(f.RestoreOnly->Caption(), ("Restore Only (" + shorter + ")").c_str());
  EXPECT_EQ(g_RestoreFolder, shorter.c_str());

  // 64 characters and more: the start, "/..." and the last part.
  const std::string longer =
      "/home/user/.local/state/kestrin/backup/" + std::string(20, 'x') + "/deeper/backup_2";
  ASSERT_GE(longer.size(), 64u);
  script_.Expect(vcl::ScriptedAnswer::Folder(longer.c_str()));
  ASSERT_TRUE(
      Choose({"Options", "Backup and Restore (Restore Only) ...", "Download/Format -> Restore"}));
  EXPECT_EQ(f.Restore->Caption(), "Download/Format -> Restore (/.../backup_2)");
  EXPECT_EQ(g_BackupRestoreOption, 2);
  EXPECT_EQ(g_RestoreFolder, longer.c_str());
  const std::string exactly64 = "/" + std::string(63, 'a');
  script_.Expect(vcl::ScriptedAnswer::Folder(exactly64.c_str()));
  ASSERT_TRUE(Choose({"Options", "Backup and Restore (Download/Format -> Restore) ...",
                      f.RestoreOnly->Caption().str()}));
  EXPECT_EQ(f.RestoreOnly->Caption(), ("Restore Only (/.../" + std::string(63, 'a') + ")").c_str());

  script_.Expect(vcl::ScriptedAnswer::FolderCancel());
  ASSERT_TRUE(
      Choose({"Options", "Backup and Restore (Restore Only) ...", f.Restore->Caption().str()}));
  EXPECT_EQ(g_BackupRestoreOption, 3);
  EXPECT_EQ(g_RestoreFolder, exactly64.c_str());
  EXPECT_TRUE(f.RestoreOnly->Checked());
}

TEST_F(OptionsMenu, TheTwoBackupFolderStatesAreNeverBothChecked) {
  TMainForm& f = *MainForm;
  const Path preserve = {"Options", "Backup and Restore (No Action) ...", "Preserve Backup Data"};
  const Path com = {"Options", "Backup and Restore (No Action) ...",
                    "Use COM Port Number as Backup Folder Name"};
  ASSERT_TRUE(Choose(preserve));
  EXPECT_TRUE(f.Preservebackupdata->Checked());
  ASSERT_TRUE(Choose(com));
  EXPECT_TRUE(f.UseCOMPortNumberToStoreBackupData->Checked());
  EXPECT_FALSE(f.Preservebackupdata->Checked());
  ASSERT_TRUE(Choose(com));
  EXPECT_FALSE(f.UseCOMPortNumberToStoreBackupData->Checked());
  EXPECT_FALSE(f.Preservebackupdata->Checked());
}

TEST_F(OptionsMenu, TheWorkerGetsTheBackupStatesAndTheRestoreFolderOnlyWhileRestoring) {
  TMainForm& f = *MainForm;
  ASSERT_TRUE(Choose({"Options", "Backup and Restore (No Action) ...", "Preserve Backup Data"}));
  script_.Expect(vcl::ScriptedAnswer::Folder("/backup/COM5"));
  ASSERT_TRUE(Choose({"Options", "Backup and Restore (No Action) ...", "Restore Only"}));
  bool preserve = false;
  bool use_com = true;
  AnsiString folder;
  f.GetBackupRestoreOptions(&preserve, &use_com, &folder);
  EXPECT_TRUE(preserve);
  EXPECT_FALSE(use_com);
  EXPECT_EQ(folder, "/backup/COM5");
  f.GetBackupRestoreOptions(nullptr, nullptr, nullptr);  // each output may be left out

  ASSERT_TRUE(Choose({"Options", "Upload (No Upload) ...", "Upload Only"}));
  f.GetBackupRestoreOptions(&preserve, &use_com, &folder);
  EXPECT_TRUE(folder.IsEmpty());
  EXPECT_TRUE(g_RestoreFolder.IsEmpty()) << "no restore choice keeps no folder";
}

TEST_F(OptionsMenu, ClearingTheChipVersionCheckSwitchesMultiLoadOff) {
  AdvancedModeOn();
  ASSERT_TRUE(Choose({"Options", "Multi-Load (No Action) ...", "Multi Load"}));
  ASSERT_EQ(g_MultiLoadOption, 1);
  ASSERT_TRUE(MainForm->TreeView1->Visible());
  ASSERT_TRUE(Choose({"Options", "Baseband Chip Options", "Check Baseband Chip HW Version"}));
  EXPECT_EQ(g_CheckEcoVersion, 0);
  EXPECT_FALSE(MainForm->m_CheckECOVersion->Checked());
  EXPECT_EQ(g_MultiLoadOption, 0);
  EXPECT_TRUE(MainForm->NoMultiLoad->Checked());
  EXPECT_FALSE(MainForm->TreeView1->Visible());
  EXPECT_EQ(MainForm->mi_MultiLoad->Caption(), "Multi-Load (No Action) ...");
  // Without the check Multi-Load is refused.
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, "Enable the Check Baseband Chip HW Version field (in Baseband Chip Options)"));
  ASSERT_TRUE(Choose({"Options", "Multi-Load (No Action) ...", "Multi Load"}));
  EXPECT_EQ(g_MultiLoadOption, 0);
  ASSERT_TRUE(Choose({"Options", "Baseband Chip Options", "Check Baseband Chip HW Version"}));
  EXPECT_EQ(g_CheckEcoVersion, 1);
  EXPECT_TRUE(MainForm->m_CheckECOVersion->Checked());
}

TEST_F(OptionsMenu, TogglesAndInvertedFlagsShowTheirState) {
  AdvancedModeOn();
  const struct {
    Path path;
    vcl::TMenuItem* TMainForm::*item;
    std::function<int()> value;
  } flags[] = {
      {{"Options", "Send RootCert Forcibly"},
       &TMainForm::m_SendRootCertificate,
       [] { return g_SendRootCertForcibly; }},
      {{"Options", "Disable FlashID Comparison"},
       &TMainForm::m_disableFlashIDComparison,
       [] { return g_DisableFlashIdComparison; }},
      {{"Options", "NOR/SF Flash Safe Mode"},
       &TMainForm::m_NORSFFlashSafeMode1,
       [] { return g_NorSfSafeMode; }},
      {{"Options", "FAT Range Check Before Download"},
       &TMainForm::m_FatRangeCheck,
       [] { return g_FatRangeCheck; }},
      {{"Options", "Transmission Options", "Speed-Up BootROM Baudrate"},
       &TMainForm::m_SpeedUpBootROMBaudrate,
       [] { return g_SpeedUpBootRomBaudrate; }},
      {{"Options", "Transmission Options", "Enable USB2.0 Download"},
       &TMainForm::m_EnableUSB2_0,
       [] { return g_EnableUsb20; }},
      {{"Options", "Baseband Chip Options", "Pull Down GPIO17"},
       &TMainForm::m_PullDownGPIO17,
       [] { return g_PullDownGpio17; }},
      {{"Options", "Baseband Chip Options", "Enable NFI CS1"},
       &TMainForm::m_EnableNFICS1,
       [] { return g_EnableNfiCs1; }},
      {{"Options", "Multi-Bin Download Options", "Check Target Resource Layout"},
       &TMainForm::m_CheckTgtResourceLayout,
       [] { return g_CheckTgtResourceLayout; }},
      {{"Options", "Multi-Bin Download Options", "Auto Load Resource Files by Scatter"},
       &TMainForm::m_AutoLoadResByScat,
       [] { return g_AutoLoadResByScat; }},
      {{"Options", "Multi-Bin Download Options", "Compare Resource Project ID"},
       &TMainForm::m_CompareProjectId,
       [] { return g_CompareProjectId; }},
      {{"Options", "Multi-Bin Download Options", "Download Style - Sequential"},
       &TMainForm::DownloadStyle,
       [] { return g_SequentialDownload; }},
  };
  for (const auto& flag : flags) {
    vcl::TMenuItem* item = MainForm->*flag.item;
    SCOPED_TRACE(item->Caption().str());
    EXPECT_EQ(item->Checked(), flag.value() != 0) << "at start";
    for (int round = 0; round < 2; ++round) {
      const int before = flag.value();
      ASSERT_TRUE(Choose(flag.path));
      EXPECT_NE(flag.value(), before);
      EXPECT_EQ(item->Checked(), flag.value() != 0);
      EXPECT_EQ(item->QtAction()->isChecked(), flag.value() != 0) << "as the menu shows it";
    }
  }
}

TEST_F(OptionsMenu, TheNvramBackupItemIsOfferedForALoadWithAnNvramPartition) {
  EXPECT_FALSE(MainForm->m_NVRamBackup->Enabled()) << "the preset has no NVRAM partition";
  mkload::LoadSpec spec;
  spec.folder = work_ + "/nvram-load";
  spec.images = {{"BOOTLOADER", "BOOTLOADER", "BOOT.bin", 4096},
                 {"ROM", "NORMAL", "ROM.bin", 8192},
                 {"NVRAM", "NORMAL", "NVRAM.bin", 4096}};
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
  script_.Expect(vcl::ScriptedAnswer::File((spec.folder + "/NRV_SCATTER.txt").c_str()));
  ASSERT_TRUE(Choose({"File", "Open Scatter/Config File ..."}));
  ASSERT_TRUE(MainForm->m_NVRamBackup->Enabled());
  const int before = g_BackupNvramPartition;
  ASSERT_TRUE(Choose({"Options", "Backup Linux NVRAM Partition"}));
  EXPECT_NE(g_BackupNvramPartition, before);
  EXPECT_EQ(MainForm->m_NVRamBackup->Checked(), g_BackupNvramPartition != 0);
}

TEST_F(OptionsMenu, AdvancedModeShowsItsFourteenItemsAndTheCaptionSaysSo) {
  TMainForm& f = *MainForm;
  vcl::TMenuItem* const advanced[] = {f.mi_BBChipType,
                                      f.mi_ExternalClock,
                                      f.m_SpeedUpBootROMBaudrate,
                                      f.m_COM_Port_Timeout,
                                      f.mi_EMI_Config,
                                      f.mi_PacketLength,
                                      f.m_CheckTgtResourceLayout,
                                      f.m_AutoLoadResByScat,
                                      f.mi_DAOptions,
                                      f.mi_MultiBinOptions,
                                      f.m_KolmStartCmdRetryCount,
                                      f.m_PullDownGPIO17,
                                      f.m_disableFlashIDComparison,
                                      f.m_CheckECOVersion};
  for (vcl::TMenuItem* item : advanced) EXPECT_FALSE(item->Visible()) << item->Caption().str();
  EXPECT_TRUE(f.mi_Baudrate->Visible());
  Press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(g_AdvancedMode, 1);
  for (vcl::TMenuItem* item : advanced) EXPECT_TRUE(item->Visible()) << item->Caption().str();
  EXPECT_EQ(f.Caption(), "Kestrin (Advanced Mode)");
  ASSERT_TRUE(Choose({"Options", "External Clock", "13MHz"}));
  Press(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(g_AdvancedMode, 0);
  for (vcl::TMenuItem* item : advanced) EXPECT_FALSE(item->Visible()) << item->Caption().str();
  EXPECT_EQ(f.Caption(), "Kestrin");
  EXPECT_FALSE(f.mi_ExternalClock->QtAction()->isVisible()) << "hidden in the menu again";
}

TEST_F(OptionsMenu, TheDialogItemsOpenTheirDialogsModeless) {
  AdvancedModeOn();
  ASSERT_TRUE(Choose({"Options", "Transmission Options", "COM Port Option ..."}));
  ASSERT_TRUE(COM_Option->Visible());
  EXPECT_FALSE(COM_Option->Modal());
  COM_Option->Hide();

  // The retry count chosen in its dialog shows in the item.
  ASSERT_TRUE(
      Choose({"Options", "Transmission Options", "BootROM Start Command Retry Count (1) ..."}));
  ASSERT_TRUE(frm_KolmStartCmdRetry->Visible());
  frm_KolmStartCmdRetry->m_RetryCount->SetText("3");
  frm_KolmStartCmdRetry->m_OK_Button->Click();
  EXPECT_EQ(g_BootRomStartCmdRetryCount, 3);
  EXPECT_EQ(MainForm->m_KolmStartCmdRetryCount->Caption(), "BootROM start cmd retry (3) ...");
}

TEST_F(OptionsMenu, AboutShowsTheVersionOfTheLoadedDa) {
  ASSERT_TRUE(Choose({"Options", "About..."}));
  ASSERT_TRUE(Form_About->Visible());
  // The sample DA's version and build date.
  EXPECT_EQ(Form_About->da_version->Caption(), "DA_v1.2.0");
  EXPECT_EQ(Form_About->da_build_date->Caption(), "(Build-Date: 2026-12-01)");
  Form_About->Hide();
}

TEST_F(OptionsMenu, TheFileMenuShowsTheDownloadHistoryWhenItOpens) {
  // The preset is the history's one entry; another load is open now.
  const std::string other = MakeLoad("other", "OTHER");
  script_.Expect(vcl::ScriptedAnswer::File(other.c_str()));
  ASSERT_TRUE(Choose({"File", "Open Scatter/Config File ..."}));
  ASSERT_EQ(g_DefaultLoadNode.m_ScatterPath, other.c_str());
  QMenu* file = menu_driver::OpenMenu(*MainForm, "File");
  ASSERT_NE(file, nullptr);
  const std::string preset = work_ + "/rom/HOLVEN60M_WAP_11B_BB.cfg";
  EXPECT_TRUE(MainForm->m_DL_History[0]->QtAction()->isVisible());
  EXPECT_FALSE(MainForm->m_DL_History[1]->QtAction()->isVisible());
  // Choosing the entry loads it again.
  ASSERT_TRUE(menu_driver::ChooseIn(file, "1: " + preset));
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, preset.c_str());
}

TEST_F(OptionsMenu, ExitClosesTheMainWindow) {
  ASSERT_TRUE(Choose({"File", "Exit"}));
  EXPECT_FALSE(MainForm->Visible());
  EXPECT_TRUE(MainForm->m_Released) << "the close saved the settings and released the handles";
  EXPECT_TRUE(std::filesystem::exists(win::SettingsFilePath()));
}

TEST_F(OptionsMenu, TheComPortMenuListsSerialDevicesAndVirtualPhones) {
  // A cable that udev lists (a pty stands in for it) and a virtual phone.
  TempFolder ports;
  ASSERT_EQ(mkdir((ports / "devices").c_str(), 0700), 0);
  setenv("KESTRIN_PORT_DIR", ports.path().c_str(), 1);
  setenv("KESTRIN_DEVICE_DIR", (ports / "devices").c_str(), 1);
  std::unique_ptr<win::PseudoTerminal> cable, phone;
  ASSERT_EQ(win::PseudoTerminal::Open(true, &cable), win::SerialStatus::Ok);
  ASSERT_EQ(win::PseudoTerminal::Open(true, &phone), win::SerialStatus::Ok);
  ASSERT_EQ(symlink(cable->slave_path().c_str(),
                    (ports / "devices/usb-Maker_USB_Serial_AB12-if00-port0").c_str()),
            0);
  ASSERT_TRUE(win::PublishComPort(5, phone->slave_path()));

  ASSERT_TRUE(Choose({"Options", "COM Port", "COM5"}));
  EXPECT_EQ(g_ComPort.load(), 5);
  QAction* cable_item = menu_driver::ReachItem(*MainForm, {"Options", "COM Port", "COM1"});
  ASSERT_NE(cable_item, nullptr) << "the cable has COM1";
  for (QObject* object : cable_item->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(object);
    if (menu == nullptr || !menu->isVisible()) continue;
    EXPECT_TRUE(vcl_test::SaveArtifact(menu->grab(), "com_port_menu.png"));
  }
  menu_driver::CloseMenus();
  ASSERT_TRUE(Choose({"Options", "COM Port", "COM1"}));
  EXPECT_EQ(g_ComPort.load(), 1);
  unsetenv("KESTRIN_DEVICE_DIR");
}

}  // namespace
