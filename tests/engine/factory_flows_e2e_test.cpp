// The engineering-mode flows of the worker against a virtual phone on a pty:
// the backup folder's name and place, a backup that never harms the one
// before it, restore, upload, reset to factory default, the compound road of
// a download between a backup and a restore, and stops in the middle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "case_name.h"
#include "common/backup_folders.h"
#include "engine/tboot.h"
#include "engine_test_support.h"
#include "file_contents.h"
#include "norvane/handset/test_phone.h"
#include "platform/norvane/zelto.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/vcl_test_support.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The backup's data files (without the library's list).
Files DataFiles(const fs::path& folder) {
  Files files = FolderFiles(folder);
  files.erase("BACKUP.LST");
  return files;
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class FactoryFlows : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    engine_test::ResetToolState();
    dir_ = engine_test::FreshTestFolder("engine-factory");
    fs::create_directories(dir_ / "config/kestrin");
    setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ASSERT_EQ(ZELTO_Init(0), ZELTO_OK);
  }

  void TearDown() override {
    EXPECT_EQ(window_.off_main_calls, 0);
    ZELTO_Deinit();
    if (g_DefaultLoadNode.m_DlHandle != nullptr) DL_Destroy(&g_DefaultLoadNode.m_DlHandle);
    if (g_DaHandle != nullptr) DA_Destroy(&g_DaHandle);
    phone_.reset();
    engine_test::ResetToolState();
    g_RestoreFolder = AnsiString();
    // dir_ goes with the test when it passes (test_folder.h).
  }

  // Serves a phone whose handset.ini is the default profile less
  // `withheld`, followed by `extra` (the engineering-mode sections).
  void Serve(const std::string& extra = "", const std::vector<std::string>& withheld = {}) {
    for (const std::string& f : handset::AllFunctions()) {
      if (std::find(withheld.begin(), withheld.end(), f) == withheld.end())
        profile_.functions.push_back(f);
    }
    engine_test::UseSmallNorFlash(profile_);
    const std::string folder = (dir_ / "phone").string();
    std::string error;
    fs::create_directories(folder);
    ASSERT_TRUE(handset::SaveProfile(folder, profile_, &error)) << error;
    if (!extra.empty()) std::ofstream(folder + "/handset.ini", std::ios::app) << "\n" << extra;
    phone_ = handset::TestPhone::Start(folder, handset::TestPhone::Options{}, &error);
    ASSERT_NE(phone_, nullptr) << error;
    engine_test::TalkToPhoneOn(phone_->com());
  }

  // A load in the default node and the DA, for the roads with a download.
  void LoadForDownload() {
    mkload::LoadSpec spec;
    spec.folder = (dir_ / "load").string();
    spec.storage = "NOR";
    spec.certificates = true;
    spec.images = mkload::PlainImages(2, 32 * 1024);
    std::string error;
    ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    engine_test::LoadIntoDefaultNode(spec);
  }

  // The whole worker on its own thread, the main thread serving it.
  void Run(int operation) {
    g_Operation = operation;
    auto* worker = new tboot_1(true);
    worker->SetFreeOnTerminate(true);
    worker->Resume();
    vcl::WaitForRunningThreads();
    EXPECT_EQ(g_Busy.load(), 0);
    EXPECT_EQ(g_StopFlag.load(), 0);
  }

  // One backup attempt made here on the main thread (its bridges then run
  // directly).
  int Backup(bool preserve = true, bool use_com = false) {
    tboot_1 worker(true);
    preserve_ = preserve;
    folder_ = AnsiString();
    const int status = worker.EnterZeltoBackup(preserve_, use_com, folder_);
    message_ = worker.m_Message.str();
    return status;
  }

  int Restore(const AnsiString& folder, bool preserve) {
    tboot_1 worker(true);
    bool use_com = false;
    preserve_ = preserve;
    folder_ = folder;
    const int status = worker.EnterZeltoRestore(preserve_, use_com, folder_);
    message_ = worker.m_Message.str();
    return status;
  }

  fs::path Factory() const { return dir_ / "phone/factory"; }
  fs::path Root() const { return BackupRootFolder(); }
  std::string Com() const { return std::to_string(phone_->com()); }

  fs::path dir_;
  handset::Profile profile_;
  std::unique_ptr<handset::TestPhone> phone_;
  engine_test::RecordingWindow window_;
  bool preserve_ = false;
  AnsiString folder_;
  std::string message_;
};

// ----------------------------------------------------- folder names

TEST(BackupFolderRules, RidFolderNames) {
  const struct {
    std::string rid;
    bool ok;
  } cases[] = {
      {"NV0123456789ABCD", true},
      {"4711-A_b", true},
      {std::string(50, 'a'), true},
      {std::string(51, 'a'), false},
      {"", false},
      {"..", false},
      {".", false},
      {"a/b", false},
      {"a\\b", false},
      {"a.b", false},
      {"a b", false},
      {"C:", false},
      {"x\nb", false},
      {"\xc3\xa9t\xc3\xa9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRidFolderName(c.rid), c.ok) << c.rid;
}

TEST_F(FactoryFlows, BackupFolderIsNamedByRidOrComNumber) {
  const struct {
    std::string ini;  // the [engineering] section
    std::vector<std::string> withheld;
    bool use_com;
    bool com_name;  // the folder takes the COM number
    bool preserve_after;
  } cases[] = {
      {"rid = 4711-A_b\n", {}, false, false, true},
      {"rid = 4711-A_b\n", {}, true, true, true},
      {"rid =\n", {}, false, true, false},
      {"rid = ../../escape\n", {}, false, true, false},
      {"rid = ..\n", {}, false, true, false},
      {"rid = a/b\n", {}, false, true, false},
      {"rid = x.y\n", {}, false, true, false},
      {"rid = 4711\n", {"ZELTO_MISC_GetRID"}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini + (c.use_com ? " by COM" : ""));
    profile_ = handset::Profile{};
    Serve("[engineering]\n" + c.ini, c.withheld);
    ASSERT_EQ(Backup(true, c.use_com), 0) << message_;
    const std::string name = c.com_name ? Com() : "4711-A_b";
    EXPECT_EQ(folder_.str(), BackupFolderOf(name));
    EXPECT_EQ(preserve_, c.preserve_after);
    EXPECT_EQ(DataFiles(folder_.str()), FolderFiles(Factory()));
    // Nothing but the phone's folder was made, and nothing outside "backup".
    EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{name});
    EXPECT_EQ(EntriesOf(dir_ / "state/kestrin"), std::vector<std::string>{"backup"});
    EXPECT_FALSE(fs::exists(dir_ / "escape"));
    phone_.reset();
    fs::remove_all(dir_ / "state");
    fs::remove_all(dir_ / "phone");
  }
}

TEST_F(FactoryFlows, FailedRidReadIsAFailureNotAFallback) {
  profile_.faults.fail_command = "eng_get_rid";
  profile_.faults.fail_status = 4;
  Serve();
  EXPECT_EQ(Backup(), -1);
  EXPECT_EQ(message_, "Failed to get data using ZELTO_MISC_GetRID API");
  EXPECT_TRUE(EntriesOf(Root()).empty());
  // Nor is a phone that fails the question whether it has the function
  // taken for a phone without it.
  phone_->handset().faults().FailNext("eng_query", 4);
  EXPECT_EQ(Backup(), -1);
  EXPECT_EQ(message_, "Failed to get data using ZELTO_MISC_GetRID API");
  EXPECT_TRUE(EntriesOf(Root()).empty());
}

// A backup that a crash left aside (on a file system without the exchange
// of two folders) is the phone's backup again before anything looks at it.
TEST_F(FactoryFlows, ABackupACrashLeftAsideIsPutBack) {
  Serve();
  const Files original = FolderFiles(Factory());
  ASSERT_EQ(Backup(), 0) << message_;
  const std::string folder = folder_.str();
  fs::rename(folder, folder + ".previous");
  std::ofstream(Factory() / "CALIB.DAT", std::ios::binary | std::ios::trunc) << "changed";
  ASSERT_EQ(Restore(AnsiString(), /*preserve=*/true), 0) << message_;
  EXPECT_EQ(FolderFiles(Factory()), original);
  EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"NV0123456789ABCD"});
}

// ----------------------------------------- a backup beside the old one

TEST_F(FactoryFlows, ExistingBackupWithoutRetriesIsLeftAlone) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  const Files first = FolderFiles(folder_.str());
  g_DownloadWithoutBattery = 0;
  EXPECT_EQ(Backup(), -1);
  EXPECT_EQ(message_, "There is a  directory with the same RID/COM#:  " + folder_.str() + ".");
  EXPECT_EQ(FolderFiles(folder_.str()), first);
}

TEST_F(FactoryFlows, FailedBackupKeepsTheEarlierOne) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  const Files first = FolderFiles(folder_.str());
  ASSERT_TRUE(first.count("BACKUP.LST"));
  g_DownloadWithoutBattery = 1;
  for (const char* command : {"eng_list_files", "eng_read_file"}) {
    SCOPED_TRACE(command);
    phone_->handset().faults().FailNext(command, 4);
    EXPECT_NE(Backup(), 0);
    EXPECT_EQ(FolderFiles(folder_.str()), first) << "the good backup is whole";
    EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"NV0123456789ABCD"});
  }
}

TEST_F(FactoryFlows, RetriedBackupReplacesTheOldOneOnceComplete) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  // The phone's data changes; the retried backup takes the new data.
  std::ofstream(Factory() / "CALIB.DAT", std::ios::binary | std::ios::trunc)
      << std::string(4096, 'N');
  g_DownloadWithoutBattery = 1;
  phone_->handset().faults().FailNext("eng_read_file", 4);
  tboot_1 worker(true);
  bool preserve = true;
  bool use_com = false;
  AnsiString folder;
  tboot_1::RetryWrapper_3<tboot_1, bool, bool, AnsiString, &tboot_1::EnterZeltoBackup> retry(
      &worker, preserve, use_com, folder);
  retry.m_Enabled = 1;
  retry.m_MaxRetries = 2;
  EXPECT_EQ(retry.Run(), 0) << worker.m_Message.str();
  EXPECT_EQ(DataFiles(folder.str()), FolderFiles(Factory()));
  EXPECT_EQ(FileBytes(fs::path(folder.str()) / "CALIB.DAT"), std::string(4096, 'N'));
  EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"NV0123456789ABCD"});
}

// ------------------------------------------------------------ restore

TEST_F(FactoryFlows, RestorePutsTheBackupBackAndRemovesItsFolder) {
  Serve();
  const Files original = FolderFiles(Factory());
  ASSERT_EQ(Backup(), 0) << message_;
  const AnsiString folder = folder_;
  for (auto& [name, bytes] : original) {
    std::ofstream(Factory() / name, std::ios::binary | std::ios::trunc)
        << std::string(bytes.size(), 'x');
  }
  ASSERT_EQ(Restore(AnsiString(), /*preserve=*/false), 0) << message_;
  EXPECT_EQ(FolderFiles(Factory()), original);
  EXPECT_FALSE(fs::exists(folder.str()));
  EXPECT_EQ(message_, "");
}

TEST_F(FactoryFlows, RestoreFolderMustLieInsideBackup) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  fs::create_directories(dir_ / "outside");
  std::ofstream(dir_ / "outside/keep.txt") << "keep";
  const std::string inside = folder_.str();
  for (const std::string& chosen :
       {(dir_ / "outside").string(), inside + "/../../../../outside", Root().string(),
        Root().string() + "/.", std::string("C:\\..\\outside")}) {
    SCOPED_TRACE(chosen);
    EXPECT_EQ(Restore(AnsiString(chosen), false), -1);
    EXPECT_NE(message_.find("is not inside the backup folder"), std::string::npos) << message_;
    EXPECT_EQ(FileBytes(dir_ / "outside/keep.txt"), "keep");
    EXPECT_TRUE(fs::exists(inside + "/BACKUP.LST"));
  }
  // Nor does a link in "backup" named like the phone lead out of it.
  fs::rename(inside, inside + ".kept");
  fs::create_directory_symlink(dir_ / "outside", inside);
  EXPECT_EQ(Restore(AnsiString(), false), -1);
  EXPECT_NE(message_.find("is not inside the backup folder"), std::string::npos) << message_;
  EXPECT_EQ(FileBytes(dir_ / "outside/keep.txt"), "keep");
  fs::remove(inside);
  fs::rename(inside + ".kept", inside);
  // The phone's own folder chosen by hand is used as it stands.
  EXPECT_EQ(Restore(AnsiString(inside), true), 0) << message_;
  EXPECT_TRUE(fs::exists(inside + "/BACKUP.LST"));
}

TEST_F(FactoryFlows, MissingBackupFolderFailsTheRestore) {
  Serve();
  EXPECT_EQ(Restore(AnsiString(), false), -1);
  EXPECT_EQ(message_,
            "Backup folder does not exist. Please select the option "
            "'Backup->Download/Format->Restore' to backup first.");
}

TEST_F(FactoryFlows, FolderLeftBehindDoesNotFailASucceededRestore) {
  Serve();
  const Files original = FolderFiles(Factory());
  ASSERT_EQ(Backup(), 0) << message_;
  fs::create_directories(fs::path(folder_.str()) / "notes");  // the folder cannot be removed
  ASSERT_EQ(Restore(AnsiString(), false), 0);
  EXPECT_EQ(message_.rfind("Failed to remove Backup folder!", 0), 0u) << message_;
  EXPECT_NE(message_.find("The restore succeeded"), std::string::npos);
  EXPECT_EQ(FolderFiles(Factory()), original);
}

// --------------------------------------------------- upload and reset

TEST_F(FactoryFlows, UploadSendsTheIniFilesAndShowsTheIds) {
  Serve();
  fs::create_directories(dir_ / "config/kestrin/files");
  std::ofstream(dir_ / "config/kestrin/files/custom.cfg") << "custom settings";
  std::ofstream(dir_ / "config/kestrin/BACKUP.INI")
      << "[Backup]\nFiles = *\n[Upload]\nCUSTOM.CFG = files\\custom.cfg\n";
  g_UploadOption = 2;
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "MAC_ADDRESS: 00:0C:29:4F:8E:35 (WLAN)"));
    Run(OP_DOWNLOAD);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_NE(script.Asked()[0].text.Pos("(SIM1)"), 0);
  }
  EXPECT_EQ(FileBytes(dir_ / "phone/uploads/CUSTOM.CFG"), "custom settings");
  EXPECT_EQ(window_.gauge_progress, 100);
  EXPECT_EQ(window_.velka_status, "更新完成");
}

TEST_F(FactoryFlows, ResetBeforeAnUploadKeepsItsConnectionForTheUpload) {
  Serve();
  fs::create_directories(dir_ / "config/kestrin/files");
  std::ofstream(dir_ / "config/kestrin/files/custom.cfg") << "after the reset";
  std::ofstream(dir_ / "config/kestrin/BACKUP.INI") << "[Upload]\nCUSTOM.CFG = files\\custom.cfg\n";
  g_FormatOption = 1;  // format with the reset action, then upload
  g_UploadOption = 1;
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "MAC_ADDRESS: "));
    Run(OP_FORMAT);
  }
  EXPECT_EQ(FolderFiles(Factory()), FolderFiles(dir_ / "phone/factory_default"));
  EXPECT_EQ(FileBytes(dir_ / "phone/uploads/CUSTOM.CFG"), "after the reset");
  const auto reset = std::find(window_.captions.begin(), window_.captions.end(),
                               "Reset NVRAM to factory default settings ...");
  const auto upload = std::find(window_.captions.begin(), window_.captions.end(),
                                "Enter ZELTO to Upload Files ...");
  ASSERT_NE(reset, window_.captions.end());
  ASSERT_NE(upload, window_.captions.end());
  EXPECT_LT(reset, upload);
}

TEST_F(FactoryFlows, ResetToFactoryDefaultBlanksTheFactoryData) {
  Serve();
  ASSERT_NE(FolderFiles(Factory()), FolderFiles(dir_ / "phone/factory_default"));
  g_FormatOption = 1;  // plain format with the reset action
  {
    vcl_test::Script quiet;
    Run(OP_FORMAT);
  }
  EXPECT_EQ(FolderFiles(Factory()), FolderFiles(dir_ / "phone/factory_default"));
  EXPECT_EQ(window_.velka_status, "更新完成");
  EXPECT_TRUE(std::count(window_.captions.begin(), window_.captions.end(),
                         "Reset NVRAM to factory default settings ..."));
}

// ------------------------------------------------------ compound road

TEST_F(FactoryFlows, BackupDownloadRestoreKeepsTheFactoryDataByteForByte) {
  Serve();
  LoadForDownload();
  const Files original = FolderFiles(Factory());
  g_BackupRestoreOption = 1;
  g_FormatAfterDownloadOption = 1;  // the restore resets the phone first
  {
    vcl_test::Script quiet;
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  EXPECT_EQ(FolderFiles(Factory()), original);
  for (const char* stage :
       {"Enter Zelto to Backup Calibration Data ...", "Reset NVRAM to factory default settings ...",
        "Enter Zelto to Restore Calibration Data ..."}) {
    EXPECT_TRUE(std::count(window_.captions.begin(), window_.captions.end(), stage)) << stage;
  }
  EXPECT_TRUE(EntriesOf(Root()).empty()) << "the restore removed the backup";
}

// A road with one step that fails: the one message of the run says which
// steps are done and which option to use next.
struct FailingRoad {
  const char* name;
  int operation;
  int backup_restore;
  int upload;
  const char* failing_command;     // of the phone, failed once with status 4
  std::vector<const char*> texts;  // the road's message holds each
  bool format_reported = false;    // the format's report is shown before it
};

void PrintTo(const FailingRoad& road, std::ostream* out) {
  *out << road.name;
}

class FailingRoads : public FactoryFlows, public ::testing::WithParamInterface<FailingRoad> {};

TEST_P(FailingRoads, TheMessageSaysWhatIsDone) {
  const FailingRoad& road = GetParam();
  Serve();
  LoadForDownload();
  // A manual format of the flash's first block: the format's own step.
  g_FormatOption = FORMAT_FAT_MANUAL;
  g_FormatStartAddr = 0;
  g_FormatLength = 0x1000;
  if (road.backup_restore == STEP_THEN_RESTORE) {
    // The chosen folder to restore: a backup made before.
    ASSERT_EQ(Backup(), 0) << message_;
    window_.launch.m_RestoreFolder = folder_;
  }
  fs::create_directories(dir_ / "config/kestrin/files");
  std::ofstream(dir_ / "config/kestrin/files/custom.cfg") << "custom settings";
  std::ofstream(dir_ / "config/kestrin/BACKUP.INI")
      << "[Backup]\nFiles = *\n[Upload]\nCUSTOM.CFG = files\\custom.cfg\n";
  g_BackupRestoreOption = road.backup_restore;
  g_UploadOption = road.upload;
  phone_->handset().faults().FailNext(road.failing_command, 4);
  vcl_test::Script script;
  if (road.format_reported) script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Format"));
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK));
  Run(road.operation);
  ASSERT_FALSE(script.Asked().empty());
  const std::string shown = script.Asked().back().text.str();
  for (const char* text : road.texts) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << " not in:\n" << shown;
  }
  EXPECT_NE(window_.velka_status, "更新完成");
}

const char kFolderLine[] = "The backup folder path is: ";

INSTANTIATE_TEST_SUITE_P(
    Compound, FailingRoads,
    ::testing::Values(
        FailingRoad{"backup, download fails",
                    OP_DOWNLOAD,
                    BACKUP_STEP_RESTORE,
                    UPLOAD_NONE,
                    "write",
                    {"Already Backup! Watch dog reset might not work.",
                     "please call for help.\n The backup folder path is: /"}},
        FailingRoad{"backup, download, restore fails",
                    OP_DOWNLOAD,
                    BACKUP_STEP_RESTORE,
                    UPLOAD_NONE,
                    "eng_write_file",
                    {"ZELTO ERROR: ",
                     "Download Succeed! Please try 'Restore Only' option. If the condition is the "
                     "same, please call for help.\n",
                     kFolderLine}},
        FailingRoad{"download fails before the restore",
                    OP_DOWNLOAD,
                    STEP_THEN_RESTORE,
                    UPLOAD_NONE,
                    "write",
                    {"Already Backup! Please try again. If the condition is the same, please "
                     "call for help\n"}},
        FailingRoad{"download, restore fails",
                    OP_DOWNLOAD,
                    STEP_THEN_RESTORE,
                    UPLOAD_NONE,
                    "eng_write_file",
                    {"Download Succeed! Please try 'Restore Only' option."}},
        FailingRoad{"download, upload fails",
                    OP_DOWNLOAD,
                    BACKUP_RESTORE_NONE,
                    STEP_THEN_UPLOAD,
                    "eng_write_file",
                    {"Download Succeed! Please try the 'Upload Only' option. If the condition is "
                     "the same, please call for help.\n"}},
        FailingRoad{"backup, format fails",
                    OP_FORMAT,
                    BACKUP_STEP_RESTORE,
                    UPLOAD_NONE,
                    "format",
                    {"Already Backuped! Please try 'Download/Format->Restore' option. If the "
                     "condition is the same, please call for help.\nThe backup folder path is: /"}},
        FailingRoad{"backup, format, restore fails",
                    OP_FORMAT,
                    BACKUP_STEP_RESTORE,
                    UPLOAD_NONE,
                    "eng_write_file",
                    {"Format Succeed! Please try 'Restore Only' option.", kFolderLine},
                    true},
        FailingRoad{"format fails before the restore",
                    OP_FORMAT,
                    STEP_THEN_RESTORE,
                    UPLOAD_NONE,
                    "format",
                    {"Format failed. If the condition is the same, please call for help.\n"}},
        FailingRoad{"format, restore fails",
                    OP_FORMAT,
                    STEP_THEN_RESTORE,
                    UPLOAD_NONE,
                    "eng_write_file",
                    {"Format Succeed! Please try 'Restore Only' option."},
                    true},
        FailingRoad{"format, upload fails",
                    OP_FORMAT,
                    BACKUP_RESTORE_NONE,
                    STEP_THEN_UPLOAD,
                    "eng_write_file",
                    {"Format Succeed! Please try the 'Upload Only' option and press 'Download "
                     "Key'."},
                    true}),
    [](const ::testing::TestParamInfo<FailingRoad>& info) { return CaseName(info.param.name); });

// -------------------------------------------------------------- stops

TEST_F(FactoryFlows, StopDuringABackupKeepsTheEarlierOne) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  const std::string folder = folder_.str();
  const Files first = FolderFiles(folder);
  g_DownloadWithoutBattery = 1;
  g_BackupRestoreOption = 1;
  g_FormatOption = 1;
  window_.on_panel = [](int, const AnsiString& text) {
    if (text.Pos("Current Backup File : 1") != 0) g_StopFlag.store(STOP_REQUEST_VALUE);
  };
  {
    vcl_test::Script quiet;  // a stopped run shows nothing
    Run(OP_FORMAT);
  }
  EXPECT_EQ(FolderFiles(folder), first);
  EXPECT_EQ(EntriesOf(Root()), std::vector<std::string>{"NV0123456789ABCD"});
  EXPECT_FALSE(std::count(window_.captions.begin(), window_.captions.end(),
                          "Enter Zelto to Restore Calibration Data ..."));
}

TEST_F(FactoryFlows, StopDuringARestoreKeepsTheBackup) {
  Serve();
  ASSERT_EQ(Backup(), 0) << message_;
  const std::string folder = folder_.str();
  const Files first = FolderFiles(folder);
  g_BackupRestoreOption = 3;  // restore only
  window_.on_panel = [](int, const AnsiString& text) {
    if (text.Pos("Current Restore File : 1") != 0) g_StopFlag.store(STOP_REQUEST_VALUE);
  };
  {
    // No report of the stopped status; only the road's advice.
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Already Backuped! Please try again."));
    Run(OP_DOWNLOAD);
  }
  EXPECT_EQ(FolderFiles(folder), first);
}

TEST_F(FactoryFlows, StopDuringAnUploadSendsNoMoreFiles) {
  Serve();
  fs::create_directories(dir_ / "config/kestrin/files");
  std::ofstream(dir_ / "config/kestrin/files/a.cfg") << std::string(40000, 'a');
  std::ofstream(dir_ / "config/kestrin/files/b.cfg") << std::string(40000, 'b');
  std::ofstream(dir_ / "config/kestrin/BACKUP.INI")
      << "[Upload]\nA.CFG = files\\a.cfg\nB.CFG = files\\b.cfg\n";
  g_UploadOption = 2;
  window_.on_panel = [](int, const AnsiString& text) {
    if (text.Pos("Current Upload File : 1") != 0) g_StopFlag.store(STOP_REQUEST_VALUE);
  };
  {
    vcl_test::Script quiet;  // neither a report nor the IMEI message
    Run(OP_DOWNLOAD);
  }
  EXPECT_NE(window_.velka_status, "更新完成");
  EXPECT_FALSE(fs::exists(dir_ / "phone/uploads/B.CFG"));
}

}  // namespace
