// The download agent's parameter-area commands: OTP, secure RO data,
// customer parameters and the security setting.

#include "norvane/handset/command_table.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/session.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

std::vector<uint8_t> BlobField(const std::vector<uint8_t>& data) {
  PayloadWriter w;
  w.Blob(data.data(), data.size());
  return w.Take();
}

const char* AreaFunction(wire::ParamArea area) {
  return area == wire::ParamArea::SecRo ? "sec_ro" : "cust_para";
}

bool KnownArea(uint32_t v) {
  return v == 1 || v == 2;
}

void OtpRead(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t address = r.U32(), length = r.U32();
  if (r.failed()) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  std::vector<uint8_t> data;
  const uint32_t status = s.handset().params().ReadOtp(address, length, &data);
  s.Reply(m.command, status, status == 0 ? BlobField(data) : std::vector<uint8_t>{});
}

void OtpWrite(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t op = r.U32(), address = r.U32();
  const std::vector<uint8_t> data = r.Blob();
  if (r.failed() || op > 2) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  s.Reply(m.command,
          s.handset().params().WriteOtp(static_cast<wire::OtpOperation>(op), address, data));
}

void AreaRead(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t area = r.U32();
  if (r.failed() || !KnownArea(area)) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  const auto a = static_cast<wire::ParamArea>(area);
  if (!s.handset().profile().Offers(AreaFunction(a))) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
    return;
  }
  std::vector<uint8_t> data;
  const uint32_t status = s.handset().params().ReadArea(a, &data);
  s.Reply(m.command, status, status == 0 ? BlobField(data) : std::vector<uint8_t>{});
}

void AreaWrite(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t area = r.U32();
  const std::vector<uint8_t> data = r.Blob();
  if (r.failed() || !KnownArea(area)) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  const auto a = static_cast<wire::ParamArea>(area);
  if (!s.handset().profile().Offers(AreaFunction(a))) {
    s.Reply(m.command, wire::kDeviceFunctionNotOffered);
    return;
  }
  s.Reply(m.command, s.handset().params().WriteArea(a, data));
}

void SecurityRead(Session& s, const Message& m) {
  s.Reply(m.command, wire::kDeviceOk, PayloadWriter().U32(s.handset().params().security()).Take());
}

void SecurityWrite(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t setting = r.U32();
  s.Reply(m.command,
          r.failed() ? wire::kDeviceBadRequest : s.handset().params().WriteSecurity(setting));
}

}  // namespace

void AddDaParamCommands(CommandTable& t) {
  t.Add({wire::kCmdOtpRead, Mode::Da, "otp_read", "otp", OtpRead});
  t.Add({wire::kCmdOtpWrite, Mode::Da, "otp_write", "otp", OtpWrite});
  t.Add({wire::kCmdAreaRead, Mode::Da, "area_read", "", AreaRead});
  t.Add({wire::kCmdAreaWrite, Mode::Da, "area_write", "", AreaWrite});
  t.Add({wire::kCmdSecurityRead, Mode::Da, "security_read", "sec_setting", SecurityRead});
  t.Add({wire::kCmdSecurityWrite, Mode::Da, "security_write", "sec_setting", SecurityWrite});
}

}  // namespace handset
