// How much of a pseudo-terminal's raw speed a download keeps: the same
// number of bytes copied raw through a pty, and downloaded through the
// framed protocol into a virtual phone's flash on a pty. Compare the two
// bytes_per_second figures (the goal: the download at 80% or more).
//
// The phone's folder goes under TMPDIR: point it at a tmpfs so that the
// flash file does not measure the disk. --sizes=A,B,... sets the image
// sizes in MiB (default 64).

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "bench/bench_support.h"
#include "norvane/handset/test_phone.h"
#include "norvane/wire/boot_client.h"
#include "norvane/wire/da_body.h"
#include "norvane/wire/da_client.h"
#include "norvane/wire/fd_stream.h"
#include "platform/win/pty.h"
#include "tests/platform/win/temp_folder.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

uint64_t ImageBytes(const benchmark::State& state) {
  return static_cast<uint64_t>(state.range(0)) << 20;
}

void BM_RawPtyCopy(benchmark::State& state) {
  const uint64_t image_bytes = ImageBytes(state);
  std::unique_ptr<win::PseudoTerminal> pty;
  if (win::PseudoTerminal::Open(true, &pty) != win::SerialStatus::Ok) {
    state.SkipWithError("no pty");
    return;
  }
  std::unique_ptr<win::SerialPort> slave;
  win::SerialPort::OpenDevice(pty->slave_path(), &slave);
  wire::FdStream out(slave->fd(), nullptr);
  wire::FdStream in(pty->master().fd(), nullptr);
  std::vector<uint8_t> chunk(kChunk, 0x5A);
  for (auto _ : state) {
    std::atomic<uint64_t> got{0};
    std::thread reader([&] {
      std::vector<uint8_t> buf(256 * 1024);
      while (got.load() < image_bytes) {
        size_t n = 0;
        if (in.ReadSome(buf.data(), buf.size(), &n, wire::Millis(1000)) != wire::Status::Ok) break;
        got += n;
      }
    });
    for (uint64_t sent = 0; sent < image_bytes; sent += kChunk) {
      out.Write(chunk.data(), chunk.size(), wire::Millis(5000), nullptr);
    }
    reader.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_bytes));
}

void BM_ProtocolDownload(benchmark::State& state) {
  const uint64_t image_bytes = ImageBytes(state);
  const TempFolder scratch(TempRoot(), "kestrin-bench-phone");
  if (scratch.path().empty()) {
    state.SkipWithError("cannot make a scratch folder");
    return;
  }
  const std::string folder = scratch.path() + "/phone";
  handset::Profile p;
  p.functions = handset::AllFunctions();
  p.flash_size = image_bytes;
  p.block_size = 64 * 1024;
  handset::TestPhone::Options o;
  o.profile = &p;
  std::string error;
  auto phone = handset::TestPhone::Start(folder, o, &error);
  if (!phone) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::unique_ptr<wire::Line> line;
  wire::Line::OpenCom(o.com, {}, &line);
  wire::BootClient boot(*line);
  wire::DaClient da(*line);
  const auto body = wire::SealDaBody("bench", std::vector<uint8_t>(1000, 1));
  if (!boot.Sync(5).ok() || !boot.SendDa(0x40000000, body.data(), body.size(), {}).ok() ||
      !boot.JumpDa(0x40000000).ok()) {
    state.SkipWithError("cannot connect");
    return;
  }
  std::vector<uint8_t> pattern(kChunk);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    const wire::Result r =
        da.Write(0, image_bytes, wire::kWriteEraseFirst, 0,
                 [&](uint8_t* buf, size_t want) {
                   std::memcpy(buf, pattern.data(), std::min(want, pattern.size()));
                   return true;
                 },
                 {});
    if (!r.ok()) state.SkipWithError(wire::StatusText(r.status));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_bytes));
  line.reset();
  phone.reset();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint64_t> sizes;
  if (!bench::TakeSizes(&argc, argv, {64}, &sizes)) return 2;
  for (const auto& [name, fn] : {std::pair{"BM_RawPtyCopy", &BM_RawPtyCopy},
                                 std::pair{"BM_ProtocolDownload", &BM_ProtocolDownload}}) {
    auto* b = benchmark::RegisterBenchmark(name, fn);
    for (const uint64_t mib : sizes) b->Arg(static_cast<int64_t>(mib));
    b->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
