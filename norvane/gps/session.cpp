// GPS_FlashDownload and GPS_FlashReadback: one session with the GPS chip
// behind the phone: the start sequence, the chip powered on, its DA sent
// and started, then its flash written or read (PROTOCOL_ENGINEERING.md).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "norvane/gps/debug_log.h"
#include "norvane/gps/handles.h"
#include "norvane/wire/boot_client.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/crc.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/engineering_protocol.h"
#include "norvane/wire/fd_stream.h"
#include "norvane/wire/rpc.h"
#include "platform/win/files.h"
#include "platform/win/serial_port.h"

namespace gps {
namespace {

using wire::PayloadReader;
using wire::PayloadWriter;

// A session's outcome: the stage it ended in and the code.
struct Outcome {
  int stage = GPS_STAGE_PORT;
  int code = GPS_KOLM_OK;
  int Value() const { return (stage << 8) | code; }
};

struct Image {
  std::string name;
  uint32_t addr = 0;
  std::vector<uint8_t> data;
};

struct Entry {
  std::string file;
  uint32_t addr = 0;
  uint32_t length = 0;
};

// What a session needs, copied from the handles while they are locked.
struct Plan {
  std::vector<uint8_t> da_code;
  uint32_t da_start = 0;
  uint16_t packet_length = 1024;
  std::vector<Image> images;
  std::vector<Entry> entries;
};

int CodeOf(const wire::Result& r, int device_code) {
  switch (r.status) {
    case wire::Status::Ok:
      return GPS_KOLM_OK;
    case wire::Status::Stopped:
      return GPS_KOLM_STOPPED;
    case wire::Status::Timeout:
      return GPS_KOLM_TIMEOUT;
    case wire::Status::DeviceError:
    case wire::Status::PeerBusy:
      return device_code;
    default:
      return GPS_KOLM_LINE_ERROR;
  }
}

class Session {
 public:
  // `entry` names the library entry in the log; `result` receives what the
  // session learns.
  Session(const ComPortSetting& com, const GpsBootArg& boot, GpsStopFlag* stop, const char* entry,
          GpsResult* result)
      : com_(com), boot_(boot), stop_(stop), entry_(entry), result_(result) {}

  // Starts the session. On failure the stage goes into the result, the
  // reason into the log, and `*value` is what the entry returns.
  bool Open(const Plan& plan, int* value) {
    Outcome out;
    if (Start(plan, &out, result_)) return true;
    result_->m_stage = static_cast<uint32_t>(out.stage);
    DebugLine(std::string(entry_) + ": " + GPS_Kolm_StatusToString(out.code));
    *value = out.Value();
    return false;
  }

  // Ends a session that failed while working on the flash; what the entry
  // returns.
  int Fail(int code) {
    Close();
    result_->m_stage = GPS_STAGE_FLASH;
    DebugLine(std::string(entry_) + ": " + GPS_Kolm_StatusToString(code));
    return Outcome{GPS_STAGE_FLASH, code}.Value();
  }

  // Ends a session whose work is done; what the entry returns.
  int Finish() {
    Close();
    result_->m_stage = GPS_STAGE_FLASH;
    return Outcome{GPS_STAGE_FLASH, GPS_KOLM_OK}.Value();
  }

  wire::Result Call(uint16_t command, const std::vector<uint8_t>& payload,
                    std::vector<uint8_t>* fields) {
    return wire::Call(*line_, command, payload, fields, {}, stop_);
  }

  uint32_t flash_size() const { return flash_size_; }

 private:
  // Port, boot ROM, GPS chip, DA. On failure `*out` says where.
  bool Start(const Plan& plan, Outcome* out, GpsResult* result) {
    out->stage = GPS_STAGE_PORT;
    std::unique_ptr<win::SerialPort> port;
    const win::SerialStatus opened = win::SerialPort::OpenCom(com_.m_com_port, &port);
    if (opened != win::SerialStatus::Ok) {
      DebugLine("open COM" + std::to_string(com_.m_com_port) + ": " +
                win::SerialStatusText(opened));
      out->code = GPS_KOLM_COM_OPEN_FAIL;
      return false;
    }
    port->SetBaud(115200);
    win::SerialPort* raw = port.release();
    auto stream = std::make_unique<wire::FdStream>(raw->fd(), [raw] { delete raw; });
    stream->set_baud_setter([raw](uint32_t baud) {
      const win::SerialStatus s = raw->SetBaud(baud);
      return s == win::SerialStatus::Ok || s == win::SerialStatus::NotSupported
                 ? wire::Status::Ok
                 : wire::Status::IoError;
    });
    line_ = wire::Line::Over(std::move(stream), wire::LineOptions{});
    if (boot_.m_cb_power_on != nullptr && boot_.m_cb_power_on(raw, boot_.m_cb_power_on_arg) != 0) {
      out->code = GPS_KOLM_STOPPED;
      return false;
    }

    out->stage = GPS_STAGE_BOOT_ROM;
    wire::BootClient boot(*line_, stop_);
    const int attempts = std::max<int>(20, static_cast<int>(boot_.m_max_start_cmd_retry_count));
    wire::Result r = boot.Sync(attempts);
    if (!r.ok()) {
      out->code = r.status == wire::Status::Stopped ? GPS_KOLM_STOPPED : GPS_KOLM_NO_RESPONSE;
      return false;
    }
    if (boot_.m_sync_baudrate == 1) {
      r = boot.SetBaud(460800);
      if (!r.ok()) {
        out->code = r.status == wire::Status::DeviceError ? GPS_KOLM_BAUDRATE_FAIL
                                                          : CodeOf(r, GPS_KOLM_BAUDRATE_FAIL);
        return false;
      }
    }
    std::vector<uint8_t> fields;
    r = wire::Call(*line_, wire::kCmdGpsOpen,
                   PayloadWriter().U32(1).U32(boot_.m_gps_chip_type).Take(), &fields, {}, stop_);
    if (!r.ok()) {
      DebugLine("the GPS chip does not answer");
      out->code = CodeOf(r, GPS_KOLM_NO_RESPONSE);
      return false;
    }
    PayloadReader chip(fields);
    result->m_chip_id = chip.U32();
    flash_size_ = chip.U32();
    result->m_flash_size = flash_size_;
    DebugLine("GPS chip " + chip.Text() + ", flash " + std::to_string(flash_size_) + " bytes");

    out->stage = GPS_STAGE_DA;
    if (boot_.m_cb_download_da_init != nullptr) {
      boot_.m_cb_download_da_init(boot_.m_cb_download_da_init_arg);
    }
    const uint32_t length = static_cast<uint32_t>(plan.da_code.size());
    const uint32_t crc = wire::Crc32(plan.da_code.data(), length);
    for (uint32_t offset = 0; offset < length;) {
      if (StopAsked(stop_)) {
        out->code = GPS_KOLM_STOPPED;
        return false;
      }
      const uint32_t n = std::min(length - offset, wire::kGpsChunk);
      PayloadWriter w;
      w.U32(plan.da_start).U32(length).U32(crc).Blob(plan.da_code.data() + offset, n).U32(offset);
      r = wire::Call(*line_, wire::kCmdGpsDaUpload, w.Take(), nullptr, {}, stop_);
      if (!r.ok()) {
        out->code = CodeOf(r, GPS_KOLM_DA_DOWNLOAD_FAIL);
        return false;
      }
      offset += n;
      if (boot_.m_cb_download_da != nullptr) {
        boot_.m_cb_download_da(static_cast<uint8_t>(uint64_t{offset} * 100 / length), offset,
                               length, boot_.m_cb_download_da_arg);
      }
    }
    out->stage = GPS_STAGE_FLASH;
    return true;
  }

  void Close() {
    // A stopped or silent session sends no goodbye.
    if (line_ != nullptr && line_->link().failure() == wire::Status::Ok) {
      wire::Call(*line_, wire::kCmdGpsClose, {}, nullptr, {}, stop_);
    }
  }

  const ComPortSetting& com_;
  const GpsBootArg& boot_;
  GpsStopFlag* stop_;
  const char* entry_;
  GpsResult* result_;
  std::unique_ptr<wire::Line> line_;
  uint32_t flash_size_ = 0;
};

// Checks the records and copies the DA.
int CheckBoot(const ComPortSetting* com, const GpsBootArg* boot, Plan* plan) {
  if (com == nullptr || boot == nullptr || boot->m_p_self != boot)
    return GPS_KOLM_INVALID_ARGUMENTS;
  if (!IsLive(boot->m_da_handle) || !boot->m_da_handle->loaded) return GPS_KOLM_INVALID_ARGUMENTS;
  plan->da_code = boot->m_da_handle->image.code;
  plan->da_start = boot->m_da_handle->start_addr;
  return GPS_KOLM_OK;
}

int Download(const ComPortSetting* com, const GpsBootArg* boot, const GpsDownloadArg* arg,
             GpsStopFlag* stop, GpsResult* result) {
  GpsResult local{};
  if (result == nullptr) result = &local;
  std::memset(result, 0, sizeof *result);
  Plan plan;
  {
    std::lock_guard<std::mutex> lock(HandleMutex());
    int code = CheckBoot(com, boot, &plan);
    if (code == GPS_KOLM_OK &&
        (arg == nullptr || !IsLive(arg->m_dl_handle) || !arg->m_dl_handle->scatter_loaded)) {
      code = GPS_KOLM_INVALID_ARGUMENTS;
    }
    if (code != GPS_KOLM_OK) return Outcome{GPS_STAGE_PORT, code}.Value();
    plan.packet_length = arg->m_dl_handle->packet_length;
    for (const GpsDlImage& image : arg->m_dl_handle->images) {
      if (!image.enabled) continue;
      if (!image.loaded) {
        DebugLine("GPS_FlashDownload: region " + image.region.name + " is enabled without a file");
        return Outcome{GPS_STAGE_PORT, GPS_KOLM_INVALID_ARGUMENTS}.Value();
      }
      plan.images.push_back({image.region.name, image.region.begin, image.data});
    }
  }
  if (plan.images.empty()) return Outcome{GPS_STAGE_PORT, GPS_KOLM_INVALID_ARGUMENTS}.Value();

  Session session(*com, *boot, stop, "GPS_FlashDownload", result);
  int failed = 0;
  if (!session.Open(plan, &failed)) return failed;
  if (arg->m_cb_download_init != nullptr) arg->m_cb_download_init(arg->m_cb_download_init_arg);
  uint64_t total = 0, done = 0;
  for (const Image& image : plan.images) total += image.data.size();
  for (const Image& image : plan.images) {
    const uint32_t length = static_cast<uint32_t>(image.data.size());
    if (uint64_t{image.addr} + length > session.flash_size()) {
      DebugLine("region " + image.name + " does not fit the GPS flash");
      return session.Fail(GPS_KOLM_FLASH_WRITE_FAIL);
    }
    if (arg->m_erase_before_download != 0) {
      const wire::Result r = session.Call(
          wire::kCmdGpsErase, PayloadWriter().U32(image.addr).U32(length).Take(), nullptr);
      if (!r.ok()) return session.Fail(CodeOf(r, GPS_KOLM_FLASH_WRITE_FAIL));
    }
    for (uint32_t offset = 0; offset < length;) {
      if (StopAsked(stop)) return session.Fail(GPS_KOLM_STOPPED);
      const uint32_t n = std::min<uint32_t>(length - offset, plan.packet_length);
      PayloadWriter w;
      w.U32(image.addr + offset).Blob(image.data.data() + offset, n);
      const wire::Result r = session.Call(wire::kCmdGpsWrite, w.Take(), nullptr);
      if (!r.ok()) return session.Fail(CodeOf(r, GPS_KOLM_FLASH_WRITE_FAIL));
      offset += n;
      done += n;
      result->m_bytes = static_cast<uint32_t>(done);
      if (arg->m_cb_download != nullptr) {
        arg->m_cb_download(static_cast<uint8_t>(done * 100 / total), static_cast<uint32_t>(done),
                           static_cast<uint32_t>(total), arg->m_cb_download_arg);
      }
    }
    if (arg->m_verify_after_download != 0) {
      for (uint32_t offset = 0; offset < length;) {
        const uint32_t n = std::min<uint32_t>(length - offset, plan.packet_length);
        std::vector<uint8_t> fields;
        const wire::Result r = session.Call(
            wire::kCmdGpsRead, PayloadWriter().U32(image.addr + offset).U32(n).Take(), &fields);
        if (!r.ok()) return session.Fail(CodeOf(r, GPS_KOLM_FLASH_READ_FAIL));
        PayloadReader reader(fields);
        const std::vector<uint8_t> back = reader.Blob();
        if (reader.failed() || back.size() != n ||
            !std::equal(back.begin(), back.end(), image.data.begin() + offset)) {
          DebugLine("region " + image.name + " differs after writing");
          return session.Fail(GPS_KOLM_VERIFY_FAIL);
        }
        offset += n;
      }
    }
    DebugLine("wrote region " + image.name + " (" + std::to_string(length) + " bytes)");
  }
  return session.Finish();
}

int Readback(const ComPortSetting* com, const GpsBootArg* boot, const GpsReadbackArg* arg,
             GpsStopFlag* stop, GpsResult* result) {
  GpsResult local{};
  if (result == nullptr) result = &local;
  std::memset(result, 0, sizeof *result);
  Plan plan;
  {
    std::lock_guard<std::mutex> lock(HandleMutex());
    int code = CheckBoot(com, boot, &plan);
    if (code == GPS_KOLM_OK && (arg == nullptr || !IsLive(arg->m_rb_handle))) {
      code = GPS_KOLM_INVALID_ARGUMENTS;
    }
    if (code != GPS_KOLM_OK) return Outcome{GPS_STAGE_PORT, code}.Value();
    plan.packet_length = arg->m_rb_handle->packet_length;
    for (const GpsRbEntry& e : arg->m_rb_handle->entries) {
      if (e.enabled) plan.entries.push_back({e.file, e.addr, e.length});
    }
  }
  if (plan.entries.empty()) return Outcome{GPS_STAGE_PORT, GPS_KOLM_INVALID_ARGUMENTS}.Value();

  Session session(*com, *boot, stop, "GPS_FlashReadback", result);
  int failed = 0;
  if (!session.Open(plan, &failed)) return failed;
  uint64_t total = 0, done = 0;
  for (const Entry& e : plan.entries) total += e.length;
  for (const Entry& e : plan.entries) {
    if (uint64_t{e.addr} + e.length > session.flash_size()) {
      DebugLine("readback range of " + e.file + " leaves the GPS flash");
      return session.Fail(GPS_KOLM_FLASH_READ_FAIL);
    }
    if (arg->m_cb_readback_init != nullptr) {
      arg->m_cb_readback_init(e.file.c_str(), arg->m_cb_readback_init_arg);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(e.length);
    while (bytes.size() < e.length) {
      if (StopAsked(stop)) return session.Fail(GPS_KOLM_STOPPED);
      const uint32_t offset = static_cast<uint32_t>(bytes.size());
      const uint32_t n = std::min<uint32_t>(e.length - offset, plan.packet_length);
      std::vector<uint8_t> fields;
      const wire::Result r = session.Call(
          wire::kCmdGpsRead, PayloadWriter().U32(e.addr + offset).U32(n).Take(), &fields);
      if (!r.ok()) return session.Fail(CodeOf(r, GPS_KOLM_FLASH_READ_FAIL));
      PayloadReader reader(fields);
      const std::vector<uint8_t> chunk = reader.Blob();
      if (reader.failed() || chunk.size() != n) return session.Fail(GPS_KOLM_LINE_ERROR);
      bytes.insert(bytes.end(), chunk.begin(), chunk.end());
      done += n;
      result->m_bytes = static_cast<uint32_t>(done);
      if (arg->m_cb_readback != nullptr) {
        arg->m_cb_readback(static_cast<uint8_t>(done * 100 / total), static_cast<uint32_t>(done),
                           static_cast<uint32_t>(total), arg->m_cb_readback_arg);
      }
    }
    if (!win::WriteWholeFileAtomic(e.file, bytes)) {
      DebugLine("cannot write " + e.file);
      return session.Fail(GPS_KOLM_FILE_WRITE_FAIL);
    }
    DebugLine("read " + std::to_string(e.length) + " bytes into " + e.file);
  }
  return session.Finish();
}

}  // namespace
}  // namespace gps

int GPS_FlashDownload(const ComPortSetting* com, const GpsBootArg* boot,
                      const GpsDownloadArg* download, GpsStopFlag* stop, GpsResult* result) {
  return gps::Download(com, boot, download, stop, result);
}

int GPS_FlashReadback(const ComPortSetting* com, const GpsBootArg* boot,
                      const GpsReadbackArg* readback, GpsStopFlag* stop, GpsResult* result) {
  return gps::Readback(com, boot, readback, stop, result);
}
