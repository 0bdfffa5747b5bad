#include "norvane/handset/usb_reenumeration.h"

namespace handset {

UsbReenumeration::UsbReenumeration(Handset& handset, PhoneServer& server,
                                   std::chrono::milliseconds replug,
                                   std::chrono::milliseconds grace)
    : handset_(handset), server_(server), replug_(replug), grace_(grace) {
  handset_.extensions().set_usb_mode_observer([this](bool) {
    std::lock_guard<std::mutex> lock(mu_);
    ++pending_;
    cv_.notify_all();
  });
  thread_ = std::thread([this] { Run(); });
}

UsbReenumeration::~UsbReenumeration() {
  handset_.extensions().set_usb_mode_observer({});
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
    cv_.notify_all();
  }
  thread_.join();
}

void UsbReenumeration::Run() {
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || pending_ > 0; });
    if (stop_) return;
    pending_ = 0;
    // The answer to the switch goes out before the device leaves the bus.
    if (cv_.wait_for(lock, grace_, [this] { return stop_; })) return;
    server_.PowerOff();
    if (cv_.wait_for(lock, replug_, [this] { return stop_; })) return;
    server_.PowerOn();
  }
}

}  // namespace handset
