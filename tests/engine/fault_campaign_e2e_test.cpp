// The seeded fault campaign: download, readback, format, backup and restore
// against a virtual phone that drops the line, damages frames, falls
// silent, answers busy or fails a command, each fault drawn from a fixed
// seed. Whatever happens:
// - no run reports success with wrong flash or file contents, and no run
//   changes the flash outside what it was asked to change;
// - no run hangs past its time limits;
// - every failure names a cause that matches the fault, and the window's
//   message for it explains that cause.
// Each seed of each operation is a test of its own, so they run side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/error_message.h"
#include "engine/kolm_error_table.h"
#include "file_contents.h"
#include "flash_bytes.h"
#include "norvane/handset/profile.h"
#include "norvane/handset/test_phone.h"
#include "norvane/kolm/kolm_test_support.h"
#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Op { Download, Readback, Format, Backup, Restore };
enum class Fault { Drop, Corrupt, Stall, Busy, FailNext };

const char* OpName(Op op) {
  switch (op) {
    case Op::Download:
      return "download";
    case Op::Readback:
      return "readback";
    case Op::Format:
      return "format";
    case Op::Backup:
      return "backup";
    case Op::Restore:
      return "restore";
  }
  return "";
}

const char* FaultName(Fault f) {
  switch (f) {
    case Fault::Drop:
      return "drop";
    case Fault::Corrupt:
      return "corrupt";
    case Fault::Stall:
      return "stall";
    case Fault::Busy:
      return "busy";
    case Fault::FailNext:
      return "fail_next";
  }
  return "";
}

struct FaultRun {
  Op op;
  Fault fault;
  uint32_t seed;
};

void PrintTo(const FaultRun& r, std::ostream* os) {
  *os << OpName(r.op) << " " << FaultName(r.fault) << " seed " << r.seed;
}

// The fault a seed draws, armed on the phone just before the operation.
struct Armed {
  std::string text;  // what was armed, for the failure messages
  std::string command;
  uint32_t status = 0;
};

// The commands an operation sends, and statuses a phone may fail them with.
struct Failure {
  const char* command;
  uint32_t status;
};

std::vector<Failure> FailuresOf(Op op) {
  switch (op) {
    case Op::Download:
      return {{"chip_info", 2}, {"da_upload", 2004},   {"da_jump", 2},  {"set_baud", 4},
              {"report", 3011}, {"plan_writes", 3038}, {"write", 3014}, {"write", 2}};
    case Op::Readback:
      return {{"da_upload", 6005}, {"report", 3011}, {"read", 3037}, {"read", 2}};
    case Op::Format:
      return {{"report", 3012}, {"format", 3015}, {"format", 4011}, {"format", 2}};
    case Op::Backup:
      return {{"eng_enter", 3039},
              {"eng_list_files", 3039},
              {"eng_read_file", 3039},
              {"eng_read_file", 2}};
    case Op::Restore:
      return {{"eng_list_files", 3039}, {"eng_write_file", 3039}, {"eng_write_file", 2}};
  }
  return {};
}

Armed Arm(handset::Faults& faults, const FaultRun& run, std::mt19937& random) {
  Armed a;
  auto pick = [&](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(random);
  };
  switch (run.fault) {
    case Fault::Drop: {
      // Anywhere in the operation's traffic: the DA (24 KiB) and the data.
      const uint32_t traffic = run.op == Op::Download || run.op == Op::Readback ? 125000
                               : run.op == Op::Format                           ? 27000
                                                                                : 8000;
      const uint32_t bytes = pick(50, traffic);
      faults.DropLineAfter(bytes);
      a.text = "drop after " + std::to_string(bytes) + " bytes";
      break;
    }
    case Fault::Corrupt: {
      const uint32_t frames = pick(0, 3) == 0 ? 100000 : pick(1, 8);
      faults.CorruptNextFrames(frames);
      a.text = "corrupt " + std::to_string(frames) + " frames";
      break;
    }
    case Fault::Stall: {
      const uint32_t requests = pick(0, 10);
      faults.StallAfter(requests);
      a.text = "stall after " + std::to_string(requests) + " requests";
      break;
    }
    case Fault::Busy: {
      const uint32_t answers = pick(1, 6);
      faults.AnswerBusy(answers);
      a.text = "busy for " + std::to_string(answers) + " requests";
      break;
    }
    case Fault::FailNext: {
      const std::vector<Failure> failures = FailuresOf(run.op);
      const Failure& f = failures[pick(0, static_cast<uint32_t>(failures.size() - 1))];
      faults.FailNext(f.command, f.status);
      a.command = f.command;
      a.status = f.status;
      a.text = std::string("fail ") + f.command + " with " + std::to_string(f.status);
      break;
    }
  }
  return a;
}

std::string KolmMessage(int status) {
  ErrorMessageInput input;
  input.status = status;
  input.hint = "";
  input.com_port = 7;
  input.kolm_status_name = [](int32_t s) { return Kolm_StatusToString(s); };
  return MakeKolmErrorMessage(input);
}

// The Kolm statuses a fault may end in, and a word its explanation holds.
struct KolmCause {
  std::set<int> statuses;
  std::vector<std::string> words;  // one of them is in the explanation
};

KolmCause KolmCauseOf(const FaultRun& run, const Armed& armed) {
  switch (run.fault) {
    case Fault::Drop:
      return {{S_COM_LINK_LOST}, {"line to the phone was lost"}};
    case Fault::Corrupt:
      return {{S_COM_PORT_READ_FAIL}, {"arriving damaged"}};
    case Fault::Stall:
      return {{S_BROM_START_CMD_TIMEOUT, S_DA_NO_RESPONSE, S_BROM_DOWNLOAD_DA_FAIL,
               S_BROM_SPEEDUP_BAUDRATE_FAIL},
              {"timeout", "didn't send response", "Failed to download DA", "baudrate"}};
    case Fault::Busy:
      return {};  // a busy phone is asked again: the run succeeds
    case Fault::FailNext: {
      // The phone's own status, as the library names it; a refused speed
      // change is a failed speed change whatever the phone said.
      int status = static_cast<int>(armed.status);
      if (armed.status == 2) status = S_DA_ABORTED_BY_TARGET;
      if (armed.status == 4) status = S_KOLM_INVALID_ARGUMENTS;
      if (armed.command == "set_baud") status = S_BROM_SPEEDUP_BAUDRATE_FAIL;
      return {{status}, {}};
    }
  }
  return {};
}

// The Zelto statuses a fault may end in.
std::set<int> ZeltoCauseOf(const FaultRun& run) {
  switch (run.fault) {
    case Fault::Drop:
      return {ZELTO_LINE_ERROR, ZELTO_BOOT_FAILED};
    case Fault::Corrupt:
      return {ZELTO_LINE_ERROR};
    case Fault::Stall:
      return {ZELTO_TIMEOUT, ZELTO_BOOT_FAILED};
    case Fault::Busy:
      return {};
    case Fault::FailNext:
      return {ZELTO_TARGET_ERROR};
  }
  return {};
}

constexpr uint32_t kFlashSize = 1u << 20;
constexpr uint32_t kFormatBegin = 0x1100;  // a range that starts and ends inside blocks
constexpr uint32_t kFormatLength = 0x3000;
constexpr uint32_t kReadLength = 96 * 1024;
// No run may take longer than its time limits allow: the boot time-out,
// a few read time-outs, the link's resends. Generous, so load never trips it.
constexpr std::chrono::seconds kLongestRun{30};

class Campaign : public ::testing::TestWithParam<FaultRun> {
 protected:
  void SetUp() override {
    const FaultRun& run = GetParam();
    random_.seed(run.seed * 7919 + static_cast<uint32_t>(run.op) * 131 +
                 static_cast<uint32_t>(run.fault));
    phone_dir_ = dir_ / "phone";
    std::filesystem::create_directories(phone_dir_);
    handset::Profile profile;
    profile.functions = handset::AllFunctions();
    profile.flash_size = kFlashSize;
    profile.block_size = 4096;
    profile.page_size = 512;
    profile.flash_name = "NRV_NOR_64M_B";
    PutFile(phone_dir_ + "/flash.bin", OldFlash(kFlashSize));
    handset::TestPhone::Options options;
    options.profile = &profile;
    std::string error;
    phone_ = handset::TestPhone::Start(phone_dir_, options, &error);
    ASSERT_NE(phone_, nullptr) << error;
  }

  void TearDown() override {
    ZELTO_Deinit();
    if (da_ != nullptr) DA_Destroy(&da_);
    if (rb_ != nullptr) RB_Destroy(&rb_);
    phone_.reset();
  }

  handset::Faults& faults() { return phone_->handset().faults(); }
  std::string Flash() { return FileBytes(phone_dir_ + "/flash.bin"); }

  // ------------------------------------------------------------- Kolm road

  void PrepareKolm() {
    load_spec_.folder = dir_ / "load";
    load_spec_.seed = GetParam().seed;
    load_spec_.images = mkload::PlainImages(3, 96 * 1024);
    std::string error;
    ASSERT_TRUE(mkload::WriteLoad(load_spec_, &error)) << error;
    kolm_test::LoadInto(&load_, load_spec_.folder + "/" + load_spec_.setting_file);
    ASSERT_EQ(load_.status, 0);
    ASSERT_EQ(DA_Create(&da_), 0);
    ASSERT_EQ(DA_Load(da_, (load_spec_.folder + "/" + load_spec_.da_file).c_str(), DA_LOAD_SIGNED),
              0);
    ASSERT_EQ(RB_Create(&rb_), 0);
    com_.m_com_port = static_cast<uint8_t>(phone_->com());
    com_.m_baudrate = UART_BAUD_921600;
    com_.m_read_timeout_ms = 1000;
    com_.m_write_timeout_ms = 1000;
    BootArg& boot = connect_.m_boot_arg;
    boot.m_bbchip_type = AUTO_DETECT_BBCHIP;
    boot.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
    boot.m_ms_boot_timeout = 3000;
    boot.m_max_start_cmd_retry_count = 1;
    boot.m_speedup_kolm_baudrate = 1;
    boot.m_da_handle = da_;
    boot.m_cb_challenge = Vaxa_Challenge;
    boot.m_cb_challenge_end = Vaxa_ChallengeEnd;
  }

  int Download() {
    DownloadArg arg{};
    arg.m_dl_handle = load_.handle;
    DownloadResult result{};
    ConnectResult connected{};
    return FlashDownload(&com_, &connect_, &connected, &arg, &result, &stop_);
  }

  int Readback(const std::string& file) {
    uint16_t count = 0;
    RB_GetCount(rb_, &count);
    while (count > 0) RB_Delete(rb_, --count);
    RB_Append(rb_, file.c_str(), 0, kReadLength);
    ReadbackArg arg{};
    arg.m_storage_type = HW_STORAGE_NOR;
    arg.m_rb_handle = rb_;
    ReadbackResult result{};
    ConnectResult connected{};
    return FlashReadback(&com_, &connect_, &connected, &arg, &result, &stop_);
  }

  int Format() {
    FormatArg arg{};
    arg.m_storage_type = HW_STORAGE_NOR;
    arg.m_format_action = NORMAL_MANUAL_FORMAT;
    arg.m_format_begin_addr = kFormatBegin;
    arg.m_format_length = kFormatLength;
    FormatResult result{};
    ConnectResult connected{};
    return FlashFormat(&com_, &connect_, &connected, &arg, &result, &stop_);
  }

  // The flash after a whole download of the load over `before`.
  std::string WithImages(std::string before) {
    RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
    DL_Rom_GetInfoAll(load_.handle, infos, KOLM_MAX_ROM_ENTRIES);
    for (size_t i = 0; i < load_spec_.images.size(); ++i) {
      const std::string image = FileBytes(load_spec_.folder + "/" + load_spec_.images[i].file);
      before.replace(infos[i].m_begin_addr, image.size(), image);
    }
    return before;
  }

  // The flash's bytes outside the images are those of `before`.
  void ExpectOnlyImagesChanged(const std::string& before, const std::string& after) {
    std::string masked_before = before, masked_after = after;
    RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
    DL_Rom_GetInfoAll(load_.handle, infos, KOLM_MAX_ROM_ENTRIES);
    for (size_t i = 0; i < load_spec_.images.size(); ++i) {
      const size_t size = static_cast<size_t>(load_spec_.images[i].size);
      masked_before.replace(infos[i].m_begin_addr, size, size, '\0');
      masked_after.replace(infos[i].m_begin_addr, size, size, '\0');
    }
    EXPECT_EQ(FirstDifference(masked_after, masked_before), -1) << "a byte outside the images";
  }

  void CheckKolmOutcome(int status, const Armed& armed) {
    const FaultRun& run = GetParam();
    if (status == S_DONE) return;
    const KolmCause cause = KolmCauseOf(run, armed);
    EXPECT_TRUE(cause.statuses.count(status) == 1)
        << armed.text << " ended in " << Kolm_StatusToString(status) << " (" << status << ")";
    const std::string message = KolmMessage(status);
    const size_t body = message.find("\n\n") + 2;
    const std::string explanation = message.substr(body, message.find("\n[HINT]:") - body);
    EXPECT_FALSE(explanation.empty()) << "no cause in the message of " << status;
    if (!cause.words.empty()) {
      bool named = false;
      for (const std::string& w : cause.words)
        named = named || explanation.find(w) != std::string::npos;
      EXPECT_TRUE(named) << armed.text << ": " << explanation;
    }
  }

  void RunKolm() {
    const FaultRun& run = GetParam();
    ASSERT_NO_FATAL_FAILURE(PrepareKolm());
    const std::string old_flash = Flash();
    if (run.op != Op::Download) {
      ASSERT_EQ(Download(), 0) << "the load, before the fault";
    }
    const std::string before = Flash();
    const Armed armed = Arm(faults(), run, random_);
    const std::string back = dir_ / "back.bin";
    const auto start = Clock::now();
    int status = 0;
    switch (run.op) {
      case Op::Download:
        status = Download();
        break;
      case Op::Readback:
        status = Readback(back);
        break;
      default:
        status = Format();
        break;
    }
    const auto took = Clock::now() - start;
    EXPECT_LT(took, kLongestRun) << armed.text;
    // What the phone and the PC hold. The phone may still be writing its
    // last flush when the call gives up; its files are read once it is
    // stopped.
    phone_->Stop();
    const std::string after = Flash();
    std::cout << "campaign: " << OpName(run.op) << " " << armed.text << ": "
              << Kolm_StatusToString(status) << " after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms"
              << std::endl;
    if (run.fault == Fault::Busy) {
      EXPECT_EQ(status, S_DONE) << "a busy phone is asked again";
    }
    CheckKolmOutcome(status, armed);
    switch (run.op) {
      case Op::Download:
        if (status == S_DONE) {
          EXPECT_EQ(FirstDifference(after, WithImages(old_flash)), -1);
        }
        ExpectOnlyImagesChanged(old_flash, after);
        break;
      case Op::Readback:
        EXPECT_EQ(FirstDifference(after, before), -1) << "a readback changed the flash";
        if (status == S_DONE) {
          EXPECT_EQ(FirstDifference(FileBytes(back), before.substr(0, kReadLength)), -1);
        } else {
          EXPECT_FALSE(std::filesystem::exists(back)) << "a failed readback left its file";
        }
        break;
      default: {
        std::string erased = before;
        erased.replace(kFormatBegin, kFormatLength, kFormatLength, '\xFF');
        if (status == S_DONE) {
          EXPECT_EQ(FirstDifference(after, erased), -1);
        }
        // Outside its range a format changes nothing, whatever became of it.
        std::string outside_after = after, outside_before = before;
        outside_after.replace(kFormatBegin, kFormatLength, kFormatLength, '\0');
        outside_before.replace(kFormatBegin, kFormatLength, kFormatLength, '\0');
        EXPECT_EQ(FirstDifference(outside_after, outside_before), -1);
        break;
      }
    }
  }

  // ------------------------------------------------------------ Zelto road

  int ZeltoConnect() {
    ZeltoConnectArg arg{};
    arg.m_com_port = static_cast<uint32_t>(phone_->com());
    arg.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
    arg.m_boot_arg.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
    arg.m_boot_arg.m_ms_boot_timeout = 0x0FFFFFFF;
    arg.m_ms_connect_timeout = 3000;
    ZeltoConnectResult result{};
    return ZELTO_ConnectWithTarget(&arg, &zelto_stop_, &result);
  }

  void RunZelto() {
    const FaultRun& run = GetParam();
    ASSERT_EQ(ZELTO_Init(0), ZELTO_OK);
    const std::string ini = dir_ / "BACKUP.INI";
    PutFile(ini, "[Backup]\nFiles = *\n");
    const std::string folder = dir_ / "backup";
    std::filesystem::create_directories(folder);
    const std::string factory = phone_dir_ + "/factory";
    const auto original = FolderFiles(factory);
    if (run.op == Op::Restore) {
      ASSERT_EQ(ZeltoConnect(), ZELTO_OK);
      ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
      ASSERT_EQ(ZELTO_BackupCalibration(&backup, &zelto_stop_), ZELTO_OK);
      ASSERT_EQ(ZELTO_ResetToFactoryDefault(10000), ZELTO_OK);
      ZELTO_Disconnect();
    }
    const auto before = FolderFiles(factory);
    const Armed armed = Arm(faults(), run, random_);
    const auto start = Clock::now();
    int status = ZeltoConnect();
    if (status == ZELTO_OK) {
      if (run.op == Op::Backup) {
        ZeltoBackupArg backup{ini.c_str(), folder.c_str(), nullptr, nullptr};
        status = ZELTO_BackupCalibration(&backup, &zelto_stop_);
      } else {
        ZeltoRestoreArg restore{ini.c_str(), folder.c_str(), nullptr, nullptr};
        status = ZELTO_RestoreCalibration(&restore, &zelto_stop_);
      }
      ZELTO_Disconnect();
    }
    const auto took = Clock::now() - start;
    EXPECT_LT(took, kLongestRun) << armed.text;
    phone_->Stop();
    std::cout << "campaign: " << OpName(run.op) << " " << armed.text << ": "
              << ZELTO_StatusToString(status) << " after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms"
              << std::endl;
    if (run.fault == Fault::Busy) {
      EXPECT_EQ(status, ZELTO_OK) << "a busy phone is asked again";
    }
    if (status != ZELTO_OK) {
      EXPECT_TRUE(ZeltoCauseOf(run).count(status) == 1)
          << armed.text << " ended in " << ZELTO_StatusToString(status);
      ErrorMessageInput input;
      input.status = status;
      input.zelto_status_name = [](int32_t s) { return ZELTO_StatusToString(s); };
      const std::string message = MakeZeltoErrorMessage(input);
      EXPECT_EQ(message.find("UNKNOWN"), std::string::npos) << message;
      EXPECT_NE(message.find(": ", 13), std::string::npos) << "the status explains itself";
    }
    ZeltoResult result{};
    const int complete = ZELTO_GetBackupResult(folder.c_str(), &result);
    if (run.op == Op::Backup) {
      if (status == ZELTO_OK) {
        EXPECT_EQ(complete, ZELTO_OK);
        for (const auto& [name, bytes] : original) {
          EXPECT_TRUE(FileBytes(folder + "/" + name) == bytes) << name;
        }
      } else {
        EXPECT_NE(complete, ZELTO_OK) << "a failed backup looks complete";
      }
    } else if (status == ZELTO_OK) {
      EXPECT_TRUE(FolderFiles(factory) == original) << "the phone does not hold the backup";
    } else {
      // Each file of the phone is either as it was or as the backup holds it.
      for (const auto& [name, bytes] : FolderFiles(factory)) {
        const auto was = before.find(name);
        const auto restored = original.find(name);
        const bool known = (was != before.end() && was->second == bytes) ||
                           (restored != original.end() && restored->second == bytes);
        EXPECT_TRUE(known) << name << " holds neither its old nor its restored bytes";
      }
    }
  }

  kolm_test::TempFolder dir_;
  std::string phone_dir_;
  std::unique_ptr<handset::TestPhone> phone_;
  std::mt19937 random_;
  mkload::LoadSpec load_spec_;
  kolm_test::LoadedHandle load_;
  DA_HANDLE da_ = nullptr;
  RB_HANDLE rb_ = nullptr;
  ComPortSetting com_{};
  ConnectArg connect_{};
  KolmStopFlag stop_{0};
  ZeltoStopFlag zelto_stop_{0};
};

TEST_P(Campaign, NoFalseSuccessNoHangAndTheRightCause) {
  const Op op = GetParam().op;
  if (op == Op::Backup || op == Op::Restore) {
    RunZelto();
  } else {
    RunKolm();
  }
}

std::vector<FaultRun> Runs() {
  // A fixed set of seeds: the same runs on every machine, every time.
  constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
  std::vector<FaultRun> runs;
  for (Op op : {Op::Download, Op::Readback, Op::Format, Op::Backup, Op::Restore}) {
    for (Fault fault : {Fault::Drop, Fault::Corrupt, Fault::Stall, Fault::Busy, Fault::FailNext}) {
      for (uint32_t seed : kSeeds) runs.push_back({op, fault, seed});
    }
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Campaign, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<FaultRun>& info) {
                           return std::string(OpName(info.param.op)) + "_" +
                                  FaultName(info.param.fault) + "_" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
