// The Zelto library against a virtual phone on a pty pair: the connection,
// RID and IMEI locations, the function query, backup, reset and restore,
// upload, cancel, and faults on the line.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/norvane/mio.h"
#include "platform/win/temp_folder.h"
#include "zelto_phone.h"

namespace zelto_test {
namespace {

using FileCount = std::pair<int, int>;

void CountFiles(uint8_t total, uint8_t current, void* user) {
  static_cast<std::vector<FileCount>*>(user)->emplace_back(total, current);
}

class EngineeringTest : public ZeltoPhoneTest {
 protected:
  // BACKUP.INI beside the test's files.
  std::string WriteIni(const std::string& text) {
    const std::string path = dir_ / "BACKUP.INI";
    std::ofstream(path) << text;
    return path;
  }
  std::string BackupFolder() {
    const std::string folder = dir_ / "backup";
    std::filesystem::create_directories(folder);
    return folder;
  }

  TempFolder dir_;
};

TEST_F(EngineeringTest, BackupResetRestoreBringsBackTheFactoryDataByteForByte) {
  Serve();
  const auto original = FolderFiles(factory());
  const auto defaults = FolderFiles(folder_ + "/factory_default");
  ASSERT_EQ(original.size(), 3u);
  ASSERT_NE(original, defaults);
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);

  std::vector<FileCount> counts;
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), CountFiles, &counts};
  ASSERT_EQ(ZELTO_QueryTargetFunction(5000, "ZELTO_MISC_GetIMEILocation"), ZELTO_OK);
  ASSERT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_OK);
  EXPECT_EQ(counts, (std::vector<FileCount>{{3, 1}, {3, 2}, {3, 3}}));
  ZeltoResult result{};
  ASSERT_EQ(ZELTO_GetBackupResult((folder + "\\").c_str(), &result), ZELTO_OK);
  EXPECT_EQ(result.m_file_count, 3u);
  EXPECT_EQ(result.m_imei_location_count, 2u);
  EXPECT_EQ(result.m_total_bytes, 4096u + 2048u + 64u);
  for (const auto& [name, bytes] : original) EXPECT_EQ(ReadBytes(folder + "/" + name), bytes);

  ASSERT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_OK);
  EXPECT_EQ(FolderFiles(factory()), defaults);

  counts.clear();
  ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), CountFiles, &counts};
  ASSERT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_OK);
  EXPECT_EQ(counts, (std::vector<FileCount>{{3, 1}, {3, 2}, {3, 3}}));
  ASSERT_EQ(ZELTO_GetRestoreResult(folder.c_str(), &result), ZELTO_OK);
  EXPECT_EQ(FolderFiles(factory()), original);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
}

TEST_F(EngineeringTest, BackupTakesTheFilesTheIniNames) {
  Serve();
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  std::string ini = WriteIni("; ours\n[Backup]\nFiles = CALIB.DAT, IMEI.DAT\n[Other]\nx=1\n");
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_BackupCalibrationNoImeiLocation(&backup, &stop_), ZELTO_OK);
  auto files = FolderFiles(folder);
  EXPECT_EQ(files.count("CALIB.DAT"), 1u);
  EXPECT_EQ(files.count("IMEI.DAT"), 1u);
  EXPECT_EQ(files.count("RF_TABLE.DAT"), 0u);
  ZeltoResult result{};
  ASSERT_EQ(ZELTO_GetBackupResult(folder.c_str(), &result), ZELTO_OK);
  EXPECT_EQ(result.m_imei_location_count, 0u);

  struct Case {
    const char* ini;
    int status;
  };
  for (const Case& c : {Case{"[Backup]\nFiles = NOPE.DAT\n", ZELTO_TARGET_ERROR},
                        Case{"[Backup]\nFiles = ../escape\n", ZELTO_INI_FILE_ERROR},
                        Case{"[Backup\n", ZELTO_INI_FILE_ERROR}}) {
    ini = WriteIni(c.ini);
    ZeltoBackupArg bad{ini.c_str(), folder.c_str(), nullptr, nullptr};
    EXPECT_EQ(ZELTO_BackupCalibration(&bad, &stop_), c.status) << c.ini;
  }
  // Without BACKUP.INI (console mode's default is no path) every file is taken.
  const std::string missing_ini = dir_ / "none.ini";
  for (const char* path : {missing_ini.c_str(), ""}) {
    ZELTO_ClearBackupFolder(folder.c_str());
    ZeltoBackupArg no_ini{path, folder.c_str(), nullptr, nullptr};
    EXPECT_EQ(ZELTO_BackupCalibration(&no_ini, &stop_), ZELTO_OK) << path;
    EXPECT_EQ(FolderFiles(folder).size(), 4u) << path;  // three files and the list
  }
  ini = WriteIni("[Backup]\nFiles=*\n");
  const std::string no_folder = dir_ / "no-folder";
  ZeltoBackupArg bad_folder{ini.c_str(), no_folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_BackupCalibration(&bad_folder, &stop_), ZELTO_FOLDER_ERROR);
}

TEST_F(EngineeringTest, RestoreRefusesADamagedBackupBeforeWritingAnything) {
  Serve();
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_OK);
  ASSERT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_OK);
  const auto after_reset = FolderFiles(factory());

  std::vector<uint8_t> damaged = ReadBytes(folder + "/RF_TABLE.DAT");
  damaged[100] ^= 0x01;
  std::ofstream(folder + "/RF_TABLE.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), damaged.size());
  ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_BACKUP_INCOMPLETE);
  EXPECT_EQ(FolderFiles(factory()), after_reset);
  ZeltoResult result{};
  EXPECT_EQ(ZELTO_GetBackupResult(folder.c_str(), &result), ZELTO_BACKUP_INCOMPLETE);
  EXPECT_STREQ(result.m_bad_file, "RF_TABLE.DAT");
  // The phone still holds the reset state, not what the backup lists.
  EXPECT_EQ(ZELTO_GetRestoreResult(folder.c_str(), &result), ZELTO_RESTORE_MISMATCH);
  EXPECT_STREQ(result.m_bad_file, "CALIB.DAT");

  std::filesystem::remove(folder + "/BACKUP.LST");
  EXPECT_EQ(ZELTO_RestoreCalibrationNoImeiLocation(&restore, &stop_), ZELTO_BACKUP_INCOMPLETE);
}

TEST_F(EngineeringTest, RidOfThePhone) {
  struct Case {
    const char* ini;  // the [engineering] rid line
    uint32_t length;
    int status;
    std::string rid;
  };
  const Case cases[] = {
      {"", 16, ZELTO_OK, "NV0123456789ABCD"},
      {"rid = 4711-A_b\n", 16, ZELTO_OK, "4711-A_b"},
      {"rid = 0123456789abcdef\n", 16, ZELTO_OK, "0123456789abcdef"},
      {"rid =\n", 16, ZELTO_OK, ""},
      {"rid = 0123456789abcdef\n", 8, ZELTO_BUFFER_TOO_SMALL, ""},
  };
  for (const Case& c : cases) {
    Serve(Without({}), std::string("[engineering]\n") + c.ini);
    ASSERT_EQ(Connect(), ZELTO_OK);
    char buffer[50] = {};
    EXPECT_EQ(ZELTO_MISC_GetRID(2000, buffer, c.length), c.status) << c.ini;
    if (c.status == ZELTO_OK) {
      EXPECT_EQ(std::string(buffer), c.rid) << c.ini;
    }
    EXPECT_EQ(ZELTO_MISC_GetRID(2000, nullptr, 16), ZELTO_INVALID_ARGUMENT);
    ZELTO_Disconnect();
    TearDown();
  }
}

TEST_F(EngineeringTest, FaultsOfTheProfileReachEngineeringCalls) {
  handset::Profile profile = Without({});
  profile.faults.fail_command = "eng_get_rid";
  profile.faults.fail_status = 3039;
  Serve(profile);
  ASSERT_EQ(Connect(), ZELTO_OK);
  char rid[50] = {};
  EXPECT_EQ(ZELTO_MISC_GetRID(2000, rid, 16), ZELTO_TARGET_ERROR);
  EXPECT_EQ(ZELTO_MISC_GetRID(2000, rid, 16), ZELTO_OK);  // the fault hits the first call only
  EXPECT_STREQ(rid, "NV0123456789ABCD");
}

TEST_F(EngineeringTest, ImeiLocationsOfTheProfile) {
  Serve(Without({}),
        "[engineering]\nimei_locations = IMEI.DAT:0:15, CALIB.DAT:0x100:15, IMEI.DAT:32:15\n");
  ASSERT_EQ(Connect(), ZELTO_OK);
  ZeltoImeiLocation places[4] = {};
  uint32_t count = 0;
  ASSERT_EQ(ZELTO_MISC_GetIMEILocation(5000, places, 4, &count), ZELTO_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_STREQ(places[1].m_file_name, "CALIB.DAT");
  EXPECT_EQ(places[1].m_offset, 0x100u);
  EXPECT_EQ(places[1].m_length, 15u);
  EXPECT_EQ(ZELTO_MISC_GetIMEILocation(5000, places, 2, &count), ZELTO_BUFFER_TOO_SMALL);
  EXPECT_EQ(count, 3u);
}

TEST_F(EngineeringTest, FunctionQueryAnswersByTheProfile) {
  Serve(Without({"ZELTO_MISC_GetIMEILocation", "ZELTO_MISC_GetRID", "ZELTO_EnableWatchdog",
                 "ZELTO_UsbAfterBackup"}));
  ASSERT_EQ(Connect(), ZELTO_OK);
  struct Case {
    const char* function;
    int answer;
  };
  for (const Case& c :
       {Case{"ZELTO_MISC_GetIMEILocation", ZELTO_FUNCTION_NOT_SUPPORTED},
        Case{"ZELTO_MISC_GetRID", ZELTO_FUNCTION_NOT_SUPPORTED},
        Case{"ZELTO_BackupCalibration", ZELTO_OK}, Case{"ZELTO_ResetToFactoryDefault", ZELTO_OK},
        Case{"NO_SUCH_FUNCTION", ZELTO_FUNCTION_NOT_SUPPORTED}}) {
    EXPECT_EQ(ZELTO_QueryTargetFunction(500, c.function), c.answer) << c.function;
  }
  EXPECT_EQ(ZELTO_QueryTargetFunction(500, ""), ZELTO_INVALID_ARGUMENT);
  // Calls of the withheld functions answer 31; the variants without IMEI
  // locations work.
  char rid[50] = {};
  uint32_t count = 0, watchdog = 5000;
  EXPECT_EQ(ZELTO_MISC_GetRID(2000, rid, 16), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_MISC_GetIMEILocation(5000, nullptr, 0, &count), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_EnableWatchdog(5000, &watchdog), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_UsbAfterBackup(5000, 0), ZELTO_FUNCTION_NOT_SUPPORTED);
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_BackupCalibrationNoImeiLocation(&backup, &stop_), ZELTO_OK);
  ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_RestoreCalibrationNoImeiLocation(&restore, &stop_), ZELTO_OK);
}

TEST_F(EngineeringTest, WithheldFactoryFunctionsAnswer31) {
  Serve(Without({"ZELTO_BackupCalibration", "ZELTO_RestoreCalibration", "ZELTO_UploadFiles",
                 "ZELTO_ResetToFactoryDefault"}));
  ASSERT_EQ(Connect(), ZELTO_OK);
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_BackupCalibrationNoImeiLocation(&backup, &stop_), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_FALSE(std::filesystem::exists(folder + "/BACKUP.LST"));
  EXPECT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_FUNCTION_NOT_SUPPORTED);
  ZeltoUploadArg upload{};
  upload.m_pIniFilePath = ini.c_str();
  EXPECT_EQ(ZELTO_UploadFiles(&upload, &stop_), ZELTO_FUNCTION_NOT_SUPPORTED);
}

struct UploadSeen {
  std::vector<FileCount> files;
  std::string text;  // IMEI and MAC lines as the callbacks got them
  int last_percent = -1;
  uint32_t last_done = 0, last_total = 0;
};

int SeeImeis(uint32_t count, const char* const* names, const char* const* values, void* user) {
  auto* seen = static_cast<UploadSeen*>(user);
  for (uint32_t i = 0; i < count; ++i) {
    seen->text +=
        std::string(names[i] ? names[i] : "-") + "=" + (values[i] ? values[i] : "-") + ";";
  }
  return 0;
}

int SeeMac(const char* message, const char* mac, void* user) {
  static_cast<UploadSeen*>(user)->text += std::string("MAC ") + mac + " (" + message + ")";
  return 0;
}

int SeePercent(uint8_t percent, uint32_t done, uint32_t total, uint32_t, void* user) {
  auto* seen = static_cast<UploadSeen*>(user);
  EXPECT_GE(percent, seen->last_percent);
  seen->last_percent = percent;
  seen->last_done = done;
  seen->last_total = total;
  return 0;
}

void SeeFile(uint8_t total, uint8_t current, void* user) {
  static_cast<UploadSeen*>(user)->files.emplace_back(total, current);
}

TEST_F(EngineeringTest, UploadSendsTheNamedFilesAndReportsImeisAndMac) {
  Serve();
  std::filesystem::create_directories(dir_ / "files");
  std::vector<uint8_t> big(70000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 13 + 1);
  std::ofstream(dir_ / "files/big.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(big.data()), big.size());
  std::ofstream(dir_ / "custom.cfg") << "volume=7\n";
  const std::string ini = WriteIni("[Upload]\nCUSTOM.CFG = custom.cfg\nBIG.BIN = files\\big.bin\n");
  ASSERT_EQ(Connect(), ZELTO_OK);

  UploadSeen seen;
  ZeltoUploadArg upload{ini.c_str(), SeeFile, &seen,  SeeImeis, &seen,
                        SeePercent,  &seen,   SeeMac, &seen};
  ASSERT_EQ(ZELTO_UploadFiles(&upload, &stop_), ZELTO_OK);
  EXPECT_EQ(seen.files, (std::vector<FileCount>{{2, 1}, {2, 2}}));
  EXPECT_EQ(seen.last_percent, 100);
  EXPECT_EQ(seen.last_done, seen.last_total);
  EXPECT_EQ(seen.last_total, big.size() + 9);
  EXPECT_EQ(ReadBytes(folder_ + "/uploads/BIG.BIN"), big);
  EXPECT_EQ(ReadBytes(folder_ + "/uploads/CUSTOM.CFG").size(), 9u);
  EXPECT_EQ(seen.text, "SIM1=356938035643809;SIM2=356938035643817;MAC 00:0C:29:4F:8E:35 (WLAN)");

  const std::string missing = WriteIni("[Upload]\nX.BIN = nowhere.bin\n");
  ZeltoUploadArg bad{};
  bad.m_pIniFilePath = missing.c_str();
  EXPECT_EQ(ZELTO_UploadFiles(&bad, &stop_), ZELTO_FILE_READ_ERROR);
}

TEST_F(EngineeringTest, OneConnectionAtATime) {
  Serve();
  ASSERT_EQ(Connect(), ZELTO_OK);
  EXPECT_EQ(Connect(), ZELTO_ALREADY_CONNECTED);
  EXPECT_EQ(ZELTO_QueryTargetFunction(500, "ZELTO_MISC_GetRID"), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_CONNECTED);
  // The phone went back to its boot ROM: a new connection works.
  ASSERT_EQ(Connect(), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
}

TEST_F(EngineeringTest, UsbConnectionWhenThePhoneOffersIt) {
  Serve();
  ZeltoUsbConnectArg arg{};
  arg.m_com_port = static_cast<uint32_t>(phone_->com());
  arg.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
  arg.m_boot_arg.m_usb_enable = 1;
  arg.m_ms_connect_timeout = 20000;
  ZeltoUsbConnectResult result{};
  ASSERT_EQ(ZELTO_ConnectWithTargetUsb(&arg, &stop_, &result), ZELTO_OK);
  EXPECT_EQ(result.m_boot_result.m_bbchip_type, static_cast<BBCHIP_TYPE>(10));
  EXPECT_STREQ(result.m_boot_result.m_chip_name, "QN418");
  EXPECT_EQ(ZELTO_UsbAfterBackup(5000, 0), ZELTO_OK);
  const uint32_t watchdog = 5000;
  EXPECT_EQ(ZELTO_EnableWatchdog(5000, &watchdog), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
  TearDown();

  Serve(Without({"ZELTO_ConnectWithTargetUsb"}));
  EXPECT_EQ(ZELTO_ConnectWithTargetUsb(&arg, &stop_, &result), ZELTO_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_CONNECTED);
  EXPECT_EQ(Connect(), ZELTO_OK);
}

TEST_F(EngineeringTest, TheWatchdogRestartsAUsbPhoneOnceEngineeringModeEnds) {
  Serve(Without({}), "", /*usb=*/true);
  ASSERT_TRUE(phone_->server().WaitForLine(true, std::chrono::seconds(5)));
  ZeltoUsbConnectArg arg{};
  arg.m_com_port = static_cast<uint32_t>(phone_->com());
  arg.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
  arg.m_boot_arg.m_usb_enable = 1;
  arg.m_ms_connect_timeout = 20000;
  ZeltoUsbConnectResult result{};
  ASSERT_EQ(ZELTO_ConnectWithTargetUsb(&arg, &stop_, &result), ZELTO_OK);
  const int lines = phone_->server().lines_made();
  const uint32_t watchdog = 5000;
  ASSERT_EQ(ZELTO_EnableWatchdog(5000, &watchdog), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
  // The phone restarts: its USB port goes away and a new one comes.
  ASSERT_TRUE(phone_->server().WaitForLine(false, std::chrono::seconds(5)));
  ASSERT_TRUE(phone_->server().WaitForLine(true, std::chrono::seconds(5)));
  EXPECT_EQ(phone_->server().lines_made(), lines + 1);
  ASSERT_EQ(ZELTO_ConnectWithTargetUsb(&arg, &stop_, &result), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
}

TEST_F(EngineeringTest, ConnectChecksTheChipAndTheAuthentication) {
  Serve();
  ZeltoConnectArg arg = UartConnectArg(phone_->com());
  ZeltoConnectResult result{};
  arg.m_boot_arg.m_bbchip_type = static_cast<BBCHIP_TYPE>(12);  // the phone is 10
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_BOOT_FAILED);
  EXPECT_EQ(result.m_boot_result.m_bbchip_type, static_cast<BBCHIP_TYPE>(10));
  TearDown();

  handset::Profile secured = Without({});
  secured.auth_required = true;
  Serve(secured);
  arg = UartConnectArg(phone_->com());
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_AUTH_FAILED);
  TearDown();

  Serve(secured);
  arg.m_boot_arg.m_cb_challenge = [](const uint8_t*, uint32_t, uint8_t* answer, uint32_t,
                                     uint32_t* len, void*) {
    answer[0] = 0x42;  // not the keyed MAC
    *len = 1;
    return 0;
  };
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_AUTH_FAILED);
  TearDown();

  // The Vaxa pair answers with the keyed MAC the phone expects.
  setenv("KESTRIN_CHALLENGE_KEY_FILE", (dir_ / "no-such.key").c_str(), 1);
  Serve(secured);
  arg.m_boot_arg.m_cb_challenge = Vaxa_Challenge;
  arg.m_boot_arg.m_cb_challenge_end = Vaxa_ChallengeEnd;
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_OK);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);
  unsetenv("KESTRIN_CHALLENGE_KEY_FILE");
}

// The window's power-on hook: the bridge library's pulse on the open port.
int PulseThroughTheBridge(COM_HANDLE port, void* user) {
  const std::string path = std::string(KESTRIN_BINARY_DIR) + "/bin/" + MIO_LIBRARY_FILE;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return 1;
  auto pull = reinterpret_cast<mio_pull_t>(dlsym(module, MIO_PULL_ENTRY));
  int failures = pull == nullptr;
  if (pull != nullptr) {
    failures += pull(port, MIO_LINE_POWER_KEY, 1) != MIO_OK;
    failures += pull(port, MIO_LINE_POWER_KEY, 0) != MIO_OK;
    failures += pull(port, MIO_LINE_POWER_ENABLE, 1) != MIO_OK;
  }
  dlclose(module);
  ++*static_cast<int*>(user);
  return failures == 0 ? 0 : 1;
}

TEST_F(EngineeringTest, ThePowerOnHookPowersThePhoneThroughTheBridge) {
  Serve();
  ZeltoConnectArg arg = UartConnectArg(phone_->com());
  int calls = 0;
  arg.m_boot_arg.m_cb_power_on = PulseThroughTheBridge;
  arg.m_boot_arg.m_cb_power_on_arg = &calls;
  ZeltoConnectResult result{};
  ASSERT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_OK);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(
      phone_->handset().extensions().power_line().WaitForPowerOns(1, std::chrono::seconds(5)));
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_OK);

  // A hook that answers 1 stops the connect.
  arg.m_boot_arg.m_cb_power_on = [](COM_HANDLE, void*) { return 1; };
  EXPECT_EQ(ZELTO_ConnectWithTarget(&arg, &stop_, &result), ZELTO_CANCELLED);
  EXPECT_EQ(ZELTO_Disconnect(), ZELTO_NOT_CONNECTED);
}

TEST_F(EngineeringTest, CancelEndsAWaitingCallPromptly) {
  Serve();
  ASSERT_EQ(Connect(), ZELTO_OK);
  // A cancel while nothing runs does not touch the next call.
  EXPECT_EQ(ZELTO_CancelBlockingCall(), ZELTO_OK);
  ASSERT_EQ(ZELTO_QueryTargetFunction(500, "ZELTO_MISC_GetRID"), ZELTO_OK);

  phone_->handset().faults().StallAfter(0);  // the phone goes silent
  std::promise<void> calling;
  const auto started = std::chrono::steady_clock::now();
  auto reset = std::async(std::launch::async, [&calling] {
    calling.set_value();
    return ZELTO_ResetToFactoryDefault(40000);
  });
  calling.get_future().wait();
  // The cancel only reaches a call that is waiting; repeat it until the
  // call has returned.
  while (reset.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    ZELTO_CancelBlockingCall();
  }
  EXPECT_EQ(reset.get(), ZELTO_CANCELLED);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(EngineeringTest, TheCallersStopFlagEndsABackup) {
  Serve();
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  // The stop is asked for while the first file is being saved.
  struct Stopper {
    ZeltoStopFlag* stop;
  } stopper{&stop_};
  ZeltoBackupArg backup{
      ini.c_str(), folder.c_str(),
      [](uint8_t, uint8_t, void* user) { static_cast<Stopper*>(user)->stop->store(9876); },
      &stopper};
  EXPECT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_CANCELLED);
  EXPECT_FALSE(std::filesystem::exists(folder + "/BACKUP.LST"));
  ZeltoResult result{};
  EXPECT_EQ(ZELTO_GetBackupResult(folder.c_str(), &result), ZELTO_BACKUP_INCOMPLETE);
}

// A phone busy for a moment is asked again, as the Kolm library does: the
// backup and the restore go through, byte for byte.
TEST_F(EngineeringTest, ABusyMomentIsAskedAgainAndBackupAndRestoreComplete) {
  Serve();
  const auto original = FolderFiles(factory());
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  phone_->handset().faults().AnswerBusy(2);
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_OK);
  for (const auto& [name, bytes] : original) EXPECT_EQ(ReadBytes(folder + "/" + name), bytes);
  ASSERT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_OK);
  phone_->handset().faults().AnswerBusy(2);
  ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_OK);
  EXPECT_EQ(FolderFiles(factory()), original);
}

// The phone giving a call up is its own failure, not a cancel of the user.
TEST_F(EngineeringTest, ThePhonesOwnAbortIsATargetError) {
  Serve();
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  phone_->handset().faults().FailNext("eng_read_file", 2);
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_TARGET_ERROR);
}

TEST_F(EngineeringTest, FaultsEndInAClearStatusAndNeverInAFalseBackup) {
  struct Case {
    const char* what;
    void (*arm)(handset::Faults&);
    int status;
  };
  const Case cases[] = {
      {"a file read fails", [](handset::Faults& f) { f.FailNext("eng_read_file", 3039); },
       ZELTO_TARGET_ERROR},
      {"the phone stays busy", [](handset::Faults& f) { f.AnswerBusy(100000); }, ZELTO_TARGET_BUSY},
      {"the line drops midway", [](handset::Faults& f) { f.DropLineAfter(6000); },
       ZELTO_LINE_ERROR},
  };
  for (const Case& c : cases) {
    Serve();
    const std::string ini = WriteIni("[Backup]\nFiles = *\n");
    const std::string folder = dir_ / (std::string("backup-") + std::to_string(&c - cases));
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Connect(), ZELTO_OK) << c.what;
    c.arm(phone_->handset().faults());
    ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
    const int status = ZELTO_BackupCalibrationNoImeiLocation(&backup, &stop_);
    if (c.status == ZELTO_LINE_ERROR) {
      EXPECT_TRUE(status == ZELTO_LINE_ERROR || status == ZELTO_TIMEOUT) << c.what << " " << status;
    } else {
      EXPECT_EQ(status, c.status) << c.what;
    }
    ZeltoResult result{};
    EXPECT_EQ(ZELTO_GetBackupResult(folder.c_str(), &result), ZELTO_BACKUP_INCOMPLETE) << c.what;
    ZELTO_Disconnect();
    TearDown();
  }
}

TEST_F(EngineeringTest, DamagedFramesAreSentAgain) {
  Serve();
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  phone_->handset().faults().CorruptNextFrames(3);
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_OK);
  ZeltoResult result{};
  EXPECT_EQ(ZELTO_GetBackupResult(folder.c_str(), &result), ZELTO_OK);
  EXPECT_EQ(ReadBytes(folder + "/CALIB.DAT"), ReadBytes(factory() + "/CALIB.DAT"));
}

TEST_F(EngineeringTest, RestoreFaults) {
  Serve();
  const std::string ini = WriteIni("[Backup]\nFiles = *\n");
  const std::string folder = BackupFolder();
  ASSERT_EQ(Connect(), ZELTO_OK);
  ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
  ASSERT_EQ(ZELTO_BackupCalibration(&backup, &stop_), ZELTO_OK);
  ASSERT_EQ(ZELTO_ResetToFactoryDefault(40000), ZELTO_OK);
  phone_->handset().faults().FailNext("eng_write_file", 3039);
  ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), nullptr, nullptr};
  EXPECT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_TARGET_ERROR);
  ZeltoResult result{};
  EXPECT_EQ(ZELTO_GetRestoreResult(folder.c_str(), &result), ZELTO_RESTORE_MISMATCH);
  // The backup is untouched and a second restore completes it.
  EXPECT_EQ(ZELTO_RestoreCalibration(&restore, &stop_), ZELTO_OK);
  EXPECT_EQ(ZELTO_GetRestoreResult(folder.c_str(), &result), ZELTO_OK);
  phone_->handset().faults().DropLineAfter(100);
  const int status = ZELTO_RestoreCalibration(&restore, &stop_);
  EXPECT_TRUE(status == ZELTO_LINE_ERROR || status == ZELTO_TIMEOUT) << status;
}

}  // namespace
}  // namespace zelto_test
