// A stop ends every engineering-mode call promptly, also while the phone is
// silent and nobody calls ZELTO_CancelBlockingCall: the calls that take no
// stop flag of their own watch the one the connect was given.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "norvane/stop_while_silent.h"
#include "zelto_phone.h"

namespace zelto_test {
namespace {

class ZeltoStopTest;

struct ZeltoStopCase {
  const char* what;
  const char* silent_at;  // the phone's command at which it goes silent
  std::function<int(ZeltoStopTest&)> call;
  bool connected = true;  // the call runs on a connection made first
  bool backup_first = false;
  int status = ZELTO_CANCELLED;
};

void PrintTo(const ZeltoStopCase& c, std::ostream* os) {
  *os << c.what;
}

class ZeltoStopTest : public ZeltoPhoneTest, public ::testing::WithParamInterface<ZeltoStopCase> {
 public:
  int ConnectNow() { return Connect(); }

  int Backup() {
    ZeltoBackupArg arg{ini_.c_str(), folder_backup_.c_str(), nullptr, nullptr};
    return ZELTO_BackupCalibration(&arg, &stop_);
  }

  int Restore() {
    ZeltoRestoreArg arg{ini_.c_str(), folder_backup_.c_str(), nullptr, nullptr};
    return ZELTO_RestoreCalibration(&arg, &stop_);
  }

  int Upload() {
    ZeltoUploadArg arg{};
    arg.m_pIniFilePath = upload_ini_.c_str();
    return ZELTO_UploadFiles(&arg, &stop_);
  }

  void SetUp() override {
    const std::string dir = FreshFolder("host");
    ini_ = dir + "/BACKUP.INI";
    std::ofstream(ini_) << "[Backup]\nFiles = *\n";
    upload_ini_ = dir + "/UPLOAD.INI";
    std::ofstream(upload_ini_) << "[Upload]\nCUSTOM.CFG = custom.cfg\n";
    std::ofstream(dir + "/custom.cfg") << "volume=7\n";
    folder_backup_ = dir + "/backup";
    std::filesystem::create_directories(folder_backup_);
  }

 protected:
  std::string ini_;
  std::string upload_ini_;
  std::string folder_backup_;
};

TEST_P(ZeltoStopTest, EndsTheCallWhileThePhoneIsSilent) {
  const ZeltoStopCase& c = GetParam();
  Serve();
  if (c.connected) {
    ASSERT_EQ(Connect(), ZELTO_OK);
  }
  if (c.backup_first) {
    ASSERT_EQ(Backup(), ZELTO_OK);
  }
  phone_->handset().faults().StallAt(c.silent_at);
  const stop_test::StopOutcome out = stop_test::StopWhileSilent(
      phone_->handset().faults(), stop_, [&] { return c.call(*this); }, c.what);
  ASSERT_TRUE(out.stalled) << "the call ended before the phone went silent: " << out.status;
  ASSERT_TRUE(out.returned) << "the call did not return after the stop";
  EXPECT_EQ(out.status, c.status) << ZELTO_StatusToString(out.status);
  EXPECT_TRUE(phone_->handset().faults().stalled()) << "the phone stayed silent throughout";
  // Leaving is quick too while the flag holds the stop.
  ZELTO_Disconnect();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ZeltoStopTest,
    ::testing::Values(
        ZeltoStopCase{"connect, entering engineering mode", "eng_enter",
                      [](ZeltoStopTest& t) { return t.ConnectNow(); }, false},
        ZeltoStopCase{
            "function query", "eng_query",
            [](ZeltoStopTest&) { return ZELTO_QueryTargetFunction(30000, "ZELTO_MISC_GetRID"); }},
        ZeltoStopCase{"RID", "eng_get_rid",
                      [](ZeltoStopTest&) {
                        char rid[64] = {};
                        return ZELTO_MISC_GetRID(30000, rid, sizeof rid);
                      }},
        ZeltoStopCase{"IMEI locations", "eng_imei_locations",
                      [](ZeltoStopTest&) {
                        ZeltoImeiLocation places[4] = {};
                        uint32_t count = 0;
                        return ZELTO_MISC_GetIMEILocation(30000, places, 4, &count);
                      }},
        ZeltoStopCase{"backup, listing the files", "eng_list_files",
                      [](ZeltoStopTest& t) { return t.Backup(); }},
        ZeltoStopCase{"backup, reading a file", "eng_read_file",
                      [](ZeltoStopTest& t) { return t.Backup(); }},
        ZeltoStopCase{"restore, writing a file", "eng_write_file",
                      [](ZeltoStopTest& t) { return t.Restore(); }, true, true},
        ZeltoStopCase{"upload", "eng_write_file", [](ZeltoStopTest& t) { return t.Upload(); }},
        ZeltoStopCase{"reset to factory default, with the flag only", "eng_reset_factory",
                      [](ZeltoStopTest&) { return ZELTO_ResetToFactoryDefault(40000); }},
        ZeltoStopCase{"watchdog", "eng_watchdog",
                      [](ZeltoStopTest&) {
                        const uint32_t ms = 5000;
                        return ZELTO_EnableWatchdog(30000, &ms);
                      }},
        // The connection closes all the same; the stop only cuts the goodbye short.
        ZeltoStopCase{"disconnect", "eng_leave", [](ZeltoStopTest&) { return ZELTO_Disconnect(); },
                      true, false, ZELTO_OK}),
    [](const ::testing::TestParamInfo<ZeltoStopCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
          name += *p;
        } else if (!name.empty() && name.back() != '_') {
          name += '_';
        }
      }
      return name;
    });

}  // namespace
}  // namespace zelto_test
