#pragma once
// A line of a given speed between a host and a virtual phone: a fresh pty
// whose slave the host opens, relayed to the phone's port at no more than
// `bytes_per_second` each way, as a serial line of that speed moves them.
// When either side goes away the relay closes both.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/pty.h"
#include "platform/win/serial_port.h"

namespace relay_test {

class LineRelay {
 public:
  // Null when the pty or the phone's port cannot be opened.
  static std::unique_ptr<LineRelay> Start(const std::string& phone_device,
                                          uint32_t bytes_per_second) {
    std::unique_ptr<LineRelay> r(new LineRelay());
    if (win::PseudoTerminal::Open(false, &r->pty_) != win::SerialStatus::Ok) return nullptr;
    if (win::SerialPort::OpenDevice(phone_device, &r->phone_) != win::SerialStatus::Ok) {
      return nullptr;
    }
    r->rate_ = bytes_per_second;
    r->down_ = std::thread([p = r.get()] { p->Pump(p->pty_->master(), *p->phone_); });
    r->up_ = std::thread([p = r.get()] { p->Pump(*p->phone_, p->pty_->master()); });
    return r;
  }
  ~LineRelay() {
    stop_ = true;
    // Start gives up before the threads when the pty or the port fails.
    if (down_.joinable()) down_.join();
    if (up_.joinable()) up_.join();
  }
  // The device the host opens.
  const std::string& host_device() const { return pty_->slave_path(); }

 private:
  LineRelay() = default;

  // Moves bytes from `from` to `to`, paced to the line's speed: a byte
  // goes on only once the line could have carried the ones before it.
  void Pump(win::SerialPort& from, win::SerialPort& to) {
    using Clock = std::chrono::steady_clock;
    // Pieces of about 5 ms of the line, so that the pace is even.
    const size_t piece = rate_ == 0 ? 64 * 1024 : std::max<size_t>(rate_ / 200, 16);
    std::vector<uint8_t> buf(piece);
    Clock::time_point free_at{};  // when the line has carried what went before
    while (!stop_) {
      size_t got = 0;
      const win::SerialStatus s =
          from.ReadSome(buf.data(), buf.size(), &got, std::chrono::milliseconds(20));
      if (s == win::SerialStatus::Timeout) continue;
      if (s != win::SerialStatus::Ok) break;
      if (rate_ != 0) {
        // The line's own pace, not a wait for another thread.
        free_at = std::max(free_at, Clock::now()) +
                  std::chrono::microseconds(uint64_t{got} * 1000000 / rate_);
        std::this_thread::sleep_until(free_at);
      }
      if (to.Write(buf.data(), got, std::chrono::seconds(10)) != win::SerialStatus::Ok) break;
    }
    stop_ = true;
  }

  std::unique_ptr<win::PseudoTerminal> pty_;
  std::unique_ptr<win::SerialPort> phone_;
  uint32_t rate_ = 0;
  std::atomic<bool> stop_{false};
  std::thread down_;
  std::thread up_;
};

}  // namespace relay_test
