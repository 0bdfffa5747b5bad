// kestrin-phone: serves a virtual handset folder on a pseudo-terminal and
// publishes it as COM N in the port folder, until SIGINT or SIGTERM.
//
//   kestrin-phone --com N [--usb] [--usb-id ID] [--power-on-delay MS] DIR
//
// --usb: the port exists only while the phone is powered, as a USB phone's
// does, and "COMN.usbid" beside it tells its USB identity (--usb-id,
// default VID_FFFF&PID_4B53), which a COM-port filter matches. It powers on MS milliseconds
// (default 1000) after the start and again that long after each DA reset; SIGUSR1 powers it on at
// once, SIGUSR2 off. Each change prints "COM N up" or "COM N down". A switch of its USB mode (the
// Pelvo library) makes its port go away and a new one appear after the same delay.

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "norvane/handset/handset.h"
#include "norvane/handset/server.h"
#include "norvane/handset/usb_reenumeration.h"
#include "platform/win/numbers.h"
#include "platform/win/ports.h"

namespace {

constexpr char kDefaultUsbId[] = "VID_FFFF&PID_4B53";

// "VID_" four hex digits "&PID_" four hex digits.
bool IsUsbId(const std::string& text) {
  if (text.size() != 17 || text.compare(0, 4, "VID_") != 0 || text.compare(8, 5, "&PID_") != 0) {
    return false;
  }
  for (size_t i : {4, 5, 6, 7, 13, 14, 15, 16}) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

void Usage() {
  std::fprintf(stderr,
               "usage: kestrin-phone --com N [--usb] [--usb-id ID] [--power-on-delay MS] DIR\n"
               "  serves the virtual handset folder DIR as COM N until SIGINT or SIGTERM\n"
               "  --usb     the port exists only while the phone is powered (SIGUSR1 on, SIGUSR2 "
               "off)\n"
               "  --usb-id  its USB identity, VID_xxxx&PID_yyyy (default %s)\n",
               kDefaultUsbId);
}

bool ParseInt(const char* text, uint32_t lo, uint32_t hi, long* out) {
  uint32_t v = 0;
  if (!win::ParseUInt32(text, &v) || v < lo || v > hi) return false;
  *out = static_cast<long>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long com = 0;
  long delay_ms = 1000;
  bool usb = false;
  std::string usb_id = kDefaultUsbId;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    }
    if (a == "--com" && i + 1 < argc) {
      if (!ParseInt(argv[++i], 1, 255, &com)) {
        std::fprintf(stderr, "kestrin-phone: --com \"%s\" is not a COM number 1..255\n", argv[i]);
        return 2;
      }
    } else if (a == "--usb") {
      usb = true;
    } else if (a == "--usb-id" && i + 1 < argc) {
      usb_id = argv[++i];
      if (!IsUsbId(usb_id)) {
        std::fprintf(stderr, "kestrin-phone: --usb-id \"%s\" is not VID_xxxx&PID_yyyy\n",
                     usb_id.c_str());
        return 2;
      }
    } else if (a == "--power-on-delay" && i + 1 < argc) {
      if (!ParseInt(argv[++i], 0, 600000, &delay_ms)) {
        std::fprintf(stderr, "kestrin-phone: --power-on-delay \"%s\" is not 0..600000 ms\n",
                     argv[i]);
        return 2;
      }
    } else if (!a.empty() && a[0] != '-' && dir.empty()) {
      dir = a;
    } else {
      Usage();
      return 2;
    }
  }
  if (com == 0 || dir.empty()) {
    Usage();
    return 2;
  }

  // Signals are taken by this thread only, with sigtimedwait.
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::unique_ptr<handset::Handset> phone;
  std::string error;
  if (!handset::Handset::Open(dir, &phone, &error)) {
    std::fprintf(stderr, "kestrin-phone: %s\n", error.c_str());
    return 1;
  }
  handset::PhoneServer::Options options;
  options.com = static_cast<int>(com);
  options.usb = usb;
  options.powered = !usb;
  options.replug_delay = std::chrono::milliseconds(delay_ms);
  if (usb) {
    options.on_line = [com](const std::string& slave) {
      std::printf("COM %d %s\n", static_cast<int>(com), slave.empty() ? "down" : "up");
      std::fflush(stdout);
    };
  }
  // The identity is there before the port first appears, so that a wait
  // for a USB port with a filter sees it at once.
  if (usb && !win::PublishUsbId(static_cast<int>(com), usb_id)) {
    std::fprintf(stderr, "kestrin-phone: cannot write %s\n",
                 win::UsbIdPath(static_cast<int>(com)).c_str());
    return 1;
  }
  std::unique_ptr<handset::PhoneServer> server;
  if (!handset::PhoneServer::Start(*phone, options, &server, &error)) {
    std::fprintf(stderr, "kestrin-phone: %s\n", error.c_str());
    return 1;
  }
  // A USB switch (the Pelvo library) makes a USB phone leave the bus and come back.
  std::unique_ptr<handset::UsbReenumeration> reenumeration;
  if (usb) {
    reenumeration = std::make_unique<handset::UsbReenumeration>(
        *phone, *server, std::chrono::milliseconds(delay_ms));
  }
  std::printf("serving %s as COM %d\n", dir.c_str(), static_cast<int>(com));
  std::fflush(stdout);

  bool power_pending = usb;
  auto power_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
  for (;;) {
    timespec wait{0, 50 * 1000 * 1000};
    if (power_pending) {
      const auto left = power_at - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) {
        server->PowerOn();
        power_pending = false;
        continue;
      }
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      wait = timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    } else {
      wait = timespec{3600, 0};
    }
    const int s = sigtimedwait(&signals, nullptr, &wait);
    if (s == SIGINT || s == SIGTERM) break;
    if (s == SIGUSR1) {
      server->PowerOn();
      power_pending = false;
    } else if (s == SIGUSR2) {
      server->PowerOff();
      power_pending = false;
    }
  }
  reenumeration.reset();
  server->Stop();
  if (usb) unlink(win::UsbIdPath(static_cast<int>(com)).c_str());
  return 0;
}
