// Download throughput: a load of N MiB written into a virtual phone over a
// pty, against a plain copy of N MiB through a pty; and the peak memory of
// the downloading process.
//
// The phone runs in its own process (kestrin-phone, with port, configuration
// and state folders of its own), so the peak RSS is that of the library
// alone. Run: build/bin/kolm_download_bench [--sizes=16,256]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_phone.h"
#include "bench/bench_support.h"
#include "norvane/handset/profile.h"
#include "platform/norvane/kolm.h"
#include "tests/platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr int kRuns = 3;

// A plain copy of `bytes` through a fresh pty pair, as the download goes;
// MiB per second (0 when it failed).
double RawPtyMiBps(uint64_t bytes) {
  std::string error;
  const double seconds = bench::RawPtySeconds(bytes, true, &error);
  return seconds > 0 ? static_cast<double>(bytes) / kMiB / seconds : 0;
}

void BM_Download(benchmark::State& state) {
  const uint64_t mib = static_cast<uint64_t>(state.range(0));
  const uint64_t bytes = mib * kMiB;
  // The packet length sizes the chunks: 4096 is the window's default.
  const uint32_t packet = static_cast<uint32_t>(state.range(1));
  const TempFolder scratch(TempRoot(), "kestrin-bench");
  if (scratch.path().empty()) {
    state.SkipWithError("cannot make a scratch folder");
    return;
  }
  const std::string root = scratch.path();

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
  bench::Phone phone;
  if (!phone.Start(root + "/phone", &error)) {
    state.SkipWithError(error.c_str());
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
      ConnectArg connect{};
      bench::FillConnect(da, &com, &connect);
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
  state.counters["peak_rss_MiB"] = static_cast<double>(bench::OwnPeakKiB()) / 1024.0;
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
