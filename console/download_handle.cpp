#include "console/download_handle.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

#include "console/command_settings.h"
#include "console/logger.h"

namespace ConsoleMode {

namespace {

constexpr const char* kListKey = "download-list$download-item";
// Items of a download list that name no image but a side of the load.
constexpr const char* kSecureRoItem = "SECURE_RO";
constexpr const char* kBootloaderItem = "BOOTLOADER";

bool Lists(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void Line(const char* text) {
  g_Logger.SetLevel(1) << text << std::endl;
}

// A text field of a library record, read no further than the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, std::find(field, field + N, '\0'));
}

// Every image entry of a scatter load, however many it holds; false when
// the library cannot say.
bool ScatterImages(DL_HANDLE handle, std::vector<RomInfo>* infos) {
  uint16_t count = 0;
  if (DL_GetCount(handle, &count) != 0) return false;
  infos->assign(std::max<size_t>(count, 1), RomInfo{});
  if (DL_Rom_GetInfoAll(handle, infos->data(), static_cast<uint16_t>(infos->size())) != 0) {
    return false;
  }
  infos->resize(count);
  return true;
}

// The same for a configuration-file load (its bootloader apart).
bool ConfigFileImages(DL_HANDLE handle, std::vector<RomInfoEx>* infos) {
  uint16_t count = 0;
  if (DL_GetCount_Ex(handle, &count) != 0) return false;
  infos->assign(std::max<size_t>(count, 1), RomInfoEx{});
  if (DL_Rom_GetInfoAll_Ex(handle, infos->data(), static_cast<uint16_t>(infos->size())) != 0) {
    return false;
  }
  infos->resize(count);
  return true;
}

}  // namespace

std::vector<std::string> GetDownloadList(const DownloadSetting& setting) {
  const DownloadKestrinParameter& parameter = setting.GetParameter();
  std::vector<std::string> list;
  if (!parameter.IsArray(kListKey)) return list;
  const size_t count = parameter.GetArraySize(kListKey);
  for (size_t i = 0; i < count; ++i) list.push_back(parameter.GetElementString(kListKey, i));
  return list;
}

DownloadHandle::DownloadHandle(const DownloadSetting& setting) {
  try {
    Build(setting);
  } catch (...) {
    Release();
    throw;
  }
}

void DownloadHandle::Build(const DownloadSetting& setting) {
  Line("DownloadHandle::DownloadHandle");
  const DownloadKestrinParameter& parameter = setting.GetParameter();
  const std::string path = parameter.GetString("scatter-file-path");

  RomSetting romSetting{};
  const int parsed = RomSetting_Load(path.c_str(), &romSetting, 0);
  if (parsed != 0 || romSetting.m_version == 0) {
    Line("Invalid scatter/config file");
    throw std::runtime_error(
        "Invalid scatter/config file \"" + path + "\" (" + setting.GetScatterFileSource() +
        "): " + Kolm_StatusToString(parsed != 0 ? parsed : S_KOLM_INVALID_ARGUMENTS));
  }

  DL_Create(&m_Handle);
  const int created = DL_CreateROMEntries(m_Handle, &romSetting);
  if (created != 0) {
    g_Logger.SetLevel(1) << "DL_CreateROMEntries failed: " << Kolm_StatusToString(created)
                         << std::endl;
  }
  const bool configFile = romSetting.m_version == 1;
  const int loaded = configFile ? DL_AutoLoadRomImagesByFile(m_Handle, path.c_str(), 3, 1)
                                : DL_AutoLoadRomImages(m_Handle);
  if (loaded != 0) Line("Failed to load ROM files");
  const int packet = parameter.GetInt("packet-length");
  if (DL_SetPacketLength(m_Handle, packet < 0 ? 0 : static_cast<uint32_t>(packet)) != 0) {
    g_Logger.SetLevel(1) << "DL_SetPacketLength() failed: packet-length " << packet
                         << " is not from " << kMinPacketLength << " to " << kMaxPacketLength
                         << std::endl;
    Release();
    return;
  }

  const std::vector<std::string> list = GetDownloadList(setting);
  g_Logger.SetLevel(1) << "[DownloadList List] of " << path << std::endl;
  for (size_t i = 0; i < list.size(); ++i) {
    g_Logger.SetLevel(1) << i << ": " << list[i] << std::endl;
  }
  // A load whose entries could not be made holds no image to check the
  // list against: its own reason is the error.
  if (created != 0) CheckImagesReady(setting);
  CheckDownloadList(setting, list, configFile);

  const bool enabled = configFile ? EnableConfigFileImages(list) : EnableScatterImages(list);
  if (!enabled) return;
  PrintImages();
  if (m_Handle != nullptr) CheckImagesReady(setting);
}

DownloadHandle::~DownloadHandle() {
  Release();
}

void DownloadHandle::Release() {
  if (m_Handle == nullptr) return;
  DL_Rom_UnloadAll(m_Handle);
  DL_Destroy(&m_Handle);
  m_Handle = nullptr;
}

// Every item of the list names an image of the load (or its secure RO data,
// or a configuration-file load's bootloader), and the list names at least
// one: a mistyped item would leave its image unwritten and the run would
// still succeed.
void DownloadHandle::CheckDownloadList(const DownloadSetting& setting,
                                       const std::vector<std::string>& list, bool configFile) {
  std::vector<std::string> names;
  std::vector<RomInfo> infos;
  if (ScatterImages(m_Handle, &infos)) {
    for (const RomInfo& info : infos) names.push_back(FieldText(info.m_name));
  }
  uint32_t flags = 0;
  if (configFile && DL_BL_GetInfo(m_Handle, &flags) == 0 && (flags & 1u) != 0 &&
      !Lists(names, kBootloaderItem)) {
    names.push_back(kBootloaderItem);
  }
  std::string held;
  for (const std::string& name : names) held += (held.empty() ? "" : ", ") + name;
  const std::string load = "\"" + setting.GetParameter().GetString("scatter-file-path") + "\"";
  if (list.empty()) {
    throw std::runtime_error("The download list (" + setting.GetDownloadListSource() +
                             ") names no image; the load " + load + " holds " + held);
  }
  for (const std::string& item : list) {
    if (item == kSecureRoItem || Lists(names, item)) continue;
    throw std::runtime_error("The download item \"" + item + "\" (" +
                             setting.GetDownloadListSource() + ") names no image of the load " +
                             load + ", which holds " + held + " (names are case-sensitive)");
  }
}

bool DownloadHandle::EnableConfigFileImages(const std::vector<std::string>& list) {
  uint32_t flags = 0;
  DL_BL_GetInfo(m_Handle, &flags);
  if ((flags & 1u) != 0) {
    if (DL_BL_SetEnableAttr(m_Handle, Lists(list, kBootloaderItem) ? 1 : 0) != 0) {
      Line("DL_BL_SetEnableAttr() failed");
      Release();
      return false;
    }
  }
  std::vector<RomInfoEx> infos;
  if (!ConfigFileImages(m_Handle, &infos)) return true;
  for (size_t i = 0; i < infos.size(); ++i) {
    const int enable = Lists(list, FieldText(infos[i].m_name)) ? 1 : 0;
    if (DL_Rom_SetEnableAttr_Ex(m_Handle, static_cast<uint16_t>(i), enable) != 0) {
      Line("DL_Rom_SetEnableAttr() failed");
      Release();
      return false;
    }
  }
  return true;
}

bool DownloadHandle::EnableScatterImages(const std::vector<std::string>& list) {
  std::vector<RomInfo> infos;
  if (!ScatterImages(m_Handle, &infos)) return true;
  for (size_t i = 0; i < infos.size(); ++i) {
    const int enable = Lists(list, FieldText(infos[i].m_name)) ? 1 : 0;
    if (DL_Rom_SetEnableAttr(m_Handle, static_cast<uint16_t>(i), enable) != 0) {
      Line("DL_Rom_SetEnableAttr() failed");
      Release();
      return false;
    }
  }
  return true;
}

void DownloadHandle::PrintImages() {
  uint16_t count = 0;
  if (DL_GetCount(m_Handle, &count) != 0) return;
  std::vector<RomInfo> infos;
  if (!ScatterImages(m_Handle, &infos)) {
    Line("DL_Rom_GetInfoAll() failed");
    Release();
    return;
  }
  for (const RomInfo& info : infos) {
    g_Logger.SetLevel(1) << "    (" << (info.m_enable != 0 ? "v" : "x") << ")";
    if (info.m_rom_kind >= ROM_KIND_ERROR_FIRST && info.m_rom_kind <= ROM_KIND_ERROR_LAST) {
      g_Logger << "Error:";
    }
    g_Logger << FieldText(info.m_name) << " " << std::endl;
  }
}

void DownloadHandle::CheckImagesReady(const DownloadSetting& setting) {
  const std::string path = setting.GetParameter().GetString("scatter-file-path");
  RomInfo info{};
  const int status = DL_IsReady(m_Handle, &info, 0);
  if (status == 0) return;
  std::string what = "The load of \"" + path + "\" (" + setting.GetScatterFileSource() + ")";
  if (info.m_name[0] != '\0') {
    what += " cannot use its image " + FieldText(info.m_name);
    if (info.m_filepath[0] != '\0') what += " (\"" + FieldText(info.m_filepath) + "\")";
  } else {
    what += " is not ready";
  }
  const std::string reason = FieldText(info.m_error_text);
  throw std::runtime_error(what + ": " + (reason.empty() ? Kolm_StatusToString(status) : reason));
}

}  // namespace ConsoleMode
