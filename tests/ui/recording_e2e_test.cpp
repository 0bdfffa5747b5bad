// A recorded configuration does what the window does: the window runs a
// launch against one virtual phone, the same launch is recorded, and the
// kestrin program runs the recorded file in console mode against a second
// phone that starts out the same. The flash, the factory data and the
// backup folder of the two phones are then compared.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "common/backup_folders.h"
#include "file_contents.h"
#include "recording_fixture.h"
#include "shell_run.h"
#include "ui/main_form_status.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Empty when every byte of `bytes` is `value`; else where the first other
// byte is (from `offset`).
std::string OtherByte(const std::string& bytes, char value, size_t offset = 0) {
  const size_t at = bytes.find_first_not_of(value);
  if (at == std::string::npos) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "0x%02X at 0x%zX", static_cast<unsigned char>(bytes[at]),
                offset + at);
  return text;
}

class RecordingRun : public RecordingFixture {
 protected:
  void SetUp() override {
    RecordingFixture::SetUp();
    g_ExternalClock = AUTO_DETECT_EXT_CLOCK;
  }

  void TearDown() override {
    vcl::WaitForRunningThreads();
    phone_.reset();
    RecordingFixture::TearDown();
  }

  // A phone with 1 MiB of NOR flash in the folder `name`, its factory data
  // changed from the default (so that a reset and a restore show), served
  // as COM 7. `rid`: whether it can tell its RID.
  void ServePhone(const std::string& name, bool rid) {
    phone_.reset();
    handset::Profile profile;
    for (const std::string& f : handset::AllFunctions()) {
      if (rid || f != "ZELTO_MISC_GetRID") profile.functions.push_back(f);
    }
    profile.storage = wire::StorageKind::Nor;
    profile.flash_size = 1u << 20;
    profile.block_size = 4096;
    profile.page_size = 512;
    profile.flash_name = "NRV_NOR_64M_B";
    const std::string folder = root_ + "/" + name;
    std::string error;
    fs::create_directories(folder);
    ASSERT_TRUE(handset::SaveProfile(folder, profile, &error)) << error;
    // Flash that reads 0x00, so that what a format erases shows.
    std::ofstream(folder + "/flash.bin", std::ios::binary).close();
    fs::resize_file(folder + "/flash.bin", profile.flash_size);
    phone_ = handset::TestPhone::Start(folder, &error);
    ASSERT_NE(phone_, nullptr) << error;
    ASSERT_TRUE(menu_driver::Choose(*MainForm, {"Options", "COM Port", "COM7"}));
    const fs::path calibration = fs::path(folder) / "factory/CALIB.DAT";
    std::string data = FileBytes(calibration);
    ASSERT_FALSE(data.empty());
    data[0] = static_cast<char>(data[0] ^ 0x5A);
    std::ofstream(calibration, std::ios::binary | std::ios::trunc) << data;
    initial_factory_ = Factory(name);
    ASSERT_NE(initial_factory_, FolderFiles(folder + "/factory_default"));
  }

  // A run of the window that succeeds ends with the one-button window's
  // message.
  void ExpectTheEndMessage() {
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!"));
  }

  // The window's own run of the Download button on phone "window".
  void DownloadWithTheWindow(bool rid) {
    ServePhone("window", rid);
    ASSERT_EQ(g_CommandRecordingMode, 0);
    ExpectTheEndMessage();
    ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
    ASSERT_TRUE(tboot_1::AnyAlive()) << "the window's own run started";
    vcl::WaitForRunningThreads();
    EXPECT_EQ(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成");
    phone_.reset();
  }

  // The Format button with the dialog's `choice` (and a manual range typed
  // in), OK, as the window's own run on phone "window".
  void FormatWithTheWindow(vcl::TRadioButton* TFormatOption::*choice, bool rid,
                           const char* begin = nullptr, const char* length = nullptr) {
    ServePhone("window", rid);
    ASSERT_EQ(g_CommandRecordingMode, 0);
    ExpectTheEndMessage();
    FormatFromTheDialog(choice, begin, length);
    ASSERT_TRUE(tboot_1::AnyAlive()) << "the window's own run started";
    vcl::WaitForRunningThreads();
    EXPECT_EQ(MainForm->m_OperationStatus->m_VelkaStatus, "更新完成");
    phone_.reset();
  }

  // The Download button recorded into config.xml, then run by the kestrin
  // program against phone "console"; its exit code.
  int DownloadWithTheRecording(bool rid) {
    ServePhone("console", rid);
    SwitchRecordingOn();
    RecordDownloadInto(root_ + "/config.xml");
    return RunTheRecording();
  }

  // The same with the Format button and the dialog's `choice`.
  int FormatWithTheRecording(vcl::TRadioButton* TFormatOption::*choice, bool rid) {
    ServePhone("console", rid);
    SwitchRecordingOn();
    RecordFormatInto(choice, root_ + "/config.xml");
    return RunTheRecording();
  }

  int RunTheRecording() {
    EXPECT_FALSE(tboot_1::AnyAlive()) << "a recording starts no worker";
    const std::string config = root_ + "/config.xml";
    const int code = Shell(std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin -i " + config, &output_);
    phone_.reset();
    return code;
  }

  std::string Flash(const std::string& phone) const {
    return FileBytes(root_ + "/" + phone + "/flash.bin");
  }
  Files Factory(const std::string& phone) const {
    return FolderFiles(root_ + "/" + phone + "/factory");
  }

  bool Printed(const std::string& text) const { return output_.find(text) != std::string::npos; }

  std::unique_ptr<handset::TestPhone> phone_;
  // The factory data of the phone served last, before anything ran.
  Files initial_factory_;
  std::string output_;
};

TEST_F(RecordingRun, ARecordedDownloadWritesTheFlashAsTheWindowDoes) {
  DownloadWithTheWindow(true);
  EXPECT_EQ(DownloadWithTheRecording(true), 0) << output_;
  EXPECT_TRUE(Printed("All operations are done.")) << output_;
  const std::string flash = Flash("console");
  ASSERT_FALSE(flash.empty());
  EXPECT_TRUE(flash == Flash("window")) << "the two phones' flash differ";
  EXPECT_NE(flash.find(FileBytes(work_ + "/rom/ROM")), std::string::npos) << "ROM is in the flash";
  EXPECT_EQ(Factory("console"), Factory("window"));
}

TEST_F(RecordingRun, ABackupDownloadResetRestoreKeepsTheFactoryDataAsTheWindowDoes) {
  ChooseBackupRestore("Backup -> Download/Format -> Restore");
  ChooseFormatAfterDownload(&TFormatOption::m_Radio_ResetToFactoryDefault);
  DownloadWithTheWindow(false);
  EXPECT_EQ(Factory("window"), initial_factory_) << "the window restored what it backed up";
  EXPECT_EQ(DownloadWithTheRecording(false), 0) << output_;
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded.")) << output_;
  EXPECT_TRUE(Printed("Restore succeeded.")) << output_;
  EXPECT_TRUE(Flash("console") == Flash("window")) << "the two phones' flash differ";
  EXPECT_EQ(Factory("console"), Factory("window"));
  // Both backups went to the COM number's folder of the state folder's
  // "backup", which the restore emptied.
  const std::string folder = BackupFolderOf(std::to_string(g_ComPort.load()));
  EXPECT_TRUE(Printed("Backup folder: " + folder)) << output_;
  EXPECT_TRUE(FolderFiles(folder).empty());
}

TEST_F(RecordingRun, ARecordedManualFormatErasesWhatTheWindowErases) {
  PressCtrlAlt(Qt::Key_V);  // Advanced Mode offers the manual format
  const uint32_t begin = 0x00030000;
  const uint32_t length = 0x00020000;
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Format Range:"));
  FormatWithTheWindow(&TFormatOption::m_Radio_ManualFormat, true, "0x00030000", "0x00020000");
  // The dialog keeps the range it was given.
  EXPECT_EQ(FormatWithTheRecording(&TFormatOption::m_Radio_ManualFormat, true), 0) << output_;
  const std::string flash = Flash("console");
  ASSERT_EQ(flash.size(), size_t{1} << 20);
  EXPECT_TRUE(flash == Flash("window")) << "the two phones' flash differ";
  EXPECT_EQ(OtherByte(flash.substr(begin, length), '\xFF', begin), "") << "the range is erased";
  EXPECT_EQ(OtherByte(flash.substr(0, begin), '\0'), "") << "the bytes before it are kept";
  EXPECT_EQ(OtherByte(flash.substr(begin + length), '\0', begin + length), "")
      << "the bytes after it are kept";
}

TEST_F(RecordingRun, ARecordedBackupResetRestoreKeepsTheFactoryDataAsTheWindowDoes) {
  ChooseBackupRestore("Backup -> Download/Format -> Restore");
  FormatWithTheWindow(&TFormatOption::m_Radio_ResetToFactoryDefault, true);
  EXPECT_EQ(Factory("window"), initial_factory_) << "the window restored what it backed up";
  EXPECT_EQ(FormatWithTheRecording(&TFormatOption::m_Radio_ResetToFactoryDefault, true), 0)
      << output_;
  EXPECT_TRUE(Printed("Reset-to-factory-default succeeded.")) << output_;
  EXPECT_TRUE(Printed("Restore succeeded.")) << output_;
  EXPECT_EQ(Factory("console"), initial_factory_);
  EXPECT_TRUE(Flash("console") == Flash("window")) << "the two phones' flash differ";
  // The phone told its RID: the backup went to the RID's folder.
  EXPECT_TRUE(Printed("Backup folder: " + BackupFolderOf("NV0123456789ABCD"))) << output_;
}

}  // namespace
