#include "norvane/kolm/single_call.h"

#include <cstdio>

#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/files/load_file.h"
#include "norvane/kolm/library.h"
#include "norvane/kolm/wire_status.h"
#include "platform/norvane/kolm.h"

namespace kolm {
namespace {
constexpr size_t kFileBuffer = 256 * 1024;
}

bool LineGaveUp(int status) {
  switch (status) {
    case S_DA_NO_RESPONSE:
    case S_COM_LINK_LOST:
    case S_COM_PORT_READ_FAIL:
    case S_COM_PORT_WRITE_FAIL:
    case S_KOLM_TARGET_BUSY:
    case S_KOLM_STOPPED_BY_USER:
      return true;
    default:
      return false;
  }
}

std::vector<uint32_t> EmiWords(const EmiSetting& emi) {
  return {emi.m_emi_gen_a,     emi.m_emi_gen_b, emi.m_emi_gen_c, emi.m_emi_gen_d, emi.m_emi_con_i,
          emi.m_emi_con_i_ext, emi.m_emi_con_j, emi.m_emi_con_k, emi.m_emi_con_l, emi.m_emi_con_m,
          emi.m_emi_con_n,     emi.m_emi_del_a, emi.m_emi_del_b, emi.m_emi_del_c, emi.m_emi_del_d,
          emi.m_emi_del_e,     emi.m_emi_del_f, emi.m_emi_del_g, emi.m_emi_del_h, emi.m_emi_del_i,
          emi.m_emi_del_j,     emi.m_emi_arb_a, emi.m_emi_arb_b, emi.m_emi_arb_c, emi.m_emi_arb_d,
          emi.m_emi_arb_e,     emi.m_emi_arb_f, emi.m_emi_arb_g, emi.m_emi_arb_h, emi.m_emi_arb_i};
}

int DetectRamWithEmi(Connection& c, const EmiSetting& emi, ConnectResult* out) {
  std::vector<uint32_t> words = EmiWords(emi);
  wire::RamInfo info;
  wire::Result r = c.da().DetectRam(&words, &info);
  if (!r.ok()) return StatusOf(r, Stage::Da);
  out->m_ram_status = static_cast<int32_t>(info.status);
  out->m_ram_type = static_cast<RAM_TYPE_E>(info.kind);
  out->m_ram_size = static_cast<uint32_t>(info.size);
  return S_DONE;
}

int RunSingleCall(const SingleCall& call) {
  if (call.com == nullptr || call.connect == nullptr || call.connect_result == nullptr) {
    return S_KOLM_INVALID_ARGUMENTS;
  }
  OperationScope scope;
  if (scope.status() != S_DONE) return scope.status();
  if (StopAsked(call.stop)) return S_KOLM_STOPPED_BY_USER;
  const BootArg& boot = call.connect->m_boot_arg;
  BootInputs inputs;
  int status = CollectBootInputs(boot, true, &inputs);
  if (status != S_DONE) return status;

  Connection connection;
  ConnectOptions options;
  options.com = call.com->m_com_port;
  options.read_timeout_ms = call.com->m_read_timeout_ms;
  options.write_timeout_ms = call.com->m_write_timeout_ms;
  options.baud = call.com->m_baudrate;
  // The hooks of the boot record may look at the detected chip.
  options.chip_known = [&call](const wire::ChipInfo& chip) { FillChip(chip, call.connect_result); };
  status = connection.Open(options, boot, inputs, call.stop);
  FillConnectResult(connection.chip(), connection.report(), call.connect_result);
  if (status != S_DONE) return status;
  if (call.connect->m_enable_dram_setting != 0) {
    // The caller's DRAM EMI values: detect the external RAM with them.
    status = DetectRamWithEmi(connection, call.connect->m_dram_emi_setting, call.connect_result);
    if (status != S_DONE) return status;
  }
  if (call.before_report) {
    status = call.before_report(connection);
    if (status != S_DONE) return status;
  }
  if (call.connect->m_cb_da_report != nullptr) {
    call.connect->m_cb_da_report(call.connect_result, call.connect->m_cb_da_report_arg);
  }
  if (StopAsked(call.stop)) return S_KOLM_STOPPED_BY_USER;
  status = call.body(connection);
  Log("operation ended: %d", status);
  if (status == S_DONE) {
    connection.Close(call.reset_at_end);
  } else if (LineGaveUp(status)) {
    connection.Abandon();  // nothing more can be said to the DA
  } else {
    connection.Close(false);
  }
  return status;
}

FileReader::FileReader(const std::string& path)
    : file_(std::fopen(NativePath(path).c_str(), "rb")) {
  // A chunk is a few KiB: one system call for many of them. The buffer is
  // our own: given none, the C library keeps to a block's size.
  if (file_ != nullptr) {
    buffer_ = std::make_unique<char[]>(kFileBuffer);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kFileBuffer);
  }
}

FileReader::~FileReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FileReader::Read(uint8_t* buf, size_t want) {
  if (file_ == nullptr || std::fread(buf, 1, want, file_) != want) {
    failed_ = true;
    return false;
  }
  return true;
}

FileWriter::FileWriter(const std::string& path) : opened_(file_.Open(NativePath(path))) {}

bool FileWriter::Write(const uint8_t* buf, size_t n) {
  if (!opened_ || failed_ || !file_.Write(buf, n)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool FileWriter::Commit() {
  if (!opened_ || failed_) return false;
  if (!file_.Commit()) failed_ = true;
  return !failed_;
}

int StreamStatus(const wire::Result& r, bool file_failed, int file_status) {
  if (file_failed) return file_status;
  return StatusOf(r, Stage::Da);
}

}  // namespace kolm
