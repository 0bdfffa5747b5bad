// How much of a pseudo-terminal's raw speed a download keeps: the same
// number of bytes copied raw through a pty, and downloaded through the
// framed protocol into a virtual phone's flash on a pty. Compare the two
// bytes_per_second figures (the goal: the download at 80% or more).
//
// The phone's folder goes to /dev/shm when there is one, so the flash file
// does not measure the disk.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "norvane/handset/test_phone.h"
#include "norvane/wire/boot_client.h"
#include "norvane/wire/da_body.h"
#include "norvane/wire/da_client.h"
#include "norvane/wire/fd_stream.h"
#include "platform/win/pty.h"

namespace {

constexpr uint64_t kImage = 64ull << 20;
constexpr size_t kChunk = 64 * 1024;

std::string PhoneFolder() {
  const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  return base + "/kestrin-bench-phone-" + std::to_string(getpid());
}

void BM_RawPtyCopy(benchmark::State& state) {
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
      while (got.load() < kImage) {
        size_t n = 0;
        if (in.ReadSome(buf.data(), buf.size(), &n, wire::Millis(1000)) != wire::Status::Ok) break;
        got += n;
      }
    });
    for (uint64_t sent = 0; sent < kImage; sent += kChunk) {
      out.Write(chunk.data(), chunk.size(), wire::Millis(5000), nullptr);
    }
    reader.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImage));
}

void BM_ProtocolDownload(benchmark::State& state) {
  const std::string folder = PhoneFolder();
  std::filesystem::remove_all(folder);
  handset::Profile p;
  p.functions = handset::AllFunctions();
  p.flash_size = kImage;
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
        da.Write(0, kImage, wire::kWriteEraseFirst, 0,
                 [&](uint8_t* buf, size_t want) {
                   std::memcpy(buf, pattern.data(), std::min(want, pattern.size()));
                   return true;
                 },
                 {});
    if (!r.ok()) state.SkipWithError(wire::StatusText(r.status));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImage));
  line.reset();
  phone.reset();
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_RawPtyCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProtocolDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
