// FlashReadback, FlashFormat, FlashParameter and FlashEnableBoot.
#include <algorithm>
#include <future>
#include <memory>

#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/library.h"
#include "norvane/kolm/single_call.h"
#include "norvane/kolm/wire_status.h"
#include "norvane/wire/progress_step.h"
#include "platform/norvane/kolm.h"

namespace {

using kolm::Connection;

struct ReadPlan {
  std::string file;
  uint32_t addr = 0;
  uint32_t length = 0;
};

kolm::SingleCall Frame(const ComPortSetting* com, const ConnectArg* connect,
                       ConnectResult* connect_result, KolmStopFlag* stop) {
  kolm::SingleCall call;
  call.com = com;
  call.connect = connect;
  call.connect_result = connect_result;
  call.stop = stop;
  return call;
}

uint32_t Blocks(HW_StorageType_E storage, uint64_t bytes) {
  return static_cast<uint32_t>(storage == HW_STORAGE_EMMC ? bytes / 512 : bytes);
}

// S_DONE when the phone's flash is of the kind the operation is for; else
// the missing kind, before anything is read or erased.
int CheckStorage(const wire::DaReport& report, HW_StorageType_E asked) {
  if (static_cast<uint32_t>(report.storage) == static_cast<uint32_t>(asked)) return S_DONE;
  kolm::Log("the operation is for storage %u; the phone has storage %u",
            static_cast<unsigned>(asked), static_cast<unsigned>(report.storage));
  return asked == HW_STORAGE_NOR ? S_NOR_NOT_FOUND : S_NAND_NOT_FOUND;
}

}  // namespace

int FlashReadback(const ComPortSetting* com, const ConnectArg* connect,
                  ConnectResult* connect_result, const ReadbackArg* arg, ReadbackResult* result,
                  KolmStopFlag* stop) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  std::vector<ReadPlan> reads;
  uint32_t packet_length = 0;
  {
    kolm::Guard g;
    if (g.busy()) return S_KOLM_BUSY;
    RbHandleObject* rb = g.lib().Find(arg->m_rb_handle);
    if (rb == nullptr) return S_KOLM_INVALID_HANDLE;
    for (const RbEntryState& e : rb->entries) {
      if (e.enable) reads.push_back({e.file, e.addr, e.length});
    }
    packet_length = rb->packet_length;
  }
  if (reads.empty()) return S_RB_LIST_EMPTY;
  kolm::SingleCall call = Frame(com, connect, connect_result, stop);
  call.body = [&](Connection& c) -> int {
    int status = CheckStorage(c.report(), arg->m_storage_type);
    if (status != S_DONE) return status;
    // Each file flushes to the disk while the next one streams in, and
    // counts as read once it is saved.
    std::future<bool> saving;
    uint64_t saving_length = 0;
    auto settle = [&]() -> bool {
      if (!saving.valid()) return true;
      if (!saving.get()) return false;
      result->m_entries_read++;
      result->m_bytes_read += saving_length;
      return true;
    };
    status = [&]() -> int {
      for (const ReadPlan& read : reads) {
        if (StopAsked(stop)) return S_KOLM_STOPPED_BY_USER;
        if (arg->m_cb_readback_init != nullptr) {
          arg->m_cb_readback_init(arg->m_storage_type, Blocks(arg->m_storage_type, read.addr),
                                  Blocks(arg->m_storage_type, read.length), read.file.c_str(),
                                  arg->m_cb_readback_init_arg);
        }
        auto progress = [&](uint64_t done, uint64_t total) {
          if (arg->m_cb_readback != nullptr) {
            arg->m_cb_readback(kolm::Percent(done, total), static_cast<uint32_t>(done),
                               static_cast<uint32_t>(total), arg->m_cb_readback_arg);
          }
        };
        progress(0, read.length);
        auto writer = std::make_unique<kolm::FileWriter>(read.file);
        if (!writer->ok()) return S_KOLM_FILE_WRITE_FAIL;
        const uint32_t chunk = std::min(packet_length, wire::ProgressStep(read.length));
        wire::Result r = c.da().Read(
            read.addr, read.length, chunk,
            [&](const uint8_t* buf, size_t n) { return writer->Write(buf, n); }, progress);
        const int streamed = kolm::StreamStatus(r, writer->failed(), S_KOLM_FILE_WRITE_FAIL);
        const wire::PipelineStats& came = c.da().last_read();
        kolm::Log(
            "readback 0x%08X+0x%X into \"%s\": %d (chunks: %llu plain, %llu erased, %llu "
            "deflated; %llu bytes received)",
            read.addr, read.length, read.file.c_str(), streamed,
            static_cast<unsigned long long>(came.plain),
            static_cast<unsigned long long>(came.erased),
            static_cast<unsigned long long>(came.deflated),
            static_cast<unsigned long long>(came.payload_bytes));
        if (streamed != S_DONE) return streamed;
        if (!settle()) return S_KOLM_FILE_WRITE_FAIL;  // a failed save is a failure
        saving = std::async(std::launch::async, [w = std::move(writer)] { return w->Commit(); });
        saving_length = read.length;
      }
      return S_DONE;
    }();
    const bool saved = settle();
    if (status != S_DONE) return status;
    return saved ? S_DONE : S_KOLM_FILE_WRITE_FAIL;
  };
  return kolm::RunSingleCall(call);
}

int FlashFormat(const ComPortSetting* com, const ConnectArg* connect, ConnectResult* connect_result,
                const FormatArg* arg, FormatResult* result, KolmStopFlag* stop) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::SingleCall call = Frame(com, connect, connect_result, stop);
  call.reset_at_end = arg->m_enable_wdt_timeout != 0;
  call.body = [&](Connection& c) -> int {
    const wire::DaReport& report = c.report();
    const int storage = CheckStorage(report, arg->m_storage_type);
    if (storage != S_DONE) return storage;
    if (arg->m_format_action == NOT_FORMAT) return S_DONE;
    // The ranges to format, in bytes.
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    uint32_t flags = arg->m_erase_validation ? wire::kFormatValidate : 0;
    if (arg->m_format_action == TOTAL_FORMAT) {
      flags |= wire::kFormatWhole;
      ranges.push_back({0, report.flash_size});
    } else if (arg->m_storage_type == HW_STORAGE_NAND) {
      ranges.push_back({arg->m_nand_begin_addr, arg->m_nand_length});
    } else if (arg->m_storage_type == HW_STORAGE_EMMC) {
      const std::pair<uint32_t, uint32_t> parts[] = {
          {arg->m_emmc_bp1_begin, arg->m_emmc_bp1_length},
          {arg->m_emmc_gp1_begin, arg->m_emmc_gp1_length},
          {arg->m_emmc_ua_begin, arg->m_emmc_ua_length}};
      for (const auto& [begin, length] : parts) {
        if (length != 0) ranges.push_back({uint64_t{begin} * 512, uint64_t{length} * 512});
      }
    } else {
      ranges.push_back({arg->m_format_begin_addr, arg->m_format_length});
    }
    uint64_t total = 0;
    for (const auto& range : ranges) total += range.second;
    if (total == 0) return S_DA_FORMAT_FAIL;  // nothing to format: a wrong range
    uint64_t done_before = 0;
    for (const auto& [begin, length] : ranges) {
      if (StopAsked(stop)) return S_KOLM_STOPPED_BY_USER;
      if (arg->m_cb_format_init != nullptr) {
        arg->m_cb_format_init(arg->m_storage_type, Blocks(arg->m_storage_type, begin),
                              Blocks(arg->m_storage_type, length), arg->m_cb_format_init_arg);
      }
      auto progress = [&](uint64_t done, uint64_t) {
        if (arg->m_cb_format != nullptr) {
          arg->m_cb_format(kolm::Percent(done_before + done, total), arg->m_cb_format_arg);
        }
      };
      progress(0, length);
      wire::Result r = c.da().Format(begin, length, flags, progress);
      int status = kolm::StatusOf(r, kolm::Stage::Da);
      kolm::Log("format 0x%llX+0x%llX: %d", static_cast<unsigned long long>(begin),
                static_cast<unsigned long long>(length), status);
      if (status != S_DONE) return status;
      done_before += length;
      uint64_t block = std::max<uint64_t>(report.block_size, 1);
      FormatReport& out = result->m_report;
      out.m_begin_addr = static_cast<uint32_t>(begin);
      out.m_length = static_cast<uint32_t>(length);
      out.m_total_blocks = static_cast<uint32_t>((length + block - 1) / block);
      out.m_bad_blocks = report.bad_block_count;
      out.m_error_blocks = 0;
      if (arg->m_cb_format_report != nullptr) {
        arg->m_cb_format_report(&out, arg->m_cb_format_report_arg);
      }
    }
    return S_DONE;
  };
  return kolm::RunSingleCall(call);
}

namespace {

// Writes an area from (len, buf), or reads it into buf (len in: capacity,
// out: bytes read).
int MoveArea(Connection& c, wire::ParamArea area, bool write, uint32_t* len, uint8_t* buf) {
  if (buf == nullptr && *len != 0) return S_KOLM_INVALID_ARGUMENTS;
  if (write) {
    return kolm::StatusOf(c.da().WriteArea(area, std::vector<uint8_t>(buf, buf + *len)),
                          kolm::Stage::Da);
  }
  std::vector<uint8_t> data;
  int status = kolm::StatusOf(c.da().ReadArea(area, &data), kolm::Stage::Da);
  if (status != S_DONE) return status;
  if (data.size() > *len) return S_KOLM_BUFFER_TOO_SMALL;
  std::copy(data.begin(), data.end(), buf);
  *len = static_cast<uint32_t>(data.size());
  return S_DONE;
}

}  // namespace

int FlashParameter(const ComPortSetting* com, const ConnectArg* connect,
                   ConnectResult* connect_result, ParameterArg* arg, ParameterResult* result,
                   KolmStopFlag* stop) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::SingleCall call = Frame(com, connect, connect_result, stop);
  call.body = [&](Connection& c) -> int {
    if (arg->m_cb_update_param_init != nullptr) {
      arg->m_cb_update_param_init(arg->m_cb_update_param_init_arg);
    }
    auto progress = [&](uint8_t percent) {
      if (arg->m_cb_update_param != nullptr)
        arg->m_cb_update_param(percent, arg->m_cb_update_param_arg);
    };
    progress(0);
    int status = S_DONE;
    if (arg->m_sec_ro_enable) {
      status = MoveArea(c, wire::ParamArea::SecRo, arg->m_sec_ro_write != 0, &arg->m_sec_ro_len,
                        arg->m_sec_ro_buf);
      if (status != S_DONE) return status;
      (arg->m_sec_ro_write ? result->m_areas_written : result->m_areas_read)++;
    }
    progress(25);
    if (arg->m_cust_para_enable) {
      status = MoveArea(c, wire::ParamArea::CustPara, arg->m_cust_para_write != 0,
                        &arg->m_cust_para_len, arg->m_cust_para_buf);
      if (status != S_DONE) return status;
      (arg->m_cust_para_write ? result->m_areas_written : result->m_areas_read)++;
    }
    progress(50);
    if (arg->m_otp_enable) {
      if (arg->m_otp_buf == nullptr && arg->m_otp_len != 0) return S_KOLM_INVALID_ARGUMENTS;
      if (arg->m_otp_operation == OTP_READ) {
        std::vector<uint8_t> data;
        status =
            kolm::StatusOf(c.da().ReadOtp(arg->m_otp_addr, arg->m_otp_len, &data), kolm::Stage::Da);
        if (status != S_DONE) return status;
        if (data.size() > arg->m_otp_len) return S_KOLM_BUFFER_TOO_SMALL;
        std::copy(data.begin(), data.end(), arg->m_otp_buf);
        arg->m_otp_len = static_cast<uint32_t>(data.size());
        result->m_areas_read++;
      } else {
        wire::OtpOperation op = arg->m_otp_operation == OTP_LOCK ? wire::OtpOperation::Lock
                                : arg->m_otp_operation == OTP_WRITE_AND_LOCK
                                    ? wire::OtpOperation::WriteAndLock
                                    : wire::OtpOperation::Write;
        status = kolm::StatusOf(
            c.da().WriteOtp(op, arg->m_otp_addr,
                            std::vector<uint8_t>(arg->m_otp_buf, arg->m_otp_buf + arg->m_otp_len)),
            kolm::Stage::Da);
        if (status != S_DONE) return status;
        result->m_areas_written++;
      }
    }
    progress(75);
    if (arg->m_sec_setting_enable) {
      if (arg->m_sec_setting_write) {
        status =
            kolm::StatusOf(c.da().WriteSecuritySetting(arg->m_sec_setting_value), kolm::Stage::Da);
        if (status == S_DONE) result->m_areas_written++;
      } else {
        status =
            kolm::StatusOf(c.da().ReadSecuritySetting(&arg->m_sec_setting_value), kolm::Stage::Da);
        if (status == S_DONE) result->m_areas_read++;
      }
      if (status != S_DONE) return status;
    }
    progress(100);
    return S_DONE;
  };
  return kolm::RunSingleCall(call);
}

int FlashEnableBoot(const ComPortSetting* com, const ConnectArg* connect,
                    ConnectResult* connect_result, const EnableBootArg* arg,
                    EnableBootResult* result, KolmStopFlag* stop) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  if (arg->m_boot_cert_buf == nullptr || arg->m_boot_cert_len == 0) return S_KOLM_INVALID_ARGUMENTS;
  kolm::SingleCall call = Frame(com, connect, connect_result, stop);
  call.body = [&](Connection& c) -> int {
    if (arg->m_cb_enable_boot_init != nullptr)
      arg->m_cb_enable_boot_init(arg->m_cb_enable_boot_init_arg);
    if (arg->m_cb_enable_boot != nullptr) arg->m_cb_enable_boot(0, arg->m_cb_enable_boot_arg);
    int status =
        kolm::StatusOf(c.da().EnableBoot(std::vector<uint8_t>(
                           arg->m_boot_cert_buf, arg->m_boot_cert_buf + arg->m_boot_cert_len)),
                       kolm::Stage::Da);
    if (status != S_DONE) return status;
    if (arg->m_cb_enable_boot != nullptr) arg->m_cb_enable_boot(100, arg->m_cb_enable_boot_arg);
    result->m_boot_enabled = 1;
    return S_DONE;
  };
  return kolm::RunSingleCall(call);
}
