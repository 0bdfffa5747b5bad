// The COM ports of this user (the port folder's and the machine's serial
// devices), optionally filtered by USB identity.
#include <cctype>
#include <string>
#include <vector>

#include "platform/norvane/kolm.h"
#include "platform/win/com_registry.h"

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A filter text keeps a port whose USB identity ("VID_xxxx&PID_yyyy")
// holds it, in any case: "VID_0E8D" keeps every device of that vendor,
// "VID_0E8D&PID_0003" one product.
bool Matches(const std::string& identity, const PortFilter* filter) {
  if (filter == nullptr || filter->m_count == 0) return true;
  const std::string id = Upper(identity);
  for (uint32_t i = 0; i < filter->m_count; ++i) {
    if (filter->m_filters == nullptr || filter->m_filters[i] == nullptr) continue;
    const std::string f = Upper(filter->m_filters[i]);
    if (!f.empty() && !id.empty() && id.find(f) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int Kolm_GetCOMPortListByFilter(uint16_t* ports, uint16_t* count, const PortFilter* filter) {
  if (ports == nullptr || count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  uint16_t capacity = *count;
  *count = 0;
  for (const win::ComPortInfo& port : win::ListComPortInfo().ports) {
    if (!port.present || port.hidden) continue;
    if (port.com < 1 || port.com > 0xFFFF || !Matches(port.usb_id, filter)) continue;
    if (*count >= capacity) return S_KOLM_BUFFER_TOO_SMALL;
    ports[(*count)++] = static_cast<uint16_t>(port.com);
  }
  return *count == 0 ? S_COM_PORT_NONE : S_DONE;
}

int Kolm_GetCOMPortList(uint16_t* ports, uint16_t* count) {
  return Kolm_GetCOMPortListByFilter(ports, count, nullptr);
}
