// FlashDownload: the enabled images of a load streamed from their files to
// the flash, then the parameter areas and the format after download.
#include <algorithm>

#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/dl_entries.h"
#include "norvane/kolm/library.h"
#include "norvane/kolm/single_call.h"
#include "norvane/kolm/wire_status.h"
#include "norvane/wire/progress_step.h"
#include "platform/norvane/kolm.h"

namespace {

using kolm::Connection;

struct ImagePlan {
  std::string name;
  std::string path;
  uint32_t kind = 0;
  uint64_t begin = 0;
  uint64_t size = 0;
  uint64_t room = 0;
};

struct LoadPlan {
  DL_HANDLE handle = nullptr;
  HW_StorageType_E storage = HW_STORAGE_NOR;
  std::string flash_name;
  uint32_t packet_length = 4096;
  std::vector<ImagePlan> images;
  uint64_t end_of_regions = 0;  // past the last byte any region may hold
};

bool IsBootloaderKind(uint32_t kind) {
  return kind == ROM_KIND_BOOTLOADER || kind == ROM_KIND_EXT_BOOTLOADER;
}

// Copies what the download needs out of a load. Needs the lock.
int PlanLoad(kolm::Library& lib, DL_HANDLE handle, LoadPlan* plan) {
  DlHandleObject* dl = lib.Find(handle);
  if (dl == nullptr) return S_KOLM_INVALID_HANDLE;
  // A load that was refused says why, not merely that nothing is loaded.
  if (!dl->has_load) return kolm::NoLoadStatus(*dl);
  plan->handle = handle;
  plan->storage = dl->load.storage;
  plan->flash_name = dl->load.flash_name;
  plan->packet_length = dl->packet_length;
  for (size_t i = 0; i < dl->entries.size(); ++i) {
    const RomEntryState& e = dl->entries[i];
    uint64_t room = kolm::RoomOf(*dl, i);
    plan->end_of_regions = std::max(plan->end_of_regions,
                                    e.region.begin_addr + (e.loaded ? e.stamp.size : uint64_t{0}));
    if (e.region.max_length != 0) {
      plan->end_of_regions = std::max(plan->end_of_regions, e.region.begin_addr + room);
    }
    if (!e.enable) continue;
    if (!e.loaded) return S_DL_FILE_NOT_LOADED;
    if (!(kolm::StampOf(e.bound_path) == e.stamp)) return S_DL_FILE_CHANGED;
    plan->images.push_back(
        {e.region.name, e.bound_path, e.region.kind, e.region.begin_addr, e.stamp.size, room});
  }
  return S_DONE;
}

// One group of images (the boot loaders or the others) with its callbacks.
struct Group {
  StageInitCallbackFn init;
  void* init_arg;
  StageProgressCallbackFn progress;
  void* progress_arg;
  uint64_t total = 0;
  uint64_t done = 0;
  bool started = false;

  void Report(uint64_t bytes) const {
    if (progress != nullptr) {
      progress(kolm::Percent(bytes, total), static_cast<uint32_t>(bytes),
               static_cast<uint32_t>(total), progress_arg);
    }
  }
};

// Every image lies inside the phone's flash; checked before the first byte
// is sent, so that a load too large for the phone changes nothing.
int CheckImagesFit(const LoadPlan& plan, const wire::DaReport& report) {
  for (const ImagePlan& image : plan.images) {
    if (image.begin > report.flash_size || image.size > report.flash_size - image.begin) {
      kolm::Log("[%s] 0x%llX+0x%llX lies beyond the flash of 0x%llX bytes", image.name.c_str(),
                static_cast<unsigned long long>(image.begin),
                static_cast<unsigned long long>(image.size),
                static_cast<unsigned long long>(report.flash_size));
      return S_NOR_PROGRAM_ADDR_INVALID;
    }
  }
  return S_DONE;
}

// Tells the DA where the load's images go, so that it erases each block
// they touch once and keeps the bytes of that block that no image covers.
int PlanWrites(Connection& c, const LoadPlan& plan) {
  std::vector<wire::FlashRange> ranges;
  for (const ImagePlan& image : plan.images) {
    if (image.size != 0) ranges.push_back({image.begin, image.size});
  }
  if (ranges.empty()) return S_DONE;
  return kolm::StatusOf(c.da().PlanWrites(ranges), kolm::Stage::Da);
}

int WriteImages(Connection& c, const LoadPlan& plan, const DownloadArg& arg, KolmStopFlag* stop,
                DownloadResult* result) {
  Group boot{arg.m_cb_download_bootloader_init, arg.m_cb_download_bootloader_init_arg,
             arg.m_cb_download_bootloader, arg.m_cb_download_bootloader_arg};
  Group images{arg.m_cb_download_flash_init, arg.m_cb_download_flash_init_arg,
               arg.m_cb_download_flash, arg.m_cb_download_flash_arg};
  for (const ImagePlan& image : plan.images) {
    (IsBootloaderKind(image.kind) ? boot : images).total += image.size;
  }
  for (const ImagePlan& image : plan.images) {
    if (StopAsked(stop)) return S_KOLM_STOPPED_BY_USER;
    Group& g = IsBootloaderKind(image.kind) ? boot : images;
    if (!g.started) {
      g.started = true;
      if (g.init != nullptr && g.init(g.init_arg) != 0) return S_KOLM_STOPPED_BY_USER;
      g.Report(0);
    }
    kolm::FileReader reader(image.path);
    if (!reader.ok()) return S_KOLM_FILE_OPEN_FAIL;
    const uint64_t base = g.done;
    const uint32_t chunk = std::min(plan.packet_length, wire::ProgressStep(g.total));
    wire::Result r = c.da().Write(
        image.begin, image.size, wire::kWriteEraseFirst, chunk,
        [&](uint8_t* buf, size_t want) { return reader.Read(buf, want); },
        [&](uint64_t done, uint64_t) { g.Report(base + done); });
    int status = kolm::StreamStatus(r, reader.failed(), S_KOLM_FILE_READ_FAIL);
    const wire::PipelineStats& sent = c.da().last_write();
    kolm::Log(
        "write [%s] %llu bytes at 0x%llX: %d (chunks: %llu plain, %llu erased, %llu "
        "deflated; %llu bytes sent)",
        image.name.c_str(), static_cast<unsigned long long>(image.size),
        static_cast<unsigned long long>(image.begin), status,
        static_cast<unsigned long long>(sent.plain), static_cast<unsigned long long>(sent.erased),
        static_cast<unsigned long long>(sent.deflated),
        static_cast<unsigned long long>(sent.payload_bytes));
    if (status != S_DONE) return status;
    g.done += image.size;
    result->m_images_written++;
    result->m_bytes_written += image.size;
  }
  return S_DONE;
}

wire::OtpOperation OtpOf(OTP_OPERATION op) {
  switch (op) {
    case OTP_LOCK:
      return wire::OtpOperation::Lock;
    case OTP_WRITE_AND_LOCK:
      return wire::OtpOperation::WriteAndLock;
    default:
      return wire::OtpOperation::Write;
  }
}

int WriteParameters(Connection& c, const DownloadArg& arg) {
  bool any =
      arg.m_sec_setting_enable || arg.m_cust_para_enable || arg.m_sec_ro_enable || arg.m_otp_enable;
  if (!any) return S_DONE;
  if (arg.m_cb_update_param_init != nullptr)
    arg.m_cb_update_param_init(arg.m_cb_update_param_init_arg);
  auto progress = [&](uint8_t percent) {
    if (arg.m_cb_update_param != nullptr) arg.m_cb_update_param(percent, arg.m_cb_update_param_arg);
  };
  progress(0);
  wire::Result r;
  if (arg.m_sec_ro_enable && arg.m_sec_ro_buf != nullptr) {
    r = c.da().WriteArea(
        wire::ParamArea::SecRo,
        std::vector<uint8_t>(arg.m_sec_ro_buf, arg.m_sec_ro_buf + arg.m_sec_ro_len));
    if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  }
  progress(25);
  if (arg.m_cust_para_enable && arg.m_cust_para_buf != nullptr) {
    r = c.da().WriteArea(
        wire::ParamArea::CustPara,
        std::vector<uint8_t>(arg.m_cust_para_buf, arg.m_cust_para_buf + arg.m_cust_para_len));
    if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  }
  progress(50);
  if (arg.m_otp_enable && arg.m_otp_buf != nullptr) {
    r = c.da().WriteOtp(OtpOf(arg.m_otp_operation), arg.m_otp_addr,
                        std::vector<uint8_t>(arg.m_otp_buf, arg.m_otp_buf + arg.m_otp_len));
    if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  }
  progress(75);
  if (arg.m_sec_setting_enable) {
    r = c.da().WriteSecuritySetting(arg.m_sec_setting_value);
    if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  }
  progress(100);
  return S_DONE;
}

int FormatAfterDownload(Connection& c, const LoadPlan& plan, const DownloadArg& arg) {
  if (arg.m_format_after_download == 0) return S_DONE;
  uint64_t begin = arg.m_format_begin_addr;
  uint64_t length = arg.m_format_length;
  uint64_t flash = c.report().flash_size;
  if (arg.m_auto_format_fat != 0) {
    // The FAT area: everything after the load's regions.
    uint64_t block = std::max<uint64_t>(c.report().block_size, 1);
    begin = (plan.end_of_regions + block - 1) / block * block;
    length = flash > begin ? flash - begin : 0;
  } else if (plan.storage == HW_STORAGE_EMMC) {
    begin = uint64_t{arg.m_emmc_format_range[4]} * 512;
    length = uint64_t{arg.m_emmc_format_range[5]} * 512;
  }
  if (length == 0) return S_DONE;
  if (arg.m_cb_format_init != nullptr) {
    bool emmc = plan.storage == HW_STORAGE_EMMC;
    arg.m_cb_format_init(plan.storage, static_cast<uint32_t>(emmc ? begin / 512 : begin),
                         static_cast<uint32_t>(emmc ? length / 512 : length),
                         arg.m_cb_format_init_arg);
  }
  auto progress = [&](uint64_t done, uint64_t total) {
    if (arg.m_cb_format != nullptr)
      arg.m_cb_format(kolm::Percent(done, total), arg.m_cb_format_arg);
  };
  progress(0, length);
  uint32_t flags = arg.m_erase_validation ? wire::kFormatValidate : 0;
  wire::Result r = c.da().Format(begin, length, flags, progress);
  if (!r.ok()) return kolm::StatusOf(r, kolm::Stage::Da);
  if (arg.m_cb_format_report != nullptr) {
    FormatReport report{};
    uint64_t block = std::max<uint64_t>(c.report().block_size, 1);
    report.m_begin_addr = static_cast<uint32_t>(begin);
    report.m_length = static_cast<uint32_t>(length);
    report.m_total_blocks = static_cast<uint32_t>((length + block - 1) / block);
    report.m_bad_blocks = c.report().bad_block_count;
    arg.m_cb_format_report(&report, arg.m_cb_format_report_arg);
  }
  return S_DONE;
}

}  // namespace

int FlashDownload(const ComPortSetting* com, const ConnectArg* connect,
                  ConnectResult* connect_result, DownloadArg* arg, DownloadResult* result,
                  KolmStopFlag* stop) {
  if (arg == nullptr || result == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  std::vector<LoadPlan> loads;
  {
    kolm::Guard g;
    if (g.busy()) return S_KOLM_BUSY;
    std::vector<DL_HANDLE> handles;
    if (arg->m_dl_handle_list != nullptr) {
      DlHandleListObject* list = g.lib().Find(arg->m_dl_handle_list);
      if (list == nullptr) return S_KOLM_INVALID_HANDLE;
      handles = list->loads;
      if (handles.empty()) return S_DL_LIST_EMPTY;
    } else {
      handles.push_back(arg->m_dl_handle);
    }
    for (DL_HANDLE h : handles) {
      LoadPlan plan;
      int status = PlanLoad(g.lib(), h, &plan);
      if (status != S_DONE) return status;
      loads.push_back(std::move(plan));
    }
  }
  const LoadPlan* chosen = nullptr;
  kolm::SingleCall call;
  call.com = com;
  call.connect = connect;
  call.connect_result = connect_result;
  call.stop = stop;
  call.reset_at_end = arg->m_enable_wdt_timeout != 0;
  call.before_report = [&](Connection& c) -> int {
    // The load for this phone: the one for its flash, or the only one.
    const wire::DaReport& report = c.report();
    for (const LoadPlan& plan : loads) {
      if (static_cast<uint32_t>(plan.storage) == static_cast<uint32_t>(report.storage) &&
          (loads.size() == 1 || plan.flash_name == report.flash_name)) {
        chosen = &plan;
        break;
      }
    }
    if (chosen == nullptr) {
      return loads.size() == 1 ? S_DL_FLASH_DEVICE_TYPE_MISMATCH : S_DL_FLASH_ID_MISMATCH;
    }
    connect_result->m_dl_handle = chosen->handle;
    return S_DONE;
  };
  call.body = [&](Connection& c) -> int {
    // The DA report callback has run: in Multi-Load it put the chosen load's
    // parameter data into `arg`.
    int status = CheckImagesFit(*chosen, c.report());
    if (status == S_DONE) status = PlanWrites(c, *chosen);
    if (status == S_DONE) status = WriteImages(c, *chosen, *arg, stop, result);
    if (status == S_DONE) status = WriteParameters(c, *arg);
    if (status == S_DONE) status = FormatAfterDownload(c, *chosen, *arg);
    return status;
  };
  return kolm::RunSingleCall(call);
}
