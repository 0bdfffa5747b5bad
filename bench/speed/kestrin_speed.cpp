// kestrin-speed: one timed run of one road, for bench/speed/run, which
// repeats them, takes medians and prints the table.
//
//   kestrin-speed raw BYTES [down|up]
//       copies BYTES through a fresh pty pair, as a download (down, the
//       host writing) or a readback (up, the phone writing) moves them
//   kestrin-speed road download|readback|both LOAD PHONE OUT [--old-da]
//       serves the handset folder PHONE with kestrin-phone (made for the
//       load when new; --old-da: a DA that takes plain chunks only) and
//       runs the library road on the load in LOAD: its download, the
//       readback of its images into OUT (checked against the images
//       afterwards, untimed), or both
//   kestrin-speed console KESTRIN CONFIG PHONE BYTES
//       the same phone (made for a load of BYTES when new), and
//       kestrin -i CONFIG -p N run from CONFIG's folder
//   kestrin-speed exec COMMAND [ARGUMENT]...
//       runs a command
//
// KESTRIN_SPEED_PACKET sets the packet length (default 4096, the tool's);
// KESTRIN_SPEED_LOG=FILE keeps the library's debug log there.
//
// Prints one line: "seconds=S host_rss_kib=K phone_rss_kib=P" (the peak
// resident memory of the process that drove the line, and of the phone).
// Exit status 0, or 1 with the reason on standard error.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_phone.h"
#include "norvane/handset/profile.h"
#include "platform/norvane/kolm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kMiB = 1024 * 1024;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "kestrin-speed: %s\n", why.c_str());
  return 1;
}

void Print(double seconds, long host_kib, long phone_kib) {
  std::printf("seconds=%.4f host_rss_kib=%ld phone_rss_kib=%ld\n", seconds, host_kib, phone_kib);
}

using bench::Child;
using bench::OwnPeakKiB;
using bench::Phone;

int Raw(uint64_t bytes, bool down) {
  std::string error;
  const double seconds = bench::RawPtySeconds(bytes, down, &error);
  if (seconds < 0) return Fail(error);
  Print(seconds, OwnPeakKiB(), 0);
  return 0;
}

// The phone's folder for a load of `bytes`: flash enough for it, in
// 64 KiB blocks. Left as it is when it exists.
bool PreparePhone(const std::string& folder, uint64_t bytes, bool old_da, std::string* error) {
  if (fs::exists(folder + "/handset.ini")) return true;
  handset::Profile profile;
  profile.functions = handset::AllFunctions();
  if (old_da) {
    std::erase(profile.functions, std::string("erased_chunks"));
    std::erase(profile.functions, std::string("deflated_chunks"));
  }
  profile.flash_size = (bytes + 4 * kMiB + kMiB - 1) / kMiB * kMiB;
  profile.block_size = 64 * 1024;
  profile.flash_name = "NRV_NOR_64M_B";
  fs::create_directories(folder);
  return handset::SaveProfile(folder, profile, error);
}

bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ba(1 << 20), bb(1 << 20);
  while (fa && fb) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount() ||
        std::memcmp(ba.data(), bb.data(), static_cast<size_t>(fa.gcount())) != 0) {
      return false;
    }
  }
  return fa.eof() && fb.eof();
}

struct Load {
  DL_HANDLE dl = nullptr;
  DA_HANDLE da = nullptr;
  std::vector<RomInfo> roms;
  std::vector<std::string> files;
  uint64_t bytes = 0;
  ~Load() {
    if (dl != nullptr) DL_Destroy(&dl);
    if (da != nullptr) DA_Destroy(&da);
  }
};

bool OpenLoad(const std::string& folder, Load* load, std::string* error) {
  std::string scatter, da;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_SCATTER.txt")) scatter = entry.path().string();
    if (name.ends_with("_DA.bin")) da = entry.path().string();
  }
  if (scatter.empty() || da.empty()) {
    *error = folder + " holds no scatter file and DA";
    return false;
  }
  DL_Create(&load->dl);
  DA_Create(&load->da);
  RomSetting setting{};
  if (RomSetting_Load(scatter.c_str(), &setting, 0) != 0 ||
      DL_CreateROMEntries(load->dl, &setting) != 0 || DL_AutoLoadRomImages(load->dl) != 0 ||
      DA_Load(load->da, da.c_str(), DA_LOAD_SIGNED) != 0) {
    *error = "the load in " + folder + " does not load";
    return false;
  }
  RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
  uint16_t count = 0;
  DL_GetCount(load->dl, &count);
  DL_Rom_GetInfoAll(load->dl, infos, KOLM_MAX_ROM_ENTRIES);
  for (uint16_t i = 0; i < count; ++i) {
    load->roms.push_back(infos[i]);
    load->files.push_back(infos[i].m_filepath);
    load->bytes += infos[i].m_file_size;
  }
  return true;
}

uint32_t PacketLength() {
  const char* text = std::getenv("KESTRIN_SPEED_PACKET");
  return text != nullptr ? static_cast<uint32_t>(std::stoul(text)) : 4096;
}

int Download(Load& load) {
  DL_SetPacketLength(load.dl, PacketLength());
  ComPortSetting com{};
  ConnectArg connect{};
  bench::FillConnect(load.da, &com, &connect);
  ConnectResult connect_result{};
  DownloadArg arg{};
  arg.m_dl_handle = load.dl;
  DownloadResult result{};
  KolmStopFlag stop{0};
  return FlashDownload(&com, &connect, &connect_result, &arg, &result, &stop);
}

int Readback(Load& load, const std::string& out) {
  RB_HANDLE rb = nullptr;
  RB_Create(&rb);
  RB_SetPacketLength(rb, PacketLength());
  for (size_t i = 0; i < load.roms.size(); ++i) {
    const std::string file = out + "/back_" + std::to_string(i) + ".bin";
    RB_Append(rb, file.c_str(), load.roms[i].m_begin_addr,
              static_cast<uint32_t>(load.roms[i].m_file_size));
  }
  ComPortSetting com{};
  ConnectArg connect{};
  bench::FillConnect(load.da, &com, &connect);
  ConnectResult connect_result{};
  ReadbackArg arg{};
  arg.m_storage_type = HW_STORAGE_NOR;
  arg.m_rb_handle = rb;
  ReadbackResult result{};
  KolmStopFlag stop{0};
  const int status = FlashReadback(&com, &connect, &connect_result, &arg, &result, &stop);
  RB_Destroy(&rb);
  return status;
}

void KeepLog() {
  const char* path = std::getenv("KESTRIN_SPEED_LOG");
  if (path == nullptr) return;
  Kolm_SetDebugLogPath(path);
  Kolm_DebugOn();
}

int Road(const std::string& op, const std::string& load_dir, const std::string& phone_dir,
         const std::string& out_dir, bool old_da) {
  KeepLog();
  if (op != "download" && op != "readback" && op != "both") return Fail("no road " + op);
  std::string error;
  Load load;
  if (!OpenLoad(load_dir, &load, &error)) return Fail(error);
  if (!PreparePhone(phone_dir, load.bytes, old_da, &error)) return Fail(error);
  fs::create_directories(out_dir);
  Phone phone;
  if (!phone.Start(phone_dir, &error)) return Fail(error);
  const auto start = Clock::now();
  int status = 0;
  if (op != "readback") status = Download(load);
  if (status == 0 && op != "download") status = Readback(load, out_dir);
  const double seconds = Since(start);
  const long phone_kib = phone.Stop();
  if (status != 0) return Fail(std::string(op) + ": " + Kolm_StatusToString(status));
  if (op != "download") {
    for (size_t i = 0; i < load.files.size(); ++i) {
      if (!SameFiles(out_dir + "/back_" + std::to_string(i) + ".bin", load.files[i])) {
        return Fail("the readback of " + load.files[i] + " differs from it");
      }
    }
  }
  Print(seconds, OwnPeakKiB(), phone_kib);
  return 0;
}

int Console(const std::string& kestrin, const std::string& config, const std::string& phone_dir,
            uint64_t bytes) {
  std::string error;
  if (!PreparePhone(phone_dir, bytes, false, &error)) return Fail(error);
  Phone phone;
  if (!phone.Start(phone_dir, &error)) return Fail(error);
  Child run;
  const auto start = Clock::now();
  if (!run.Start({kestrin, "-i", config, "-p", std::to_string(bench::kPhoneCom)},
                 fs::path(config).parent_path().string(), true)) {
    return Fail("cannot start " + kestrin);
  }
  long kib = 0;
  const int status = run.Wait(&kib);
  const double seconds = Since(start);
  const long phone_kib = phone.Stop();
  if (status != 0) return Fail(kestrin + " ended with " + std::to_string(status));
  Print(seconds, kib, phone_kib);
  return 0;
}

int Exec(const std::vector<std::string>& argv) {
  Child run;
  const auto start = Clock::now();
  if (!run.Start(argv)) return Fail("cannot start " + argv[0]);
  long kib = 0;
  const int status = run.Wait(&kib);
  const double seconds = Since(start);
  if (status != 0) return Fail(argv[0] + " ended with " + std::to_string(status));
  Print(seconds, kib, 0);
  return 0;
}

void Usage() {
  std::fprintf(stderr,
               "usage: kestrin-speed raw BYTES [down|up]\n"
               "       kestrin-speed road download|readback|both LOAD PHONE OUT [--old-da]\n"
               "       kestrin-speed console KESTRIN CONFIG PHONE BYTES\n"
               "       kestrin-speed exec COMMAND [ARGUMENT]...\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "raw") {
    const bool up = args.size() == 3 && args[2] == "up";
    if (args.size() == 3 && !up && args[2] != "down") {
      Usage();
      return 2;
    }
    return Raw(std::stoull(args[1]), !up);
  }
  if ((args.size() == 5 || args.size() == 6) && args[0] == "road") {
    const bool old_da = args.size() == 6 && args[5] == "--old-da";
    if (args.size() == 6 && !old_da) {
      Usage();
      return 2;
    }
    return Road(args[1], args[2], args[3], args[4], old_da);
  }
  if (args.size() == 5 && args[0] == "console") {
    return Console(args[1], args[2], args[3], std::stoull(args[4]));
  }
  if (args.size() >= 2 && args[0] == "exec") return Exec({args.begin() + 1, args.end()});
  Usage();
  return 2;
}
