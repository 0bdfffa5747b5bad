#include "norvane/handset/extensions.h"

namespace handset {

bool Extensions::Open(const std::string& folder, std::string* error) {
  if (!LoadEngineeringProfile(folder, &engineering_, &gps_profile_, error)) return false;
  if (!factory_.Open(folder, engineering_, error)) return false;
  return gps_.flash.Open(folder + "/gps_flash.bin", gps_profile_.flash_size, 4096, error);
}

void Extensions::SetUsbDownloadMode(bool on) {
  std::function<void(bool)> observer;
  {
    std::lock_guard<std::mutex> lock(usb_mu_);
    if (usb_download_.load() == on) return;
    observer = usb_observer_;
  }
  // The observer has seen the change by the time a waiter sees it.
  if (observer) observer(on);
  std::lock_guard<std::mutex> lock(usb_mu_);
  usb_download_.store(on);
  usb_changed_.notify_all();
}

void Extensions::set_usb_mode_observer(std::function<void(bool)> observer) {
  std::lock_guard<std::mutex> lock(usb_mu_);
  usb_observer_ = std::move(observer);
}

bool Extensions::WaitForUsbMode(bool on, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(usb_mu_);
  return usb_changed_.wait_for(lock, limit, [&] { return usb_download_.load() == on; });
}

}  // namespace handset
