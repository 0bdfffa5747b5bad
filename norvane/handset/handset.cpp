#include "norvane/handset/handset.h"

#include <algorithm>
#include <filesystem>

#include "norvane/handset/faulty_stream.h"
#include "norvane/handset/session.h"
#include "norvane/wire/challenge.h"
#include "norvane/wire/challenge_key.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/protocol.h"
#include "platform/win/files.h"

namespace handset {
namespace {

constexpr wire::Millis kSlice{20};
constexpr size_t kWindow = 32;

// Follows the start sequence byte by byte and answers each byte of it.
class StartSequence {
 public:
  // True when `b` completed the sequence.
  bool Feed(uint8_t b, wire::ByteStream& line) {
    if (b != wire::kStartSequence[pos_]) pos_ = 0;
    if (b != wire::kStartSequence[pos_]) return false;
    const uint8_t answer = static_cast<uint8_t>(~b);
    line.Write(&answer, 1, wire::Millis(1000), nullptr);
    if (++pos_ < sizeof wire::kStartSequence) return false;
    pos_ = 0;
    return true;
  }

 private:
  size_t pos_ = 0;
};

const char kSampleExceptionLog[] =
    "Exception record 0\n"
    "  cause: data abort\n"
    "  pc: 0x0801A2C4  lr: 0x0801A2B0\n"
    "  task: MMI\n";

void ResetExtRam(const Profile& p, Session& s) {
  s.ext_ram = wire::RamInfo{};
  if (p.ext_ram_kind == wire::RamKind::None) {
    s.ext_ram.status = wire::kDeviceNoExtRam;
  } else if (p.ext_ram_found_at_connect) {
    s.ext_ram.kind = p.ext_ram_kind;
    s.ext_ram.size = p.ext_ram_size;
  } else {
    s.ext_ram.status = wire::kDeviceNoExtRam;
  }
}

}  // namespace

bool Handset::Open(const std::string& folder, std::unique_ptr<Handset>* out, std::string* error) {
  std::unique_ptr<Handset> h(new Handset());
  h->folder_ = folder;
  if (!LoadProfile(folder, &h->profile_, error)) return false;
  const Profile& p = h->profile_;
  const std::string key =
      p.challenge_key_hex.empty() ? wire::kDefaultChallengeKeyHex : p.challenge_key_hex;
  if (!wire::KeyFromHex(key, &h->challenge_key_)) {
    *error = folder + "/handset.ini: [security] challenge_key = \"" + key +
             "\" is not an even number of hexadecimal digits";
    return false;
  }
  if (!h->flash_.Open(folder + "/flash.bin", p.flash_size, p.block_size, error)) return false;
  if (!h->params_.Open(folder, p, error)) return false;
  if (!h->extensions_.Open(folder, error)) return false;
  const std::string logs = folder + "/exception";
  std::error_code ec;
  if (!std::filesystem::exists(logs, ec)) {
    std::filesystem::create_directories(logs, ec);
    win::WriteWholeFileAtomic(logs + "/QN03_000", kSampleExceptionLog,
                              sizeof kSampleExceptionLog - 1);
  }
  h->faults_.Arm(p.faults);
  h->commands_ = StandardCommands();
  *out = std::move(h);
  return true;
}

void Handset::RecordRegister(uint32_t address, uint16_t value) {
  std::lock_guard<std::mutex> lock(registers_mu_);
  registers_[address] = value;
}

bool Handset::RegisterValue(uint32_t address, uint16_t* value) const {
  std::lock_guard<std::mutex> lock(registers_mu_);
  const auto it = registers_.find(address);
  if (it == registers_.end()) return false;
  *value = it->second;
  return true;
}

void Handset::Dispatch(Session& s, const wire::Message& m) {
  // Data outside a stream belongs to one the phone already gave up on;
  // Abort with nothing under way has nothing to end.
  if (wire::IsStreamChunk(m.command) || m.command == wire::kCmdAbort) return;
  if (faults_.CountRequest()) return;  // gone silent
  s.Begin(m);
  const CommandEntry* e = commands_.Find(m.command);
  if (e != nullptr && faults_.TakeStallAt(e->name)) return;  // silent from here on
  if (e != nullptr && faults_.TakeDropAt(e->name)) return;   // the line is torn down
  if (e == nullptr) {
    s.Reply(m.command, wire::kDeviceUnknownCommand);
  } else if (e->mode != Mode::Any && e->mode != s.mode) {
    s.Reply(m.command, wire::kDeviceWrongMode);
  } else if (e->function[0] != '\0' && !profile_.Offers(e->function)) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
  } else if (faults_.TakeBusy()) {
    s.Reply(m.command, wire::kDeviceBusy);
  } else if (const uint32_t failure = faults_.TakeFailure(e->name); failure != 0) {
    s.Reply(m.command, failure);
  } else {
    e->handler(s, m);
  }
  std::lock_guard<std::mutex> lock(requests_mu_);
  ++requests_;
  requests_cv_.notify_all();
}

bool Handset::WaitForRequestsHandled(uint64_t n, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(requests_mu_);
  return requests_cv_.wait_for(lock, timeout, [&] { return requests_.load() >= n; });
}

Handset::End Handset::Serve(wire::ByteStream& raw, const std::atomic<bool>& stop) {
  FaultyStream line(raw, faults_);
  // The host drives the line and may be held up for a while (a progress
  // callback that waits): the phone keeps its answers for it as long as it
  // waits for a quiet host elsewhere, instead of giving the session up.
  wire::LinkOptions options = link_options_;
  const auto patience =
      static_cast<int>(Session::kHostSilence / std::max(options.ack_timeout, wire::Millis(1)));
  options.max_retries = std::max(options.max_retries, patience);
  // As many frames in flight as a host keeps, so that a readback keeps the
  // line as busy as a download.
  options.window = std::max(options.window, kWindow);
  wire::Link link(line, options);
  link.set_damage_hook([this] { return faults_.TakeCorruption(); });
  Session session(*this, link, stop);
  StartSequence start;
  bool framed = false;
  // A host that starts over sends the start sequence between frames.
  link.set_garbage_sink([&](uint8_t b) {
    // A power-on pulse restarts the phone in its boot ROM.
    if (extensions_.power_line().Feed(b)) framed = false;
    return start.Feed(b, line);
  });
  auto new_session = [&] {
    session.Restart();
    ResetExtRam(profile_, session);
  };
  auto ended = [&](wire::Status s) {
    if (faults_.line_dropped()) return End::Dropped;
    return s == wire::Status::Vanished || s == wire::Status::IoError ? End::HungUp : End::Failed;
  };
  while (!stop.load()) {
    if (faults_.line_dropped()) return End::Dropped;
    if (!framed || faults_.stalled()) {
      // Byte by byte while waiting for the start sequence: the host's first
      // frame may follow its last byte at once, and is the link's to read.
      uint8_t buf[512];
      size_t got = 0;
      const size_t want = faults_.stalled() ? sizeof buf : 1;
      const wire::Status s = line.ReadSome(buf, want, &got, kSlice);
      if (s == wire::Status::Timeout) continue;
      if (s != wire::Status::Ok) return ended(s);
      if (faults_.stalled()) continue;  // heard and ignored
      for (size_t i = 0; i < got && !framed; ++i) {
        extensions_.power_line().Feed(buf[i]);
        framed = start.Feed(buf[i], line);
      }
      if (framed) {
        link.Reset();
        new_session();
      }
      continue;
    }
    wire::Message m;
    const wire::Status s = link.Receive(&m, kSlice, nullptr);
    if (link.TakeRestart()) {
      new_session();
      continue;
    }
    if (session.pending_baud != 0 && link.Flush(wire::Millis(0), nullptr) == wire::Status::Ok) {
      line.SetBaud(session.pending_baud);
      session.pending_baud = 0;
    }
    if (s == wire::Status::Timeout) continue;
    if (s != wire::Status::Ok) return ended(s);
    Dispatch(session, m);
    while (link.failure() == wire::Status::Ok && session.TakeDeferred(&m)) Dispatch(session, m);
    if (link.failure() != wire::Status::Ok) return ended(link.failure());
    if (session.disconnected) {
      link.Flush(wire::Millis(1000), nullptr);
      if (session.reset_requested) return End::Reset;
      framed = false;
      new_session();
    }
  }
  return End::Stopped;
}

}  // namespace handset
