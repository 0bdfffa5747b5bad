// USB mode: the phone shows up as a new COM port once it powers on. The
// wait takes the ports present when it starts as a baseline and returns the
// first port that appears beyond it, once it can be opened. It lists the
// ports again only when the port watch reports a change (or after each
// pause when the ports cannot be watched), and looks at the stop flag
// after each pause.
#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/tool_state.h"
#include "engine/com_port.h"
#include "engine/engine_globals.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/format.h"
#include "platform/win/port_watch.h"

namespace {

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// One enumeration: the status of the port list, and the ports.
int Enumerate(const PortFilter& filter, std::vector<uint16_t>* ports) {
  uint16_t list[KOLM_MAX_COM_PORTS] = {};
  uint16_t count = KOLM_MAX_COM_PORTS;
  const int status = Kolm_GetCOMPortListByFilter(list, &count, &filter);
  ports->clear();
  if (status == 0) ports->assign(list, list + std::min<uint16_t>(count, KOLM_MAX_COM_PORTS));
  return status;
}

bool Holds(const std::vector<uint16_t>& ports, uint16_t port) {
  for (uint16_t p : ports) {
    if (p == port) return true;
  }
  return false;
}

}  // namespace

bool tboot_1::WaitForNewComPort(int& port) {
  const std::vector<std::string> words = SplitAtBlanks(g_ComPortFilter.str());
  std::vector<const char*> texts;
  for (const std::string& word : words) texts.push_back(word.c_str());
  const PortFilter filter{static_cast<uint32_t>(texts.size()), texts.data()};

  // Opened first, so that a port that comes while the baseline is taken
  // still counts as a change.
  std::unique_ptr<win::PortWatch> watch = win::PortWatch::Open();
  std::vector<uint16_t> baseline;
  int status = Enumerate(filter, &baseline);
  if (status != 0 && status != S_COM_PORT_NONE) {
    m_Message = "Failed to enumerate a certain COM port! ";
    SyncShowMessage();
    return false;
  }

  SyncSetStatusPanel(5, "Waiting for the phone's new USB COM port...");
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(g_UsbPortWaitLimitMs.load());
  std::vector<uint16_t> current;
  while (!StopAsked()) {
    if (steady_clock::now() >= deadline) {
      m_Message = win::Format(
          "No new USB COM port appeared within %u seconds. Please check the "
          "cable and power the phone on.",
          (g_UsbPortWaitLimitMs.load() + 999) / 1000);
      return false;
    }
    if (watch != nullptr) {
      const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
      const auto pause = std::min(milliseconds(g_UsbPortPollMs.load()), left);
      if (!watch->WaitForChange(std::max(pause, milliseconds(0)))) continue;
    } else if (!PauseUnlessStopped(g_UsbPortPollMs.load())) {
      break;
    }
    status = Enumerate(filter, &current);
    if (status == S_COM_PORT_NONE) {
      baseline.clear();
      continue;
    }
    if (status != 0 || current == baseline) continue;
    for (uint16_t candidate : current) {
      if (!Holds(baseline, candidate)) {
        port = candidate;
        return ProbeComPort(candidate);
      }
    }
    baseline = current;  // ports only vanished
  }
  return false;
}

bool tboot_1::ProbeComPort(int port) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!PauseUnlessStopped(g_UsbPortProbePauseMs.load())) return false;
    win::HANDLE handle = nullptr;
    const bool opened = OpenComPort(handle, port, 115200);
    CloseComPort(handle);
    if (opened) return true;
  }
  m_Message = win::Format("The new USB port COM%d could not be opened.", port);
  return false;
}
