// ZELTO_Init, ZELTO_Deinit and the implicit connection.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "norvane/wire/boot_client.h"
#include "norvane/wire/fd_stream.h"
#include "norvane/zelto/debug_log.h"
#include "norvane/zelto/eng_client.h"
#include "norvane/zelto/library_state.h"
#include "platform/win/serial_port.h"

namespace zelto {
namespace {

using std::chrono::milliseconds;

// The port's stream, watching the caller's stop flag on every read and
// write: a stop request there ends the library's waits as a cancel does.
class WatchedStream : public wire::ByteStream {
 public:
  WatchedStream(std::unique_ptr<win::SerialPort> port, State& state)
      : port_(std::move(port)), inner_(port_->fd(), {}), state_(state) {
    inner_.set_baud_setter([this](uint32_t baud) {
      const win::SerialStatus s = port_->SetBaud(baud);
      return s == win::SerialStatus::Ok || s == win::SerialStatus::NotSupported
                 ? wire::Status::Ok
                 : wire::Status::IoError;
    });
  }
  wire::Status Write(const void* data, size_t len, wire::Millis timeout,
                     const wire::StopFlag* stop) override {
    Watch();
    return inner_.Write(data, len, timeout, stop);
  }
  wire::Status ReadSome(void* data, size_t len, size_t* got, wire::Millis timeout) override {
    Watch();
    return inner_.ReadSome(data, len, got, timeout);
  }
  wire::Status SetBaud(uint32_t baud) override { return inner_.SetBaud(baud); }
  void DropInput() override { inner_.DropInput(); }
  win::SerialPort* port() { return port_.get(); }

 private:
  void Watch() {
    const ZeltoStopFlag* caller = state_.caller_stop.load();
    if (StopAsked(caller)) {
      state_.stop.store(KOLM_STOP_REQUEST);
    }
  }
  std::unique_ptr<win::SerialPort> port_;
  wire::FdStream inner_;
  State& state_;
};

int OpenPort(uint32_t com, std::unique_ptr<win::SerialPort>* port) {
  if (com == 0 || com > 255) return ZELTO_INVALID_ARGUMENT;
  const win::SerialStatus s = win::SerialPort::OpenCom(static_cast<int>(com), port);
  if (s != win::SerialStatus::Ok) {
    Log(std::string("open COM") + std::to_string(com) + ": " + win::SerialStatusText(s));
    return ZELTO_COM_OPEN_FAILED;
  }
  (*port)->SetBaud(115200);
  return ZELTO_OK;
}

void FillBootResult(const wire::ChipInfo& chip, BootResult* out) {
  std::memset(out, 0, sizeof *out);
  out->m_bbchip_type = static_cast<BBCHIP_TYPE>(chip.chip_type);
  out->m_ext_clock = static_cast<EXT_CLOCK>(chip.ext_clock);
  std::strncpy(out->m_chip_name, chip.chip_name.c_str(), sizeof out->m_chip_name - 1);
  out->m_fw_version = chip.boot_rom_version;
  out->m_nsp_error_code = chip.nsp_error_code;
}

// Boot ROM handshake, then engineering mode. `*line` is the connection's
// line once everything succeeded.
int BringUp(CallScope& call, uint32_t com, const ZeltoBootArg& boot, uint32_t timeout_ms, bool usb,
            const std::vector<uint32_t>& rates, BootResult* boot_result, uint32_t* rate,
            std::unique_ptr<wire::Line>* out) {
  std::unique_ptr<win::SerialPort> port;
  int status = OpenPort(com, &port);
  if (status != ZELTO_OK) return status;
  win::SerialPort* raw_port = port.get();
  auto stream = std::make_unique<WatchedStream>(std::move(port), call.state());
  wire::LineOptions options;
  std::unique_ptr<wire::Line> line = wire::Line::Over(std::move(stream), options);

  if (boot.m_cb_power_on != nullptr && boot.m_cb_power_on(raw_port, boot.m_cb_power_on_arg) != 0) {
    Log("power-on hook asked to stop");
    return ZELTO_CANCELLED;
  }
  const uint32_t limit_ms = timeout_ms == 0 ? 20000 : timeout_ms;
  const int per_attempt_ms = static_cast<int>(options.sync_timeout.count()) * 4;
  const int attempts = std::max(1, static_cast<int>(limit_ms / per_attempt_ms));
  wire::BootClient boot_client(*line, call.stop());
  wire::Result r = boot_client.Sync(attempts);
  if (!r.ok()) {
    Log("boot ROM handshake failed");
    return r.status == wire::Status::Timeout ? ZELTO_BOOT_FAILED : StatusOf(r);
  }
  wire::ChipInfo chip;
  r = boot_client.GetChipInfo(&chip);
  if (!r.ok()) return StatusOf(r);
  FillBootResult(chip, boot_result);
  if (boot.m_bbchip_type != AUTO_DETECT_BBCHIP && boot.m_bbchip_type != chip.chip_type) {
    Log("the phone is chip " + std::to_string(chip.chip_type) + ", not " +
        std::to_string(boot.m_bbchip_type));
    return ZELTO_BOOT_FAILED;
  }
  if (chip.auth_required) {
    if (boot.m_cb_challenge == nullptr) {
      Log("the phone asks for authentication and no challenge callback was given");
      return ZELTO_AUTH_FAILED;
    }
    r = boot_client.Authenticate([&boot](const std::vector<uint8_t>& challenge,
                                         std::vector<uint8_t>* answer) {
      uint8_t buf[256];
      uint32_t len = 0;
      const int s = boot.m_cb_challenge(challenge.data(), static_cast<uint32_t>(challenge.size()),
                                        buf, sizeof buf, &len, boot.m_cb_challenge_arg);
      if (s != 0 || len == 0 || len > sizeof buf) return false;
      answer->assign(buf, buf + len);
      return true;
    });
    if (boot.m_cb_challenge_end != nullptr) boot.m_cb_challenge_end(boot.m_cb_challenge_end_arg);
    if (!r.ok()) return r.status == wire::Status::BadArgument ? ZELTO_AUTH_FAILED : StatusOf(r);
  }
  // The hook between the boot ROM and engineering mode gets no Kolm link:
  // engineering mode writes no registers.
  if (boot.m_cb_empty != nullptr &&
      boot.m_cb_empty(nullptr, const_cast<wire::StopFlag*>(call.stop()), boot.m_cb_empty_arg) !=
          0) {
    return ZELTO_CANCELLED;
  }
  EngClient eng(*line, call.stop());
  r = eng.Enter(usb, rates, rate);
  if (!r.ok()) return StatusOf(r);
  *out = std::move(line);
  return ZELTO_OK;
}

int Connect(const char* name, uint32_t com, const ZeltoBootArg& boot, uint32_t timeout_ms, bool usb,
            const std::vector<uint32_t>& rates, const ZeltoStopFlag* stop, BootResult* boot_result,
            uint32_t* rate) {
  CallScope call(name, false, stop);
  if (call.status() != ZELTO_OK) return call.status();
  if (call.state().connection != nullptr) return call.Finish(ZELTO_ALREADY_CONNECTED);
  std::unique_ptr<wire::Line> line;
  const int status = BringUp(call, com, boot, timeout_ms, usb, rates, boot_result, rate, &line);
  if (status != ZELTO_OK) return call.Finish(status);
  auto connection = std::make_unique<Connection>();
  connection->line = std::move(line);
  connection->com_port = com;
  connection->usb = usb;
  connection->stop = stop;
  call.state().connection = std::move(connection);
  Log(std::string("connected on COM") + std::to_string(com) + (usb ? " (USB)" : " (UART)"));
  return ZELTO_OK;
}

}  // namespace
}  // namespace zelto

using zelto::CallScope;

int ZELTO_Init(int reserved) {
  (void)reserved;
  zelto::State& state = zelto::TheState();
  std::lock_guard<std::mutex> lock(state.call_mutex);
  state.initialized.store(true);
  zelto::Log("ZELTO_Init");
  return ZELTO_OK;
}

int ZELTO_Deinit() {
  zelto::State& state = zelto::TheState();
  std::lock_guard<std::mutex> lock(state.call_mutex);
  if (!state.initialized.load()) return ZELTO_NOT_INITIALIZED;
  if (state.connection != nullptr) {
    if (!state.connection->gave_up) zelto::EngClient(*state.connection->line, &state.stop).Leave();
    state.connection.reset();
  }
  state.initialized.store(false);
  zelto::Log("ZELTO_Deinit");
  return ZELTO_OK;
}

int ZELTO_ConnectWithTarget(const ZeltoConnectArg* arg, ZeltoStopFlag* stop,
                            ZeltoConnectResult* result) {
  if (arg == nullptr || result == nullptr) return ZELTO_INVALID_ARGUMENT;
  std::vector<uint32_t> rates;
  if (arg->m_baudrate_list_valid != 0) {
    for (uint32_t code : arg->m_baudrate_list) {
      if (code == 0) break;
      if (code != ZELTO_BAUDRATE_UNUSED) rates.push_back(code);
    }
  }
  uint32_t rate = 0;
  const int status =
      zelto::Connect("ZELTO_ConnectWithTarget", arg->m_com_port, arg->m_boot_arg,
                     arg->m_ms_connect_timeout, false, rates, stop, &result->m_boot_result, &rate);
  result->m_com_port = arg->m_com_port;
  result->m_baudrate = rate == 0 ? UART_BAUD_115200 : rate;
  return status;
}

int ZELTO_ConnectWithTargetUsb(const ZeltoUsbConnectArg* arg, ZeltoStopFlag* stop,
                               ZeltoUsbConnectResult* result) {
  if (arg == nullptr || result == nullptr) return ZELTO_INVALID_ARGUMENT;
  uint32_t rate = 0;
  const int status =
      zelto::Connect("ZELTO_ConnectWithTargetUsb", arg->m_com_port, arg->m_boot_arg,
                     arg->m_ms_connect_timeout, true, {}, stop, &result->m_boot_result, &rate);
  result->m_com_port = arg->m_com_port;
  return status;
}

int ZELTO_Disconnect() {
  CallScope call("ZELTO_Disconnect", true);
  if (call.status() != ZELTO_OK) return call.status();
  // Leaving engineering mode is a courtesy to the phone: the connection
  // closes whatever it answers, and a phone that fell silent is not asked.
  if (!call.connection().gave_up) {
    const wire::Result r = zelto::EngClient(call.line(), call.stop()).Leave();
    if (!r.ok()) zelto::Log("the phone did not confirm leaving engineering mode");
  }
  call.state().connection.reset();
  return ZELTO_OK;
}
