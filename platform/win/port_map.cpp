#include "platform/win/port_map.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/com_name.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/simple_ini.h"

namespace win {

namespace {

// Far more than 255 ports take.
constexpr uint64_t kMaxPortMapBytes = 1024 * 1024;

// A port's name (com_name.h) of a number up to 255.
int ComOfSection(const std::string& name) {
  const int com = ComNumberOfPortName(name);
  return com <= kMaxMappedCom ? com : 0;
}

std::string ValueOf(const CSimpleIniA& ini, const char* section, const char* key) {
  const char* value = ini.GetValue(section, key, "");
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string PortMap::DefaultPath() {
  return ConfigFolder() + "/ports.ini";
}

bool PortMap::Load(const std::string& path, std::string* error) {
  entries_.clear();
  if (!GetFileAttributes(path).exists) return true;
  std::string data;
  std::string read_error;
  if (!ReadRegularFile(path, kMaxPortMapBytes, &data, &read_error)) {
    if (error != nullptr) *error = read_error;
    return false;
  }
  CSimpleIniA ini(true, false, false);
  if (ini.LoadData(data.data(), data.size()) < 0) {
    if (error != nullptr) *error = "\"" + path + "\" is not an INI file";
    return false;
  }
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  sections.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<PortMapEntry> entries;
  for (const CSimpleIniA::Entry& section : sections) {
    const std::string name = section.pItem;
    const int com = ComOfSection(name);
    auto fail = [&](const std::string& why) {
      if (error != nullptr) *error = "\"" + path + "\", section [" + name + "]: " + why;
      return false;
    };
    if (com == 0) return fail("not a COM number from COM1 to COM255");
    PortMapEntry entry;
    entry.com = com;
    entry.device = ValueOf(ini, section.pItem, "device");
    entry.node = ValueOf(ini, section.pItem, "node");
    entry.usb_id = ValueOf(ini, section.pItem, "usb");
    if (entry.device.empty()) return fail("no device= line");
    for (const PortMapEntry& other : entries) {
      if (other.com == com) return fail("COM" + std::to_string(com) + " comes twice");
      if (other.device == entry.device) {
        return fail("the device \"" + entry.device + "\" also has COM" + std::to_string(other.com));
      }
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const PortMapEntry& a, const PortMapEntry& b) { return a.com < b.com; });
  entries_ = std::move(entries);
  return true;
}

bool PortMap::Save(const std::string& path, std::string* error) const {
  CSimpleIniA ini(true, false, false);
  ini.SetSpaces(false);
  for (const PortMapEntry& entry : entries_) {
    const std::string section = "COM" + std::to_string(entry.com);
    ini.SetValue(section.c_str(), "device", entry.device.c_str());
    if (!entry.node.empty()) ini.SetValue(section.c_str(), "node", entry.node.c_str());
    if (!entry.usb_id.empty()) ini.SetValue(section.c_str(), "usb", entry.usb_id.c_str());
  }
  std::string text =
      "; The COM numbers of this user's serial devices. kestrin-ports lists them\n"
      "; and assigns a number to a device.\n";
  std::string body;
  if (ini.Save(body) < 0) {
    if (error != nullptr) *error = "cannot write \"" + path + "\"";
    return false;
  }
  text += body;
  const std::string folder = ExtractFileDir(path);
  if (!folder.empty() && !CreateFolders(folder, error)) return false;
  return WriteWholeFileAtomic(path, text, error);
}

const PortMapEntry* PortMap::FindDevice(const std::string& device) const {
  for (const PortMapEntry& entry : entries_) {
    if (entry.device == device) return &entry;
  }
  return nullptr;
}

const PortMapEntry* PortMap::FindCom(int com) const {
  for (const PortMapEntry& entry : entries_) {
    if (entry.com == com) return &entry;
  }
  return nullptr;
}

int PortMap::Assign(const std::string& device, const std::string& node, const std::string& usb_id,
                    const std::vector<int>& taken, bool* changed) {
  for (PortMapEntry& entry : entries_) {
    if (entry.device != device) continue;
    if (entry.node != node || entry.usb_id != usb_id) {
      entry.node = node;
      entry.usb_id = usb_id;
      *changed = true;
    }
    return entry.com;
  }
  for (int com = 1; com <= kMaxMappedCom; ++com) {
    if (FindCom(com) != nullptr) continue;
    if (std::find(taken.begin(), taken.end(), com) != taken.end()) continue;
    Set(com, device, node, usb_id);
    *changed = true;
    return com;
  }
  return 0;
}

void PortMap::Set(int com, const std::string& device, const std::string& node,
                  const std::string& usb_id) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [&](const PortMapEntry& e) { return e.com == com || e.device == device; }),
      entries_.end());
  PortMapEntry entry{com, device, node, usb_id};
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), entry,
                       [](const PortMapEntry& a, const PortMapEntry& b) { return a.com < b.com; });
  entries_.insert(at, entry);
}

bool PortMap::Remove(int com) {
  auto at = std::find_if(entries_.begin(), entries_.end(),
                         [com](const PortMapEntry& e) { return e.com == com; });
  if (at == entries_.end()) return false;
  entries_.erase(at);
  return true;
}

}  // namespace win
