#include "norvane/handset/session.h"

#include "norvane/wire/codec.h"
#include "norvane/wire/protocol.h"

namespace handset {
void Session::Reply(uint16_t command, uint32_t status, const std::vector<uint8_t>& fields) {
  wire::PayloadWriter w;
  w.U32(status).Raw(fields.data(), fields.size());
  link_.Send(command | wire::kReplyBit, w.bytes(), nullptr, tag_);
}

void Session::Ready(uint64_t length) {
  link_.Send(wire::kCmdReady, wire::PayloadWriter().U64(length).Take(), nullptr, tag_);
}

void Session::Progress(uint64_t done, uint64_t total, uint32_t value) {
  link_.Send(wire::kCmdProgress, wire::PayloadWriter().U64(done).U64(total).U32(value).Take(),
             nullptr, tag_);
}

void Session::SendChunk(uint16_t command, const uint8_t* payload, size_t size) {
  link_.Send(command, payload, size, nullptr, tag_);
}

Session::Next Session::ReceiveData(wire::Message* out) {
  const auto deadline = std::chrono::steady_clock::now() + Session::kHostSilence;
  while (!stop_.load() && std::chrono::steady_clock::now() < deadline) {
    const wire::Status s = link_.Receive(out, wire::Millis(20), nullptr);
    if (link_.restart_seen()) return Next::Lost;
    if (s == wire::Status::Timeout) continue;
    if (s != wire::Status::Ok) return Next::Lost;
    if (wire::IsStreamChunk(out->command) && out->tag == tag_) return Next::Data;
    if (EndsCurrent(*out)) return Next::Abort;
  }
  return Next::Lost;
}

bool Session::EndsCurrent(wire::Message& m) {
  if (wire::IsStreamChunk(m.command)) return false;  // of a stream given up earlier
  if (m.command == wire::kCmdAbort) return m.tag == tag_;
  deferred_ = std::move(m);
  has_deferred_ = true;
  return true;
}

bool Session::AbortRequested() {
  wire::Message m;
  while (link_.Poll(&m, wire::Millis(0)) == wire::Status::Ok) {
    if (EndsCurrent(m)) return true;
  }
  return false;
}

bool Session::TakeDeferred(wire::Message* out) {
  if (!has_deferred_) return false;
  *out = std::move(deferred_);
  has_deferred_ = false;
  return true;
}

bool Session::alive() const {
  return link_.failure() == wire::Status::Ok && !link_.restart_seen() && !stop_.load();
}

void Session::Restart() {
  has_deferred_ = false;
  tag_ = 0;
  mode = Mode::BootRom;
  challenge.clear();
  authenticated = cert_accepted = rootcert_accepted = da_loaded = false;
  da_address = 0;
  da_version.clear();
  ext_ram = wire::RamInfo{};
  planned.Clear();
  erased.Clear();
  disconnected = false;
  reset_requested = false;
  pending_baud = 0;
  capabilities = 0;
}

}  // namespace handset
