#include "norvane/kolm/connection.h"

#include <atomic>
#include <chrono>

#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "norvane/kolm/wire_status.h"
#include "norvane/wire/da_body.h"
#include "platform/norvane/kolm.h"
#include "platform/win/serial_port.h"

// The boot-ROM link handed to the before-DA hook; valid only during the hook.
struct KolmLinkObject {
  wire::BootClient* boot = nullptr;
};

namespace kolm {
namespace {

constexpr uint32_t kDefaultReplyMs = 5000;
constexpr uint32_t kDefaultBootMs = 20000;
constexpr uint32_t kBootRomBaud = 115200;
// Frames in flight: enough to keep a fast line busy while the phone programs.
constexpr size_t kWindow = 32;

std::atomic<KolmLinkObject*> g_current_link{nullptr};

wire::Millis ReplyTimeout(uint32_t ms) {
  if (ms == 0 || ms >= 0x0FFFFFFF) ms = kDefaultReplyMs;
  if (ms < 100) ms = 100;
  return wire::Millis(ms);
}

}  // namespace

uint32_t BaudOf(UART_BAUDRATE baud) {
  static constexpr uint32_t kBauds[] = {0,     921600, 460800, 230400, 115200, 57600, 38400,
                                        19200, 9600,   4800,   2400,   1200,   300,   110};
  return baud < std::size(kBauds) ? kBauds[baud] : 0;
}

uint8_t Percent(uint64_t done, uint64_t total) {
  if (total == 0) return 100;
  if (done >= total) return 100;
  return static_cast<uint8_t>(done * 100 / total);
}

int CollectBootInputs(const BootArg& boot, bool need_da, BootInputs* out) {
  *out = BootInputs{};
  std::string da_path;
  bool require_signature = true;
  {
    Guard g;
    Library& lib = g.lib();
    if (boot.m_da_handle != nullptr) {
      DaHandleObject* da = lib.Find(boot.m_da_handle);
      if (da == nullptr) return S_KOLM_INVALID_HANDLE;
      if (da->loaded) {
        out->has_da = true;
        out->da = da->da;
        da_path = da->da.path;
        require_signature = da->require_signature;
      }
    }
    if (boot.m_auth_handle != nullptr) {
      AuthHandleObject* auth = lib.Find(boot.m_auth_handle);
      if (auth == nullptr) return S_KOLM_INVALID_HANDLE;
      out->auth_loaded = auth->loaded;
    }
    if (boot.m_scert_handle != nullptr) {
      ScertHandleObject* scert = lib.Find(boot.m_scert_handle);
      if (scert == nullptr) return S_KOLM_INVALID_HANDLE;
      out->scert_loaded = scert->loaded;
      out->scert = scert->file.body;
    }
    if (boot.m_rootcert_handle != nullptr) {
      RootCertHandleObject* root = lib.Find(boot.m_rootcert_handle);
      if (root == nullptr) return S_KOLM_INVALID_HANDLE;
      out->rootcert_loaded = root->loaded;
      out->rootcert = root->file.body;
    }
  }
  if (!out->has_da) return need_da ? S_DL_FILE_NOT_LOADED : S_DONE;
  // Read the DA's code again, checked as when it was loaded; it must be the
  // same file.
  DaFile again;
  int status = ReadDaFile(da_path, require_signature, &again);
  if (status != S_DONE) return status;
  if (!(again.stamp == out->da.stamp)) return S_DL_FILE_CHANGED;
  std::FILE* f = std::fopen(NativePath(da_path).c_str(), "rb");
  if (f == nullptr) return S_KOLM_FILE_OPEN_FAIL;
  out->da_code.resize(again.code_length);
  bool ok = std::fseek(f, static_cast<long>(again.code_offset), SEEK_SET) == 0 &&
            std::fread(out->da_code.data(), 1, out->da_code.size(), f) == out->da_code.size();
  std::fclose(f);
  return ok ? S_DONE : S_KOLM_FILE_READ_FAIL;
}

Connection::~Connection() {
  Close(false);
}

void Connection::Close(bool reset) {
  // A line that gave up (nothing heard, dropped, garbled) gets no goodbye.
  if (da_ != nullptr && line_->link().failure() == wire::Status::Ok) da_->Disconnect(reset);
  da_.reset();
  line_.reset();
}

void Connection::Abandon() {
  da_.reset();
  line_.reset();
}

int Connection::Open(const ConnectOptions& options, const BootArg& boot, const BootInputs& inputs,
                     KolmStopFlag* stop) {
  std::unique_ptr<win::SerialPort> port;
  win::SerialStatus opened = win::SerialPort::OpenCom(options.com, &port);
  Log("open COM%d: %s", options.com, win::SerialStatusText(opened));
  if (opened != win::SerialStatus::Ok) return S_COM_PORT_OPEN_FAIL;
  if (port->SetBaud(kBootRomBaud) == win::SerialStatus::BadArgument) return S_COM_PORT_OPEN_FAIL;
  win::SerialPort* raw = port.release();
  wire::LineOptions line_options;
  line_options.reply_timeout = ReplyTimeout(options.read_timeout_ms);
  line_options.link.window = kWindow;
  line_options.baud = kBootRomBaud;
  // A real serial line gets the link fitted to its speed; a pty does not.
  line_ = wire::Line::OverPort(raw, true, line_options);
  return Run(options, boot, inputs, raw, stop);
}

int Connection::OpenOnPort(COM_HANDLE port, const ConnectOptions& given, const BootArg& boot,
                           const BootInputs& inputs, KolmStopFlag* stop) {
  if (port == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  wire::LineOptions line_options;
  line_options.baud = kBootRomBaud;
  line_ = wire::Line::OverPort(port, false, line_options);
  ConnectOptions options = given;
  options.baud = UART_BAUD_115200;
  return Run(options, boot, inputs, port, stop);
}

int Connection::Run(const ConnectOptions& options, const BootArg& boot, const BootInputs& inputs,
                    COM_HANDLE port, KolmStopFlag* stop) {
  if (boot.m_cb_power_on != nullptr && boot.m_cb_power_on(port, boot.m_cb_power_on_arg) != 0) {
    return S_BROM_START_CMD_FAIL;
  }
  wire::BootClient boot_rom(*line_, stop);

  // Sync until the boot ROM answers or the boot time-out passes.
  uint32_t boot_ms = boot.m_ms_boot_timeout;
  if (boot_ms == 0 || boot_ms >= 0x0FFFFFFF) boot_ms = kDefaultBootMs;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boot_ms);
  int attempts = 0;
  int min_attempts =
      boot.m_max_start_cmd_retry_count > 0 ? static_cast<int>(boot.m_max_start_cmd_retry_count) : 1;
  wire::Result r;
  bool garbled = false;  // an attempt heard the phone, but only damaged frames
  for (;;) {
    // One start sequence and the chip's answer per attempt, until the
    // phone answers or the boot time-out passes (a phone that powers up
    // late, or one that still ignores the line after a fault).
    r = boot_rom.Sync(1);
    if (r.ok()) r = boot_rom.GetChipInfo(&chip_);
    ++attempts;
    if (r.status == wire::Status::Corrupted) garbled = true;
    if (r.ok() || r.status == wire::Status::Stopped || r.status == wire::Status::Vanished) break;
    if (r.status == wire::Status::DeviceError) break;
    if (attempts >= min_attempts && std::chrono::steady_clock::now() >= deadline) break;
  }
  Log("sync after %d attempts: %s", attempts, wire::StatusText(r.status));
  // A phone that answered only in damaged frames did answer: the line is at fault.
  if (!r.ok() && r.status == wire::Status::Timeout && garbled) return S_COM_PORT_READ_FAIL;
  if (!r.ok()) return StatusOf(r, Stage::BootRom);
  Log("chip %u \"%s\"", chip_.chip_type, chip_.chip_name.c_str());
  if (options.chip_known) options.chip_known(chip_);
  if (boot.m_bbchip_type != AUTO_DETECT_BBCHIP && boot.m_bbchip_type != chip_.chip_type) {
    return S_BROM_BB_CHIP_MISMATCH;
  }

  if (chip_.auth_required) {
    if (!inputs.auth_loaded) return S_AUTH_FILE_REQUIRED;
    if (boot.m_cb_challenge == nullptr) return S_SEC_VAXA_CHALLENGE_FAIL;
    r = boot_rom.Authenticate(
        [&](const std::vector<uint8_t>& challenge, std::vector<uint8_t>* answer) {
          answer->assign(256, 0);
          uint32_t len = 0;
          int s = boot.m_cb_challenge(challenge.data(), static_cast<uint32_t>(challenge.size()),
                                      answer->data(), static_cast<uint32_t>(answer->size()), &len,
                                      boot.m_cb_challenge_arg);
          if (s != 0 || len == 0 || len > answer->size()) return false;
          answer->resize(len);
          return true;
        });
    if (boot.m_cb_challenge_end != nullptr &&
        boot.m_cb_challenge_end(boot.m_cb_challenge_end_arg) != 0 && r.ok()) {
      return S_SEC_VAXA_CHALLENGE_END_FAIL;
    }
    if (r.status == wire::Status::BadArgument) return S_SEC_VAXA_CHALLENGE_FAIL;
    if (!r.ok()) return StatusOf(r, Stage::BootRom);
  }
  if (inputs.scert_loaded) {
    r = boot_rom.SendCertificate(wire::CertKind::Certificate, inputs.scert);
    if (!r.ok()) return StatusOf(r, Stage::BootRom);
  } else if (chip_.cert_required) {
    return S_SEC_SCERT_ILLEGAL;
  }
  if (inputs.rootcert_loaded && (chip_.rootcert_required || boot.m_rootcert_force_assign != 0)) {
    r = boot_rom.SendCertificate(wire::CertKind::RootCertificate, inputs.rootcert);
    if (!r.ok()) return StatusOf(r, Stage::BootRom);
  } else if (chip_.rootcert_required) {
    return S_ROOTCERT_FILE_REQUIRED;
  }

  if (boot.m_cb_before_da != nullptr) {
    KolmLinkObject link{&boot_rom};
    g_current_link.store(&link);
    int hook = boot.m_cb_before_da(&link, stop, boot.m_cb_before_da_arg);
    g_current_link.store(nullptr);
    if (hook != 0) return S_KOLM_STOPPED_BY_USER;
  }

  // A USB port runs at its own speed: only a UART line is sped up.
  if (boot.m_speedup_kolm_baudrate != 0 && boot.m_usb_enable == 0) {
    uint32_t baud = BaudOf(options.baud);
    if (baud == 0) return S_KOLM_INVALID_ARGUMENTS;
    if (baud != kBootRomBaud) {
      r = boot_rom.SetBaud(baud);
      // A phone that refused the speed or fell silent at the new one; a
      // lost line, a stop or a busy phone keep their own cause.
      if (!r.ok())
        return IsLineFailure(r) ? StatusOf(r, Stage::BootRom) : S_BROM_SPEEDUP_BAUDRATE_FAIL;
    }
  }
  if (!inputs.has_da) return S_DONE;

  std::vector<uint8_t> body = wire::SealDaBody(inputs.da.version, inputs.da_code);
  if (boot.m_cb_download_da_init != nullptr &&
      boot.m_cb_download_da_init(boot.m_cb_download_da_init_arg) != 0) {
    return S_KOLM_STOPPED_BY_USER;
  }
  auto da_progress = [&](uint64_t done, uint64_t total) {
    if (boot.m_cb_download_da != nullptr) {
      boot.m_cb_download_da(Percent(done, total), static_cast<uint32_t>(done),
                            static_cast<uint32_t>(total), boot.m_cb_download_da_arg);
    }
  };
  da_progress(0, body.size());
  r = boot_rom.SendDa(inputs.da.start_addr, body.data(), body.size(), da_progress);
  Log("DA upload: %s (%u)", wire::StatusText(r.status), r.device);
  if (!r.ok()) {
    // The boot ROM's refusal, or the line's own failure; an upload that the
    // phone left unanswered or garbled is a failed DA download.
    const bool own_cause = r.status == wire::Status::DeviceError || IsLineFailure(r);
    return own_cause ? StatusOf(r, Stage::BootRom) : S_BROM_DOWNLOAD_DA_FAIL;
  }
  r = boot_rom.JumpDa(inputs.da.start_addr);
  if (!r.ok()) return StatusOf(r, Stage::BootRom);
  da_ = std::make_unique<wire::DaClient>(*line_, stop);
  // Erased and deflated chunks where the DA takes them; plain Data where not.
  r = da_->Negotiate();
  if (!r.ok()) {
    da_.reset();
    return StatusOf(r, Stage::Da);
  }
  Log("DA chunk shapes: 0x%X", da_->capabilities());
  r = da_->GetReport(&report_);
  if (!r.ok()) {
    da_.reset();
    return StatusOf(r, Stage::Da);
  }
  Log("DA report: storage %u, flash \"%s\" (%llu bytes)", static_cast<unsigned>(report_.storage),
      report_.flash_name.c_str(), static_cast<unsigned long long>(report_.flash_size));
  return S_DONE;
}

void FillChip(const wire::ChipInfo& chip, ConnectResult* out) {
  out->m_bbchip_type = static_cast<BBCHIP_TYPE>(chip.chip_type);
  CopyText(out->m_chip_name, chip.chip_name);
  out->m_usb_dl_status = chip.usb_dl_status;
  out->m_ext_clock = static_cast<EXT_CLOCK>(chip.ext_clock);
  out->m_fw_version = chip.boot_rom_version;
  out->m_nsp_error_code = chip.nsp_error_code;
}

void FillChip(const wire::ChipInfo& chip, SessionConnectResult* out) {
  out->m_bbchip_type = static_cast<BBCHIP_TYPE>(chip.chip_type);
  CopyText(out->m_chip_name, chip.chip_name);
  out->m_ext_clock = static_cast<EXT_CLOCK>(chip.ext_clock);
  out->m_nsp_error_code = chip.nsp_error_code;
}

void FillChip(const wire::ChipInfo& chip, BootResult* out) {
  out->m_bbchip_type = static_cast<BBCHIP_TYPE>(chip.chip_type);
  out->m_ext_clock = static_cast<EXT_CLOCK>(chip.ext_clock);
  CopyText(out->m_chip_name, chip.chip_name);
  out->m_fw_version = chip.boot_rom_version;
  out->m_nsp_error_code = chip.nsp_error_code;
}

void FillConnectResult(const wire::ChipInfo& chip, const wire::DaReport& report,
                       ConnectResult* out) {
  DL_HANDLE accepted = out->m_dl_handle;
  *out = ConnectResult{};
  FillChip(chip, out);
  out->m_nor_status = static_cast<int32_t>(report.nor.status);
  out->m_nor_device_id = report.nor.device_id;
  out->m_nor_size = static_cast<uint32_t>(report.nor.size);
  bool emmc = report.storage == wire::StorageKind::Emmc;
  out->m_nand_status = emmc ? -1 : static_cast<int32_t>(report.nand.status);
  out->m_nand_device_id = report.nand.device_id;
  out->m_nand_size = static_cast<uint32_t>(report.nand.size);
  out->m_emmc_status = emmc ? static_cast<int32_t>(report.nand.status) : -1;
  out->m_emmc_size_blocks = emmc ? static_cast<uint32_t>(report.nand.size / 512) : 0;
  out->m_int_sram_status = static_cast<int32_t>(report.int_sram_status);
  out->m_int_sram_size = static_cast<uint32_t>(report.int_sram_size);
  out->m_ram_status = static_cast<int32_t>(report.ext_ram.status);
  out->m_ram_type = static_cast<RAM_TYPE_E>(report.ext_ram.kind);
  out->m_ram_bus_width = 32;
  out->m_ram_size = static_cast<uint32_t>(report.ext_ram.size);
  CopyText(out->m_flash_id, Format("0x%08X", report.flash_id));
  CopyText(out->m_da_version, report.da_version);
  out->m_dl_handle = accepted;
}

void FillSessionResult(const wire::ChipInfo& chip, const wire::DaReport& report,
                       SessionConnectResult* out) {
  ConnectResult c{};
  FillConnectResult(chip, report, &c);
  *out = SessionConnectResult{};
  out->m_bbchip_type = c.m_bbchip_type;
  CopyText(out->m_chip_name, chip.chip_name);
  out->m_ext_clock = c.m_ext_clock;
  out->m_nor_status = c.m_nor_status;
  out->m_nor_device_id = c.m_nor_device_id;
  out->m_nor_size = c.m_nor_size;
  out->m_nand_status = c.m_nand_status;
  out->m_nand_device_id = c.m_nand_device_id;
  out->m_nand_size = c.m_nand_size;
  out->m_emmc_status = c.m_emmc_status;
  out->m_emmc_size_blocks = c.m_emmc_size_blocks;
  out->m_int_sram_status = c.m_int_sram_status;
  out->m_int_sram_size = c.m_int_sram_size;
  out->m_ext_ram.m_status = c.m_ram_status;
  out->m_ext_ram.m_type = c.m_ram_type;
  out->m_ext_ram.m_bus_width = c.m_ram_bus_width;
  out->m_ext_ram.m_size = c.m_ram_size;
  out->m_nsp_error_code = c.m_nsp_error_code;
}

}  // namespace kolm

int Kolm_Write16(KOLM_LINK link, KolmStopFlag* /*stop*/, uint32_t addr, uint16_t value) {
  if (link == nullptr || link != kolm::g_current_link.load() || link->boot == nullptr) {
    return S_KOLM_INVALID_HANDLE;
  }
  return kolm::StatusOf(link->boot->Write16(addr, value), kolm::Stage::BootRom);
}
