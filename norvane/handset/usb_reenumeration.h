#pragma once
// A USB phone's answer to its USB switch: when a data card is switched into
// download mode or back it leaves the bus and comes back as another device,
// so its COM port goes away and a new one appears. For a phone served with
// `PhoneServer::Options::usb`, this powers the server's line off a moment
// after the switch (once the answer is out) and on again after `replug`.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "norvane/handset/handset.h"
#include "norvane/handset/server.h"

namespace handset {

class UsbReenumeration {
 public:
  UsbReenumeration(Handset& handset, PhoneServer& server, std::chrono::milliseconds replug,
                   std::chrono::milliseconds grace = std::chrono::milliseconds(200));
  ~UsbReenumeration();
  UsbReenumeration(const UsbReenumeration&) = delete;
  UsbReenumeration& operator=(const UsbReenumeration&) = delete;

 private:
  void Run();

  Handset& handset_;
  PhoneServer& server_;
  const std::chrono::milliseconds replug_;
  const std::chrono::milliseconds grace_;
  std::mutex mu_;
  std::condition_variable cv_;
  int pending_ = 0;  // switches not yet answered by a re-enumeration
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace handset
