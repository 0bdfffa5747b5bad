// Sessions: a connection to the phone's DA kept open for a short series of
// calls (memory detection and tests, the exception log), and the test-mode
// boot on a port the caller holds.
#include "norvane/kolm/connection.h"
#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "norvane/kolm/single_call.h"
#include "norvane/kolm/wire_status.h"
#include "platform/norvane/kolm.h"

namespace {

// The session's connection, or null for a session that is not live.
kolm::Connection* ConnectionOf(SESSION_HANDLE session) {
  kolm::Guard g;
  SessionObject* s = g.lib().Find(session);
  return s != nullptr ? s->connection : nullptr;
}

int StoreRam(const wire::RamInfo& info, RamDetectResult* result) {
  RamDetectResult out{};
  out.m_status = static_cast<int32_t>(info.status);
  out.m_type = static_cast<RAM_TYPE_E>(info.kind);
  out.m_bus_width = 32;
  out.m_size = static_cast<uint32_t>(info.size);
  *result = out;
  if (info.status != 0) return static_cast<int>(info.status);
  return info.kind == wire::RamKind::None ? S_RAM_EXT_NOT_FOUND : S_DONE;
}

}  // namespace

int Session_Connect(uint8_t com_port, const SessionConnectArg* arg, SessionConnectResult* result,
                    KolmStopFlag* stop, SESSION_HANDLE* session) {
  if (arg == nullptr || result == nullptr || session == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  *session = nullptr;
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  if (StopAsked(stop)) return S_KOLM_STOPPED_BY_USER;
  kolm::BootInputs inputs;
  int status = kolm::CollectBootInputs(arg->m_boot_arg, true, &inputs);
  if (status != S_DONE) return status;
  auto connection = std::make_unique<kolm::Connection>();
  kolm::ConnectOptions options;
  options.com = com_port;
  options.read_timeout_ms = arg->m_read_timeout_ms;
  options.write_timeout_ms = arg->m_write_timeout_ms;
  options.chip_known = [result](const wire::ChipInfo& chip) { kolm::FillChip(chip, result); };
  status = connection->Open(options, arg->m_boot_arg, inputs, stop);
  kolm::FillSessionResult(connection->chip(), connection->report(), result);
  if (status != S_DONE) return status;
  kolm::Guard g;
  SESSION_HANDLE created = nullptr;
  g.lib().Create(&created);
  created->connection = connection.release();
  *session = created;
  return S_DONE;
}

int Session_Disconnect(SESSION_HANDLE* session, int /*reserved_a*/, int /*reserved_b*/) {
  if (session == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::OperationScope scope;  // not while a call on a session runs
  if (scope.status() != S_DONE) return scope.status();
  kolm::Connection* connection = nullptr;
  {
    kolm::Guard g;
    SessionObject* s = g.lib().Find(*session);
    if (s == nullptr) return S_KOLM_INVALID_HANDLE;
    connection = s->connection;
    s->connection = nullptr;
    g.lib().Destroy(session);
  }
  if (connection != nullptr) {
    connection->Close(false);
    delete connection;
  }
  return S_DONE;
}

int Session_DetectRam(SESSION_HANDLE session, RamDetectResult* result) {
  if (result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  kolm::Connection* c = ConnectionOf(session);
  if (c == nullptr) return S_KOLM_INVALID_HANDLE;
  wire::RamInfo info;
  wire::Result r = c->da().DetectRam(nullptr, &info);
  if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  return StoreRam(info, result);
}

int Session_DetectRamWithEmi(SESSION_HANDLE session, EmiSetting emi, RamDetectResult* result) {
  if (result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  kolm::Connection* c = ConnectionOf(session);
  if (c == nullptr) return S_KOLM_INVALID_HANDLE;
  std::vector<uint32_t> list = kolm::EmiWords(emi);
  wire::RamInfo info;
  wire::Result r = c->da().DetectRam(&list, &info);
  if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  return StoreRam(info, result);
}

int Session_MemoryTest(SESSION_HANDLE session, const MemoryTestArg* arg, MemoryTestResult* result) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  kolm::Connection* c = ConnectionOf(session);
  if (c == nullptr) return S_KOLM_INVALID_HANDLE;
  wire::MemoryTestRequest request;
  request.device = static_cast<wire::MemoryDevice>(arg->m_memory_device);
  request.start = arg->m_start_addr;
  request.size = arg->m_size;
  request.access_width = arg->m_access_width;
  request.kind = static_cast<wire::MemoryTestKind>(arg->m_test_kind);
  request.pattern = arg->m_pattern;
  wire::MemoryTestOutcome outcome;
  wire::Result r = c->da().MemoryTest(
      request,
      [&](uint32_t value) {
        if (arg->m_cb_progress != nullptr) arg->m_cb_progress(value, arg->m_cb_progress_arg);
      },
      &outcome);
  *result = MemoryTestResult{};
  result->m_fail_addr = static_cast<uint32_t>(outcome.bad_address);
  result->m_expected = outcome.expected;
  result->m_actual = outcome.actual;
  result->m_bad_block_count = outcome.bad_block_count;
  return kolm::StatusOf(r, kolm::Stage::Da);
}

int Session_GetExceptionLog(SESSION_HANDLE session, const char* phone_file, const char* pc_path) {
  if (phone_file == nullptr || pc_path == nullptr || *pc_path == '\0') {
    return S_FILE_NAME_INVALID;
  }
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  kolm::Connection* c = ConnectionOf(session);
  if (c == nullptr) return S_KOLM_INVALID_HANDLE;
  kolm::FileWriter writer(pc_path);
  if (!writer.ok()) return S_KOLM_FILE_WRITE_FAIL;
  wire::Result r = c->da().GetExceptionLog(
      phone_file, [&](const uint8_t* buf, size_t n) { return writer.Write(buf, n); });
  int status = kolm::StreamStatus(r, writer.failed(), S_KOLM_FILE_WRITE_FAIL);
  if (status != S_DONE) return status;
  return writer.Commit() ? S_DONE : S_KOLM_FILE_WRITE_FAIL;
}

int Kolm_BootTarget(COM_HANDLE port, const BootArg* arg, BootResult* result, KolmStopFlag* stop) {
  if (port == nullptr || arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  kolm::BootInputs inputs;
  int status = kolm::CollectBootInputs(*arg, false, &inputs);
  if (status != S_DONE) return status;
  kolm::Connection connection;
  *result = BootResult{};
  kolm::ConnectOptions options;
  options.chip_known = [result](const wire::ChipInfo& chip) { kolm::FillChip(chip, result); };
  status = connection.OpenOnPort(port, options, *arg, inputs, stop);
  // The DA keeps the port for its console; the line object lets go of it.
  connection.Abandon();
  return status;
}
