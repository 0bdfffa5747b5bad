// The download agent's memory commands: RAM detection, memory tests and the
// exception log.

#include <cctype>

#include "norvane/handset/command_table.h"
#include "norvane/handset/handset.h"
#include "norvane/handset/memory_tests.h"
#include "norvane/handset/session.h"
#include "norvane/handset/state_files.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/protocol.h"
#include "norvane/wire/records_codec.h"

namespace handset {
namespace {

using wire::Message;
using wire::PayloadReader;
using wire::PayloadWriter;

void RamDetect(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const uint32_t words = r.U32();
  for (uint32_t i = 0; i < words && !r.failed(); ++i) r.U32();
  if (r.failed() || words > 64) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  const Profile& p = s.handset().profile();
  wire::RamInfo found;
  if (p.ext_ram_kind == wire::RamKind::None || (p.ext_ram_needs_emi && words == 0)) {
    found.status = wire::kDeviceNoExtRam;
  } else {
    found.kind = p.ext_ram_kind;
    found.size = p.ext_ram_size;
    s.ext_ram = found;
  }
  PayloadWriter w;
  wire::Encode(found, w);
  s.Reply(m.command, found.status, w.bytes());
}

void MemoryTest(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  wire::MemoryTestRequest request;
  if (!wire::Decode(r, &request)) {
    s.Reply(m.command, wire::kDeviceBadRequest);
    return;
  }
  const wire::MemoryTestOutcome o =
      RunMemoryTest(s.handset().profile(), s.ext_ram, request, [&](uint32_t value) {
        s.Progress(0, 0, value);
        return !s.AbortRequested() && s.alive();
      });
  PayloadWriter w;
  wire::Encode(o, w);
  s.Reply(m.command, o.status, w.bytes());
}

// A plain file name: letters, digits, '_', '-', '.', not starting with '.'.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

void ExceptionLog(Session& s, const Message& m) {
  PayloadReader r(m.payload);
  const std::string name = r.Text();
  std::vector<uint8_t> log;
  if (r.failed() || !PlainName(name) ||
      !ReadStateFile(s.handset().folder() + "/exception/" + name, &log)) {
    s.Reply(m.command, wire::kDeviceNoSuchFile);
    return;
  }
  s.Ready(log.size());
  const size_t chunk = s.link().options().max_payload;
  for (size_t done = 0; done < log.size();) {
    const size_t n = std::min(chunk, log.size() - done);
    s.SendChunk(wire::kCmdData, log.data() + done, n);
    done += n;
    if (s.AbortRequested()) {
      s.Reply(m.command, wire::kDeviceAborted);
      return;
    }
  }
  s.Reply(m.command, wire::kDeviceOk);
}

}  // namespace

void AddDaMemoryCommands(CommandTable& t) {
  t.Add({wire::kCmdRamDetect, Mode::Da, "ram_detect", "ram_detect", RamDetect});
  t.Add({wire::kCmdMemoryTest, Mode::Da, "memory_test", "memory_test", MemoryTest});
  t.Add({wire::kCmdExceptionLog, Mode::Da, "exception_log", "exception_log", ExceptionLog});
}

}  // namespace handset
