// The COM ports of the port folder, optionally filtered by USB identity.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "norvane/kolm/files/text.h"
#include "platform/norvane/kolm.h"
#include "platform/win/ports.h"

namespace {

std::string ReadLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return std::string(kolm::Trim(line));
}

// The USB identity of COM `com` as "VID_xxxx&PID_yyyy": from the USB device
// behind its tty, or from the file "COMN.usbid" beside its entry (which
// kestrin-phone writes for a handset in USB mode). Empty when it has none.
std::string UsbIdentity(int com) {
  std::error_code ec;
  std::filesystem::path entry = win::ComEntryPath(com);
  std::string side = ReadLine(entry.string() + ".usbid");
  if (!side.empty()) return side;
  std::filesystem::path device = std::filesystem::canonical(entry, ec);
  if (ec) return {};
  std::filesystem::path sys =
      std::filesystem::path("/sys/class/tty") / device.filename() / "device";
  std::filesystem::path dir = std::filesystem::canonical(sys, ec);
  for (int up = 0; !ec && up < 6 && !dir.empty() && dir != dir.root_path(); ++up) {
    std::string vid = ReadLine(dir / "idVendor");
    std::string pid = ReadLine(dir / "idProduct");
    if (!vid.empty() && !pid.empty()) return "VID_" + vid + "&PID_" + pid;
    dir = dir.parent_path();
  }
  return {};
}

bool Matches(const std::string& identity, const PortFilter* filter) {
  if (filter == nullptr || filter->m_count == 0) return true;
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::string id = upper(identity);
  for (uint32_t i = 0; i < filter->m_count; ++i) {
    if (filter->m_filters == nullptr || filter->m_filters[i] == nullptr) continue;
    std::string f = upper(filter->m_filters[i]);
    if (!f.empty() && !id.empty() && id.find(f) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int Kolm_GetCOMPortListByFilter(uint16_t* ports, uint16_t* count, const PortFilter* filter) {
  if (ports == nullptr || count == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  uint16_t capacity = *count;
  *count = 0;
  std::vector<int> found = win::ListComPorts();
  for (int com : found) {
    if (com < 1 || com > 0xFFFF || !Matches(UsbIdentity(com), filter)) continue;
    if (*count >= capacity) return S_KOLM_BUFFER_TOO_SMALL;
    ports[(*count)++] = static_cast<uint16_t>(com);
  }
  return *count == 0 ? S_COM_PORT_NONE : S_DONE;
}

int Kolm_GetCOMPortList(uint16_t* ports, uint16_t* count) {
  return Kolm_GetCOMPortListByFilter(ports, count, nullptr);
}
