// Download throughput: a load of N MiB written into a virtual phone over a
// pty, against a plain copy of N MiB through a pty; and the peak memory of
// the downloading process.
//
// The phone runs in its own process (kestrin-phone), so the peak RSS is
// that of the library alone. Run: build/bin/kolm_download_bench [--sizes=16,256]
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "norvane/handset/profile.h"
#include "platform/norvane/kolm.h"
#include "platform/win/com_registry.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

constexpr int kCom = 42;
constexpr uint64_t kMiB = 1024 * 1024;
constexpr int kRuns = 3;

std::string BinDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// A plain copy of `bytes` through a fresh pty pair, slave to master, as the
// download goes; MiB per second.
double RawPtyMiBps(uint64_t bytes) {
  std::unique_ptr<win::PseudoTerminal> pty;
  if (win::PseudoTerminal::Open(false, &pty) != win::SerialStatus::Ok) return 0;
  std::unique_ptr<win::SerialPort> slave;
  if (win::SerialPort::OpenDevice(pty->slave_path(), &slave) != win::SerialStatus::Ok) return 0;
  auto start = std::chrono::steady_clock::now();
  std::thread writer([&] {
    std::vector<uint8_t> chunk(64 * 1024, 0x5A);
    for (uint64_t done = 0; done < bytes; done += chunk.size()) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), bytes - done));
      if (slave->Write(chunk.data(), n, std::chrono::seconds(10)) != win::SerialStatus::Ok) break;
    }
  });
  std::vector<uint8_t> buf(64 * 1024);
  uint64_t got_total = 0;
  while (got_total < bytes) {
    size_t got = 0;
    if (pty->master().ReadSome(buf.data(), buf.size(), &got, std::chrono::seconds(10)) !=
        win::SerialStatus::Ok) {
      break;
    }
    got_total += got;
  }
  writer.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return got_total == bytes ? static_cast<double>(bytes) / kMiB / seconds : 0;
}

class PhoneProcess {
 public:
  bool Start(const std::string& folder) {
    pid_ = fork();
    if (pid_ == 0) {
      std::string phone = BinDir() + "/kestrin-phone";
      std::string com = std::to_string(kCom);
      execl(phone.c_str(), phone.c_str(), "--com", com.c_str(), folder.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait for its COM entry (the bench polls; tests wait on events).
    for (int i = 0; i < 1000; ++i) {
      std::vector<int> ports = win::ListComPorts();
      if (std::find(ports.begin(), ports.end(), kCom) != ports.end()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  ~PhoneProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

void BM_Download(benchmark::State& state) {
  const uint64_t mib = static_cast<uint64_t>(state.range(0));
  const uint64_t bytes = mib * kMiB;
  // The packet length sizes the chunks: 4096 is the window's default.
  const uint32_t packet = static_cast<uint32_t>(state.range(1));
  const bench::ScratchFolder scratch("kestrin-bench");
  if (scratch.path().empty()) {
    state.SkipWithError("cannot make a scratch folder");
    return;
  }
  const std::string root = scratch.path();
  setenv("KESTRIN_PORT_DIR", (root + "/ports").c_str(), 1);
  std::filesystem::create_directories(root + "/ports");

  handset::Profile profile;
  profile.functions = handset::AllFunctions();
  profile.flash_size = bytes + 4 * kMiB;
  profile.block_size = 64 * 1024;
  profile.flash_name = "NRV_NOR_64M_B";
  std::string error;
  std::filesystem::create_directories(root + "/phone");
  if (!handset::SaveProfile(root + "/phone", profile, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  mkload::LoadSpec spec;
  spec.folder = root + "/load";
  spec.images = mkload::PlainImages(2, bytes);
  if (!mkload::WriteLoad(spec, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  PhoneProcess phone;
  if (!phone.Start(root + "/phone")) {
    state.SkipWithError("kestrin-phone did not publish its port");
    return;
  }
  DL_HANDLE dl = nullptr;
  DA_HANDLE da = nullptr;
  DL_Create(&dl);
  DA_Create(&da);
  RomSetting setting{};
  RomSetting_Load((spec.folder + "/" + spec.setting_file).c_str(), &setting, 0);
  DL_CreateROMEntries(dl, &setting);
  DL_AutoLoadRomImages(dl);
  DA_Load(da, (spec.folder + "/" + spec.da_file).c_str(), DA_LOAD_SIGNED);
  DL_SetPacketLength(dl, packet);

  // The machine is shared: each figure is the best of a few runs, the raw
  // copies made between the downloads.
  int status = 0;
  double best_seconds = 0;
  double raw = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns && status == 0; ++run) {
      raw = std::max(raw, RawPtyMiBps(bytes));
      ComPortSetting com{};
      com.m_com_port = kCom;
      com.m_baudrate = UART_BAUD_921600;
      com.m_read_timeout_ms = 10000;
      com.m_write_timeout_ms = 10000;
      ConnectArg connect{};
      connect.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
      connect.m_boot_arg.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
      connect.m_boot_arg.m_ms_boot_timeout = 10000;
      connect.m_boot_arg.m_max_start_cmd_retry_count = 1;
      connect.m_boot_arg.m_speedup_kolm_baudrate = 1;
      connect.m_boot_arg.m_da_handle = da;
      ConnectResult connect_result{};
      DownloadArg arg{};
      arg.m_dl_handle = dl;
      DownloadResult result{};
      KolmStopFlag stop{0};
      auto start = std::chrono::steady_clock::now();
      status = FlashDownload(&com, &connect, &connect_result, &arg, &result, &stop);
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (best_seconds == 0 || seconds < best_seconds) best_seconds = seconds;
    }
    state.SetIterationTime(best_seconds);
  }
  if (status != 0) state.SkipWithError(Kolm_StatusToString(status));
  double download = static_cast<double>(bytes) / kMiB / best_seconds;
  state.counters["download_MiBps"] = download;
  state.counters["raw_pty_MiBps"] = raw;
  state.counters["ratio"] = raw > 0 ? download / raw : 0;
  state.counters["peak_rss_MiB"] = PeakRssMiB();
  DL_Destroy(&dl);
  DA_Destroy(&da);
}

}  // namespace

// --sizes=A,B,... sets the load sizes in MiB (default 16 and 256).
int main(int argc, char** argv) {
  std::vector<uint64_t> sizes;
  if (!bench::TakeSizes(&argc, argv, {16, 256}, &sizes)) return 2;
  auto* b = benchmark::RegisterBenchmark("BM_Download", BM_Download);
  for (const uint64_t mib : sizes) {
    for (const int64_t packet : {4096, 65536}) b->Args({static_cast<int64_t>(mib), packet});
  }
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
