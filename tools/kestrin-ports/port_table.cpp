#include "tools/kestrin-ports/port_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Row = std::array<std::string, 5>;

std::string OrDash(const std::string& text) {
  return text.empty() ? "-" : text;
}

std::string StateOf(const win::ComPortInfo& port) {
  if (port.origin == win::ComPortOrigin::Folder) return "virtual (port folder)";
  if (port.hidden) return "hidden by the port folder's COM" + std::to_string(port.com);
  return port.present ? "present" : "not plugged in";
}

Row RowOf(const win::ComPortInfo& port) {
  // The map names a device by its by-id name, or by its node when it has none.
  const bool by_id = !port.device.empty() && port.device[0] != '/';
  return Row{"COM" + std::to_string(port.com), OrDash(port.node), by_id ? port.device : "-",
             OrDash(port.usb_id), StateOf(port)};
}

}  // namespace

std::string PortTable(const std::vector<win::ComPortInfo>& ports) {
  std::vector<Row> rows{Row{"PORT", "DEVICE", "BY-ID NAME", "USB ID", "STATE"}};
  for (const win::ComPortInfo& port : ports) rows.push_back(RowOf(port));
  std::array<size_t, 5> widths{};
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}
