// Command-Recording Mode through the window's controls: each scenario's
// configuration against its golden file, the scenarios that have none, the
// save dialog, and what a recording leaves alone.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/recording_log.h"
#include "common/backup_folders.h"
#include "recording_fixture.h"
#include "ui/ext_mem1.h"
#include "ui/main_form_memtest.h"

namespace {

using Recording = RecordingFixture;

// A download launch with the options chosen through the menus first.
struct DownloadScenario {
  const char* golden;
  vcl::TRadioButton* TFormatOption::*format_after_download;
  const char* backup_restore;
  const char* method = "NOR";
  const char* begin = nullptr;  // the manual format's range, offered in Advanced Mode
  const char* length = nullptr;
};

constexpr const char* kNoAction = "No Action";
constexpr const char* kBackupRestore = "Backup -> Download/Format -> Restore";

class RecordingScenarios : public RecordingFixture {
 protected:
  void Choose(const DownloadScenario& c) {
    ChooseOperationMethod(c.method);
    ChooseFormatAfterDownload(c.format_after_download, c.begin, c.length);
    if (std::string(c.backup_restore) == "Download/Format -> Restore" ||
        std::string(c.backup_restore) == "Restore Only") {
      std::filesystem::create_directories(BackupFolderOf("keep"));
      ChooseBackupRestore(c.backup_restore, BackupFolderOf("keep"));
    } else {
      ChooseBackupRestore(c.backup_restore);
    }
  }
};

TEST_F(RecordingScenarios, EachDownloadScenarioRecordsItsCommandsInOrder) {
  const std::vector<DownloadScenario> cases = {
      {"download.xml", &TFormatOption::m_Radio_DisableFormat, kNoAction},
      {"download_reset.xml", &TFormatOption::m_Radio_ResetToFactoryDefault, kNoAction},
      {"download_auto_format.xml", &TFormatOption::m_Radio_AutoFormat, kNoAction},
      {"download_manual_format.xml", &TFormatOption::m_Radio_ManualFormat, kNoAction, "NFB",
       "0x00200000", "0x80000000"},
      {"backup_download_restore.xml", &TFormatOption::m_Radio_DisableFormat, kBackupRestore},
      {"backup_download_reset_restore.xml", &TFormatOption::m_Radio_ResetToFactoryDefault,
       kBackupRestore},
      {"backup_download_format_restore.xml", &TFormatOption::m_Radio_AutoFormat, kBackupRestore},
  };
  SwitchRecordingOn();
  PressCtrlAlt(Qt::Key_V);  // Advanced Mode offers the manual format
  for (const DownloadScenario& c : cases) {
    SCOPED_TRACE(c.golden);
    Choose(c);
    const std::string path = root_ + "/" + c.golden;
    RecordDownloadInto(path);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_EQ(Difference(Recorded(path), Golden(c.golden)), "");
  }
}

TEST_F(RecordingScenarios, CombinationsWithoutAConfigurationSayIt) {
  const std::vector<DownloadScenario> cases = {
      {"Download/Format -> Restore", &TFormatOption::m_Radio_DisableFormat,
       "Download/Format -> Restore"},
      {"Restore Only", &TFormatOption::m_Radio_DisableFormat, "Restore Only"},
      {"Restore Only after a reset", &TFormatOption::m_Radio_ResetToFactoryDefault, "Restore Only"},
  };
  SwitchRecordingOn();
  for (const DownloadScenario& c : cases) {
    SCOPED_TRACE(c.golden);
    Choose(c);
    const size_t asked = script_.Asked().size();
    script_.Expect(vcl::ScriptedAnswer::Message(
        vcl::IDOK, "This operation is not supported in Command-Recording Mode"));
    ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
    EXPECT_EQ(script_.Remaining(), 0u);
    ASSERT_EQ(script_.Asked().size(), asked + 1) << "no save dialog";
    EXPECT_EQ(script_.Asked().back().flags & vcl::MB_ICONMASK, vcl::MB_ICONERROR);
    EXPECT_TRUE(g_RecordFolder.IsEmpty());
    EXPECT_FALSE(tboot_1::AnyAlive());
  }
}

// A format-after-download option that the dialog does not offer, kept in
// the settings file.
class RecordingTotalFormatAfterDownload : public RecordingScenarios {
 protected:
  RecordingTotalFormatAfterDownload() { settings_ = "[DOWNLOAD]\nFormatAfterDownloadOption=6\n"; }
};

TEST_F(RecordingTotalFormatAfterDownload, IsRecordedInTheDownloadWithAndWithoutTheBackup) {
  ASSERT_EQ(g_FormatAfterDownloadOption, 6);
  SwitchRecordingOn();
  RecordDownloadInto(root_ + "/plain.xml");
  EXPECT_EQ(Difference(Recorded(root_ + "/plain.xml"), Golden("download_total_format.xml")), "");
  // With "Backup -> Download/Format -> Restore" the backup and the restore
  // stay around the download.
  ChooseBackupRestore(kBackupRestore);
  RecordDownloadInto(root_ + "/backup.xml");
  EXPECT_EQ(Difference(Recorded(root_ + "/backup.xml"),
                       Golden("backup_download_total_format_restore.xml")),
            "");
  // "Restore Only" has no configuration.
  std::filesystem::create_directories(BackupFolderOf("keep"));
  ChooseBackupRestore("Restore Only", BackupFolderOf("keep"));
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, "This operation is not supported in Command-Recording Mode"));
  ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  EXPECT_EQ(script_.Remaining(), 0u);
}

TEST_F(Recording, CtrlAltPSwitchesTheModeAndTheCaptionSaysIt) {
  const std::string caption = MainForm->Caption().str();
  SwitchRecordingOn();
  EXPECT_EQ(MainForm->Caption().str(), caption + " (Command-Recording Mode)");
  PressCtrlAltP();
  EXPECT_EQ(g_CommandRecordingMode, 0);
  EXPECT_EQ(MainForm->Caption().str(), caption);
}

// A format launch: the Format button, the dialog's choice, OK.
struct FormatScenario {
  const char* golden;
  vcl::TRadioButton* TFormatOption::*choice;
  const char* backup_restore;
  const char* method = "NOR";
};

TEST_F(RecordingScenarios, EachFormatScenarioRecordsItsCommandsInOrder) {
  const std::vector<FormatScenario> cases = {
      {"reset.xml", &TFormatOption::m_Radio_ResetToFactoryDefault, kNoAction},
      {"format_manual.xml", &TFormatOption::m_Radio_ManualFormat, kNoAction},
      {"format_total_emmc.xml", &TFormatOption::m_Radio_TotalFormat, kNoAction, "eMMC"},
      {"backup_reset_restore.xml", &TFormatOption::m_Radio_ResetToFactoryDefault, kBackupRestore},
      {"backup_format_restore.xml", &TFormatOption::m_Radio_AutoFormat, kBackupRestore},
  };
  SwitchRecordingOn();
  PressCtrlAlt(Qt::Key_V);  // Advanced Mode offers the manual format
  for (const FormatScenario& c : cases) {
    SCOPED_TRACE(c.golden);
    ChooseOperationMethod(c.method);
    ChooseBackupRestore(c.backup_restore);
    const std::string path = root_ + "/" + c.golden;
    RecordFormatInto(c.choice, path);
    EXPECT_EQ(script_.Remaining(), 0u);
    EXPECT_FALSE(tboot_1::AnyAlive());
    EXPECT_EQ(Difference(Recorded(path), Golden(c.golden)), "");
  }
}

TEST_F(RecordingScenarios, AFormatWithARestoreOnlyHasNoConfiguration) {
  SwitchRecordingOn();
  std::filesystem::create_directories(BackupFolderOf("keep"));
  ChooseBackupRestore("Restore Only", BackupFolderOf("keep"));
  ui_test::ClickToolButton(*MainForm->tb_FormatButton);
  ASSERT_TRUE(FormatOption->Visible());
  ui_test::ClickControl(*FormatOption->m_Radio_AutoFormat);
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, "This operation is not supported in Command-Recording Mode"));
  ui_test::ClickControl(*FormatOption->btn_FormatOK);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_TRUE(g_RecordFolder.IsEmpty());
}

// The other launches: a readback (with a readback entry) and a memory test
// have no console command.
TEST_F(Recording, LaunchesWithoutAConsoleCommandSayIt) {
  SwitchRecordingOn();
  const AnsiString unsupported = "This operation is not supported in Command-Recording Mode";
  ui_test::ClickTab(*MainForm->ts_ReadBack);
  ui_test::ClickToolButton(*MainForm->tb_AddReadBackFile);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, unsupported));
  ui_test::ClickToolButton(*MainForm->tb_ReadBack2);
  EXPECT_EQ(script_.Remaining(), 0u);

  ui_test::ClickTab(*MainForm->m_MemoryTestPage->ts_MemoryTest);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, unsupported));
  ui_test::ClickControl(*MainForm->m_MemoryTestPage->m_MT_StartButton);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_TRUE(g_RecordFolder.IsEmpty());
  EXPECT_FALSE(tboot_1::AnyAlive());
}

// What a launch leaves behind that a recording must not change.
struct WindowState {
  std::vector<int> options;
  std::vector<const void*> handles;
  std::vector<bool> enabled;
  std::string caption;
  std::string settings;
  size_t history = 0;
  const void* worker = nullptr;
  int ui_locked = 0;
  int busy = 0;
  int stop = 0;

  bool operator==(const WindowState&) const = default;

  static WindowState Of(const TMainForm& f, const std::string& settings) {
    WindowState s;
    s.options = {g_Operation,
                 g_FormatAfterDownloadOption,
                 g_FormatOption,
                 g_BackupRestoreOption,
                 g_OperationMethod,
                 g_ComPort.load(),
                 g_BaudrateIndex,
                 g_BootRomStartCmdRetryCount,
                 g_UsbDownload,
                 g_CommandRecordingMode,
                 static_cast<int>(g_FormatStartAddr),
                 static_cast<int>(g_NandFormatLength)};
    s.handles = {g_DaHandle,          g_RbHandle,
                 g_AuthHandle,        g_ScertHandle,
                 g_RootCertHandle,    g_DlRootCertHandle,
                 g_DlHandleList,      g_DefaultLoadNode.m_DlHandle,
                 f.m_UsbSwitchHandle, f.m_SwitchToolProcess.get()};
    s.enabled = {f.tb_DL_StartButton->Enabled(), f.tb_FormatButton->Enabled(),
                 f.tb_OpenDownloadAgent->Enabled(), f.ListView1->Enabled(),
                 f.tb_DL_StopButton->Enabled()};
    s.caption = f.Caption().str();
    s.settings = settings;
    s.history = g_DownloadHistory.size();
    s.worker = f.m_pWorker;
    s.ui_locked = g_UiLocked.load();
    s.busy = g_Busy.load();
    s.stop = g_StopFlag.load();
    return s;
  }
};

TEST_F(Recording, ARecordingStartsNoWorkerAndChangesNothingButItsFolder) {
  SwitchRecordingOn();
  ChooseBackupRestore(kBackupRestore);
  // The launch's own steps (status reset, history) run before the
  // recording; a second recording of the same launch repeats them.
  RecordDownloadInto(root_ + "/first.xml");
  const WindowState before = WindowState::Of(*MainForm, SettingsText());
  RecordDownloadInto(root_ + "/second.xml");
  EXPECT_FALSE(tboot_1::AnyAlive()) << "no worker runs";
  EXPECT_TRUE(WindowState::Of(*MainForm, SettingsText()) == before);
  EXPECT_EQ(g_RecordFolder, AnsiString(root_ + "/"));
  EXPECT_TRUE(std::filesystem::exists(root_ + "/second.xml"));

  // The general setting's listing is in the recording log, and no dump
  // file is written anywhere else.
  std::ifstream log(RecordingLogPath());
  const std::string text(std::istreambuf_iterator<char>(log), {});
  EXPECT_NE(text.find("##Parameter Settings##"), std::string::npos);
  EXPECT_NE(text.find("bootrom-start-command-retry"), std::string::npos);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    EXPECT_NE(entry.path().filename(), "dump.txt") << entry.path();
  }
}

TEST_F(Recording, TheSaveDialogOffersConfigXmlHereFirstThenWhereTheLastWent) {
  namespace fs = std::filesystem;
  SwitchRecordingOn();
  fs::create_directories(root_ + "/saved");
  RecordDownloadInto(root_ + "/saved/first.xml");
  const vcl::FileDialogRequest first = script_.Asked().back().file_request;
  EXPECT_EQ(first.kind, vcl::FileDialogRequest::Kind::kSave);
  EXPECT_EQ(first.file_name, "config.xml");
  EXPECT_EQ(first.filter, "Kestrin Console Mode config files (*.xml)|*.xml");
  EXPECT_EQ(first.default_ext, "xml");
  EXPECT_EQ(first.title, "");
  EXPECT_EQ(fs::path(first.initial_dir.str()), fs::current_path());
  EXPECT_TRUE(fs::exists(root_ + "/saved/first.xml"));

  RecordDownloadInto(root_ + "/second.xml");
  EXPECT_EQ(script_.Asked().back().file_request.initial_dir, AnsiString(root_ + "/saved/"));
  EXPECT_TRUE(fs::exists(root_ + "/second.xml"));

  // Cancel writes nothing and keeps the folder.
  script_.Expect(vcl::ScriptedAnswer::FileCancel());
  ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  EXPECT_EQ(script_.Asked().back().file_request.initial_dir, AnsiString(root_ + "/"));
  EXPECT_EQ(g_RecordFolder, AnsiString(root_ + "/"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "config.xml"));
}

TEST_F(Recording, ASaveThatFailsSaysWhichFile) {
  SwitchRecordingOn();
  const std::string path = root_ + "/no/such/folder/config.xml";
  script_.Expect(vcl::ScriptedAnswer::File(path.c_str()));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Failed to save the XML document"));
  ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_NE(script_.Asked().back().text.Pos(path.c_str()), 0) << script_.Asked().back().text.str();
  EXPECT_FALSE(std::filesystem::exists(root_ + "/no"));
}

// The download list of a load with two boot loaders, an image switched off
// in the image list and a secure RO file beside the scatter file.
TEST_F(Recording, TheDownloadListNamesWhatTheLaunchSends) {
  mkload::LoadSpec spec;
  spec.folder = work_ + "/custom";
  spec.images = {{"BOOTLOADER", "BOOTLOADER", "BOOTLOADER.bin", 8 * 1024},
                 {"BOOTLOADER_2", "BOOTLOADER", "BOOTLOADER_2.bin", 8 * 1024},
                 {"EXT_BOOTLOADER", "EXT_BOOTLOADER", "EXT_BOOTLOADER.bin", 8 * 1024},
                 {"ROM", "NORMAL", "ROM.bin", 16 * 1024},
                 {"USER", "NORMAL", "USER.bin", 8 * 1024}};
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
  // A load that takes parameter files, with its secure RO file.
  const std::string scatter = spec.folder + "/NRV_SCATTER.txt";
  std::ifstream in(scatter);
  std::string text(std::istreambuf_iterator<char>(in), {});
  text.insert(text.find('\n') + 1, "param_files = 1\n");
  std::ofstream(scatter, std::ios::trunc) << text;
  std::ofstream(spec.folder + "/SECURE_RO") << std::string(256, 'S');
  script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
  ui_test::ClickToolButton(*MainForm->tb_OpenLinkMap);
  ASSERT_EQ(MainForm->ListView1->Items()->Count(), 5);
  // A click on the last image's check box takes it out of the download.
  QTreeWidget* images = MainForm->ListView1->Tree();
  const QRect row = images->visualItemRect(images->topLevelItem(4));
  QTest::mouseClick(images->viewport(), Qt::LeftButton, {},
                    QPoint(images->header()->sectionPosition(0) + 12, row.center().y()));
  ASSERT_FALSE(MainForm->ListView1->Items()->Item(4)->Checked());

  SwitchRecordingOn();
  RecordDownloadInto(root_ + "/config.xml");
  std::vector<std::string> items;
  for (const std::string& line : Recorded(root_ + "/config.xml")) {
    const std::string head = "download-setting/download-list/download-item = ";
    if (line.rfind(head, 0) == 0) items.push_back(line.substr(head.size()));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"BOOTLOADER", "EXT_BOOTLOADER", "ROM", "SECURE_RO"}));
}

// The general setting of a window whose options are all off their
// defaults: some kept in the settings file, the others chosen in the
// Options menu (in Advanced Mode), the certificates opened from the
// toolbar.
class RecordingGeneralSetting : public RecordingFixture {
 protected:
  RecordingGeneralSetting() {
    settings_ =
        "USBDownloadOption=2\n"
        "kolm_start_cmd_retry_count=3\n"
        "baudrate=115200\n"
        "[DOWNLOAD]\n"
        "check_bbchip_eco_ver=0\n"
        "chk_tgt_resource_layout=0\n"
        "auto_load_resource_by_scat=0\n"
        "compare_resource_project_id=0\n"
        "[Download]\n"
        "chk_fat_range_before_download=1\n"
        "backup_nvram_partition=1\n"
        "[TRANS_OPTION]\n"
        "packet_length=1024\n"
        "baudrate_full_sync_count=7\n"
        "speedup_kolm_baudrate=0\n"
        "USB2_0_download=0\n"
        "Com port filter=VID_0E8D&PID_0003\n"
        "[EMI]\n"
        "bank0_auto=0\n"
        "bank0_cfg=0x80001234\n"
        "nand_acccon_auto=0\n"
        "nand_acccon=0x00000123\n"
        "emi_gen_a=0xDEADBEEF\n";
  }

  void OpenCertificate(vcl::TToolButton* button, const std::string& file) {
    script_.Expect(vcl::ScriptedAnswer::File((work_ + "/certs/" + file).c_str()));
    ui_test::ClickToolButton(*button);
  }
};

TEST_F(RecordingGeneralSetting, FollowsEveryOptionOfTheWindow) {
  mkload::LoadSpec certs;
  certs.folder = work_ + "/certs";
  certs.certificates = true;
  certs.images = mkload::PlainImages(1, 4096);
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(certs, &error)) << error;
  OpenCertificate(MainForm->tb_OpenAuthFile, "AUTH.bin");
  OpenCertificate(MainForm->tb_OpenSCertFile, "SCERT.cert");
  OpenCertificate(MainForm->tb_OpenRootCertFile, "ROOTCERT.bin");

  // Advanced Mode shows the chip, clock and multi-bin items; Ctrl+Alt+B
  // skips the boot ROM.
  PressCtrlAlt(Qt::Key_V);
  PressCtrlAlt(Qt::Key_B);
  for (const std::vector<std::string>& item : std::vector<std::vector<std::string>>{
           {"Options", "External Clock", "13MHz"},
           {"Options", "Baseband Chip Type", "QN418"},
           {"Options", "Send RootCert Forcibly"},
           {"Options", "Disable FlashID Comparison"},
           {"Options", "NOR/SF Flash Safe Mode"},
           {"Options", "Baseband Chip Options", "Enable NFI CS1"},
           {"Options", "Baseband Chip Options", "Pull Down GPIO17"},
           {"Options", "Multi-Bin Download Options", "Download Style - Sequential"},
           {"Options", "DA (Download Agent) Options", "EMI and NFI Config ..."},
       }) {
    SCOPED_TRACE(item.back());
    ASSERT_TRUE(menu_driver::Choose(*MainForm, item));
  }
  ASSERT_TRUE(ext_mem1Form->Visible()) << "the EMI dialog is open";
  ui_test::ClickControl(*ext_mem1Form->m_EnableDRAMSetting);
  ui_test::ClickControl(*ext_mem1Form->btn_EMI_OK);

  SwitchRecordingOn();
  RecordDownloadInto(root_ + "/config.xml");
  EXPECT_EQ(script_.Remaining(), 0u);
  EXPECT_EQ(Difference(Recorded(root_ + "/config.xml"), Golden("general_options.xml")), "");
}

}  // namespace
