// The short engineering-mode calls: function query, RID, IMEI locations,
// reset, watchdog; cancel, library information and the debug log.

#include <cstring>
#include <string>
#include <vector>

#include "norvane/zelto/debug_log.h"
#include "norvane/zelto/eng_client.h"
#include "norvane/zelto/library_state.h"

namespace zelto {
namespace {

// The line's silence limit for one call: `ms` (0: the line's default).
class ReplyTimeout {
 public:
  ReplyTimeout(wire::Line& line, uint32_t ms) : line_(line), saved_(line.options().reply_timeout) {
    if (ms != 0) line_.set_reply_timeout(wire::Millis(ms));
  }
  ~ReplyTimeout() { line_.set_reply_timeout(saved_); }

 private:
  wire::Line& line_;
  wire::Millis saved_;
};

}  // namespace
}  // namespace zelto

using zelto::CallScope;
using zelto::EngClient;
using zelto::ReplyTimeout;
using zelto::StatusOf;

int ZELTO_QueryTargetFunction(uint32_t timeout_ms, const char* function_name) {
  CallScope call("ZELTO_QueryTargetFunction", true);
  if (call.status() != ZELTO_OK) return call.status();
  if (function_name == nullptr || function_name[0] == '\0') {
    return call.Finish(ZELTO_INVALID_ARGUMENT);
  }
  ReplyTimeout limit(call.line(), timeout_ms);
  zelto::Log(std::string("  function ") + function_name);
  return call.Finish(StatusOf(EngClient(call.line(), call.stop()).Query(function_name)));
}

int ZELTO_MISC_GetRID(uint32_t timeout_ms, char* buffer, uint32_t length) {
  CallScope call("ZELTO_MISC_GetRID", true);
  if (call.status() != ZELTO_OK) return call.status();
  if (buffer == nullptr || length == 0) return call.Finish(ZELTO_INVALID_ARGUMENT);
  ReplyTimeout limit(call.line(), timeout_ms);
  std::vector<uint8_t> rid;
  const int status = StatusOf(EngClient(call.line(), call.stop()).GetRid(&rid));
  if (status != ZELTO_OK) return call.Finish(status);
  if (rid.size() > length || rid.size() > ZELTO_MAX_RID_LENGTH) {
    return call.Finish(ZELTO_BUFFER_TOO_SMALL);
  }
  if (!rid.empty()) std::memcpy(buffer, rid.data(), rid.size());
  buffer[rid.size()] = '\0';
  return ZELTO_OK;
}

int ZELTO_MISC_GetIMEILocation(uint32_t timeout_ms, ZeltoImeiLocation* locations, uint32_t capacity,
                               uint32_t* count) {
  CallScope call("ZELTO_MISC_GetIMEILocation", true);
  if (call.status() != ZELTO_OK) return call.status();
  if (count == nullptr || (locations == nullptr && capacity != 0)) {
    return call.Finish(ZELTO_INVALID_ARGUMENT);
  }
  ReplyTimeout limit(call.line(), timeout_ms);
  std::vector<zelto::ImeiPlace> places;
  const int status = StatusOf(EngClient(call.line(), call.stop()).ImeiLocations(&places));
  if (status != ZELTO_OK) return call.Finish(status);
  *count = static_cast<uint32_t>(places.size());
  for (uint32_t i = 0; i < places.size() && i < capacity; ++i) {
    std::memset(&locations[i], 0, sizeof locations[i]);
    std::strncpy(locations[i].m_file_name, places[i].file.c_str(),
                 sizeof locations[i].m_file_name - 1);
    locations[i].m_offset = places[i].offset;
    locations[i].m_length = places[i].length;
  }
  return call.Finish(places.size() > capacity ? ZELTO_BUFFER_TOO_SMALL : ZELTO_OK);
}

int ZELTO_ResetToFactoryDefault(uint32_t timeout_ms) {
  CallScope call("ZELTO_ResetToFactoryDefault", true);
  if (call.status() != ZELTO_OK) return call.status();
  ReplyTimeout limit(call.line(), timeout_ms);
  return call.Finish(StatusOf(EngClient(call.line(), call.stop()).ResetFactory({})));
}

int ZELTO_UsbAfterBackup(uint32_t timeout_ms, uint32_t reserved) {
  (void)reserved;
  CallScope call("ZELTO_UsbAfterBackup", true);
  if (call.status() != ZELTO_OK) return call.status();
  ReplyTimeout limit(call.line(), timeout_ms);
  return call.Finish(StatusOf(EngClient(call.line(), call.stop()).UsbAfterBackup()));
}

int ZELTO_EnableWatchdog(uint32_t timeout_ms, const uint32_t* watchdog_ms) {
  CallScope call("ZELTO_EnableWatchdog", true);
  if (call.status() != ZELTO_OK) return call.status();
  if (watchdog_ms == nullptr || *watchdog_ms == 0) return call.Finish(ZELTO_INVALID_ARGUMENT);
  ReplyTimeout limit(call.line(), timeout_ms);
  const int status = StatusOf(EngClient(call.line(), call.stop()).Watchdog(*watchdog_ms));
  if (status == ZELTO_OK) call.connection().watchdog_armed = true;
  return call.Finish(status);
}

int ZELTO_CancelBlockingCall() {
  zelto::State& state = zelto::TheState();
  if (state.call_active.load()) {
    state.stop.store(KOLM_STOP_REQUEST);
    zelto::Log("ZELTO_CancelBlockingCall");
  }
  return ZELTO_OK;
}

int ZELTO_GetDLLInfo(const char** version, const char** release_type, const char** build_date,
                     int reserved) {
  (void)reserved;
  if (version != nullptr) *version = "1.0.0";
  if (release_type != nullptr) *release_type = "Release";
  if (build_date != nullptr) *build_date = __DATE__;
  return ZELTO_OK;
}

int ZELTO_DebugOn() {
  return zelto::LogOn() ? ZELTO_OK : ZELTO_LOG_FILE_ERROR;
}

int ZELTO_DebugOff() {
  zelto::LogOff();
  return ZELTO_OK;
}

int ZELTO_DebugClear() {
  return zelto::LogClear() ? ZELTO_OK : ZELTO_LOG_FILE_ERROR;
}

int ZELTO_SetDebugLogPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return ZELTO_INVALID_ARGUMENT;
  zelto::SetLogPath(path);
  return ZELTO_OK;
}
