// The boot ROM's commands: chip information, line speed, the challenge,
// certificates, register writes and the DA upload.

#include <openssl/sha.h>

#include <cctype>

#include "norvane/handset/command_table.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/challenge.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/crc.h"
#include "norvane/wire/da_body.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/records_codec.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

constexpr uint32_t kLargestDa = 16u << 20;

std::string Sha256Hex(const std::vector<uint8_t>& data) {
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(data.data(), data.size(), digest);
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : digest) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

bool SameHex(std::string a, std::string b) {
  for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a == b;
}

void Ping(Session& s, const Message& m) {
  s.Reply(m.command, wire::kDeviceOk, m.payload);
}

void Write16(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  const uint16_t value = r.U16();
  if (r.failed() || address % 2 != 0) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  s.handset().RecordRegister(address, value);
  s.Reply(m.command, wire::kDeviceOk);
}

void GetChipInfo(Session& s, const Message& m) {
  const Profile& p = s.handset().profile();
  wire::ChipInfo c;
  c.chip_type = p.chip_type;
  c.chip_name = p.chip_name;
  c.hw_code = p.hw_code;
  c.hw_subcode = p.hw_subcode;
  c.hw_version = p.hw_version;
  c.sw_version = p.sw_version;
  c.ext_clock = p.ext_clock;
  c.boot_rom_version = p.boot_rom_version;
  c.usb_dl_status = p.usb_dl_status;
  c.auth_required = p.auth_required;
  c.cert_required = p.cert_required;
  c.rootcert_required = p.rootcert_required;
  PayloadWriter w;
  wire::Encode(c, w);
  s.Reply(m.command, wire::kDeviceOk, w.bytes());
}

void SetBaud(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t baud = r.U32();
  static const uint32_t kRates[] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
  bool known = false;
  for (uint32_t rate : kRates) known = known || rate == baud;
  if (r.failed() || !known) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  s.Reply(m.command, wire::kDeviceOk);
  s.pending_baud = baud;  // switched once the reply is acknowledged
}

void AuthStart(Session& s, const Message& m) {
  s.challenge = wire::RandomBytes(wire::kChallengeSize);
  s.authenticated = false;
  PayloadWriter w;
  w.Blob(s.challenge.data(), s.challenge.size());
  s.Reply(m.command, wire::kDeviceOk, w.bytes());
}

void AuthAnswer(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const std::vector<uint8_t> answer = r.Blob();
  const bool right = !r.failed() && !s.challenge.empty() &&
                     wire::ChallengeAnswerMatches(s.handset().challenge_key(), s.challenge, answer);
  s.challenge.clear();  // one answer per challenge
  s.authenticated = right;
  s.Reply(m.command, right ? wire::kDeviceOk : wire::kDeviceChallengeFailed);
}

void SendCert(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const auto kind = static_cast<wire::CertKind>(r.U32());
  const std::vector<uint8_t> cert = r.Blob();
  const Profile& p = s.handset().profile();
  if (r.failed()) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  if (kind == wire::CertKind::Certificate) {
    const bool ok =
        !cert.empty() && (p.cert_sha256.empty() || SameHex(Sha256Hex(cert), p.cert_sha256));
    s.cert_accepted = ok;
    s.Reply(m.command, ok ? wire::kDeviceOk : wire::kDeviceCertIllegal);
  } else if (kind == wire::CertKind::RootCertificate) {
    const bool ok =
        !cert.empty() && (p.rootcert_sha256.empty() || SameHex(Sha256Hex(cert), p.rootcert_sha256));
    s.rootcert_accepted = ok;
    s.Reply(m.command, ok ? wire::kDeviceOk : wire::kDeviceRootCertIllegal);
  } else {
    s.Reply(m.command, wire::kDeviceBadRequest);
  }
}

void DaUpload(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  const uint32_t length = r.U32();
  const uint32_t crc = r.U32();
  const Profile& p = s.handset().profile();
  uint32_t refusal = wire::kDeviceOk;
  if (r.failed())
    refusal = wire::kDeviceBadRequest;
  else if (p.auth_required && !s.authenticated)
    refusal = wire::kDeviceAuthRequired;
  else if (p.rootcert_required && !s.rootcert_accepted)
    refusal = wire::kDeviceRootCertRequired;
  else if (p.cert_required && !s.cert_accepted)
    refusal = wire::kDeviceCertIllegal;
  else if (length == 0 || length > kLargestDa)
    refusal = wire::kDeviceDaUploadFailed;
  if (refusal != wire::kDeviceOk) {
    s.Reply(m.command, refusal);
    return;
  }
  s.da_loaded = false;
  s.Ready(length);
  std::vector<uint8_t> body;
  body.reserve(length);
  while (body.size() < length) {
    Message chunk;
    switch (s.ReceiveData(&chunk)) {
      case Session::Next::Lost:
        return;
      case Session::Next::Abort:
        s.Reply(m.command, wire::kDeviceAborted);
        return;
      case Session::Next::Data:
        break;
    }
    // The boot ROM takes plain chunks only.
    if (chunk.command != wire::kCmdData || body.size() + chunk.payload.size() > length) {
      s.Reply(m.command, wire::kDeviceDaUploadFailed);
      return;
    }
    body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
  }
  if (wire::Crc32(body.data(), body.size()) != crc) {
    s.Reply(m.command, wire::kDeviceDaUploadFailed);
    return;
  }
  std::string version;
  if (!wire::CheckDaBody(body.data(), body.size(), &version)) {
    s.Reply(m.command, wire::kDeviceDaSignatureBad);
    return;
  }
  s.da_loaded = true;
  s.da_address = address;
  s.da_version = version.empty() ? p.default_da_version : version;
  s.Reply(m.command, wire::kDeviceOk);
}

void DaJump(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32();
  if (r.failed() || !s.da_loaded || address != s.da_address) {
    s.Reply(m.command, wire::kDeviceDaUploadFailed);
    return;
  }
  s.mode = Mode::Da;
  s.Reply(m.command, wire::kDeviceOk);
}

}  // namespace

void AddBootRomCommands(CommandTable& t) {
  t.Add({wire::kCmdPing, Mode::Any, "ping", "", Ping});
  t.Add({wire::kCmdWrite16, Mode::Any, "write16", "register_write", Write16});
  t.Add({wire::kCmdGetChipInfo, Mode::BootRom, "chip_info", "", GetChipInfo});
  t.Add({wire::kCmdSetBaud, Mode::BootRom, "set_baud", "", SetBaud});
  t.Add({wire::kCmdAuthStart, Mode::BootRom, "auth_start", "", AuthStart});
  t.Add({wire::kCmdAuthAnswer, Mode::BootRom, "auth_answer", "", AuthAnswer});
  t.Add({wire::kCmdSendCert, Mode::BootRom, "send_cert", "", SendCert});
  t.Add({wire::kCmdDaUpload, Mode::BootRom, "da_upload", "", DaUpload});
  t.Add({wire::kCmdDaJump, Mode::BootRom, "da_jump", "", DaJump});
}

}  // namespace handset
