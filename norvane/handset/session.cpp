#include "norvane/handset/session.h"

#include "norvane/wire/codec.h"
#include "norvane/wire/protocol.h"

namespace handset {
namespace {
constexpr wire::Millis kHostSilence{30000};  // longest wait for the next chunk of a stream
}

void Session::Reply(uint16_t command, uint32_t status, const std::vector<uint8_t>& fields) {
  wire::PayloadWriter w;
  w.U32(status).Raw(fields.data(), fields.size());
  link_.Send(command | wire::kReplyBit, w.bytes(), nullptr);
}

void Session::Ready(uint64_t length) {
  link_.Send(wire::kCmdReady, wire::PayloadWriter().U64(length).Take(), nullptr);
}

void Session::Progress(uint64_t done, uint64_t total, uint32_t value) {
  link_.Send(wire::kCmdProgress, wire::PayloadWriter().U64(done).U64(total).U32(value).Take(),
             nullptr);
}

void Session::SendData(const uint8_t* data, size_t len) {
  link_.Send(wire::kCmdData, data, len, nullptr);
}

Session::Next Session::ReceiveData(wire::Message* out) {
  const auto deadline = std::chrono::steady_clock::now() + kHostSilence;
  while (!stop_.load() && std::chrono::steady_clock::now() < deadline) {
    const wire::Status s = link_.Receive(out, wire::Millis(20), nullptr);
    if (link_.restart_seen()) return Next::Lost;
    if (s == wire::Status::Timeout) continue;
    if (s != wire::Status::Ok) return Next::Lost;
    if (out->command == wire::kCmdData) return Next::Data;
    if (out->command == wire::kCmdAbort) return Next::Abort;
    // Anything else in the middle of a stream is out of place: treat the
    // stream as abandoned.
    return Next::Abort;
  }
  return Next::Lost;
}

bool Session::AbortRequested() {
  wire::Message m;
  while (link_.Poll(&m, wire::Millis(0)) == wire::Status::Ok) {
    if (m.command == wire::kCmdAbort) return true;
  }
  return false;
}

bool Session::alive() const {
  return link_.failure() == wire::Status::Ok && !stop_.load();
}

void Session::Restart() {
  mode = Mode::BootRom;
  challenge.clear();
  authenticated = cert_accepted = rootcert_accepted = da_loaded = false;
  da_address = 0;
  da_version.clear();
  ext_ram = wire::RamInfo{};
  disconnected = false;
  reset_requested = false;
  pending_baud = 0;
}

}  // namespace handset
