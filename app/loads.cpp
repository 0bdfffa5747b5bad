#include "app/loads.h"

#include <cerrno>
#include <vector>

#include "app/file_helpers.h"
#include "app/load_paths.h"
#include "app/tool_state.h"
#include "engine/kolm_error_table.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/application.h"
#include "platform/vcl/ini_file.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "ui/main_form.h"

namespace {

void Tell(const AnsiString& text) {
  vcl::ShowMessage(text);
}

AnsiString Quoted(const AnsiString& text) {
  return "\"" + text + "\"";
}

// Clears one side file's slot and reads it again when the file is there.
void ReadSideFile(const AnsiString& path, uint32_t& enable, AnsiString& slot_path, uint32_t& length,
                  uint8_t*& buffer) {
  enable = 0;
  slot_path = AnsiString();
  length = 0;
  delete[] buffer;
  buffer = nullptr;
  if (!ProgramFileExists(path)) return;
  if (ReadWholeFile(path.c_str(), &buffer, &length) == FILE_OK) {
    enable = 1;
    slot_path = path;
  }
}

uint32_t ReadPin(vcl::TIniFile& ini, const char* key) {
  const int value = ini.ReadInteger("GPIO", key, static_cast<int>(GPS_PIN_NOT_GIVEN));
  return static_cast<uint32_t>(value);
}

void ReadGpsFolder(ParamDownloadConfig_T& p, const AnsiString& folder) {
  const AnsiString gps = JoinPath(folder, "GPS");
  if (!ProgramFolderExists(gps)) {
    p.m_gps_folder_found = 0;
    // A load without a GPS folder has no firmware to write.
    p.m_gps_enable = 0;
    return;
  }
  p.m_gps_folder_found = 1;
  AnsiString firmware = JoinPath(gps, "M-core");
  if (!ProgramFileExists(firmware)) {
    const std::vector<std::string> bins = win::FindFiles(win::MapPath(gps.str()), "*.bin");
    firmware = bins.empty() ? AnsiString() : JoinPath(gps, bins.front());
  }
  const AnsiString ini_path = JoinPath(gps, "gps.ini");
  if (firmware.IsEmpty() || !ProgramFileExists(ini_path)) {
    p.m_gps_enable = 0;
    return;
  }
  p.m_gps_enable = 1;
  p.m_gps_folder = gps;
  p.m_gps_firmware_path = firmware;
  p.m_gps_ini_path = ini_path;
  uint32_t length = 0;
  p.m_gps_firmware_len = GetFileLength(firmware.c_str(), &length, nullptr) == FILE_OK ? length : 0;
  vcl::TIniFile ini(win::MapPath(ini_path.str()));
  p.m_gpio_gps_power_pin = ReadPin(ini, "gpio_gps_power_pin");
  p.m_gpio_gps_reset_pin = ReadPin(ini, "gpio_gps_reset_pin");
  p.m_gpio_gps_standby_pin = ReadPin(ini, "gpio_gps_standby_pin");
  p.m_gpio_gps_32k_pin = ReadPin(ini, "gpio_gps_32k_pin");
}

}  // namespace

bool NotForUsb(DL_HANDLE handle, uint32_t kind) {
  if (!g_UsbDownload) return false;
  SecureInfo info{};
  DL_GetSecureInfo(handle, &info);
  return IsRomKindWithoutUsb(kind, info.m_usb_dl_flag1 != 0, info.m_usb_dl_flag2 != 0);
}

bool LoadDownloadAgent(const AnsiString& path) {
  const int status =
      DA_Load(g_DaHandle, path.c_str(), g_DebugDaMode ? DA_LOAD_TEST_MODE : DA_LOAD_SIGNED);
  if (status == S_DONE) {
    if (MainForm != nullptr) MainForm->ShowDaPath(path);
    return true;
  }
  if (status == S_KOLM_BUSY) {
    Tell("Program is busy! It can not reload DA right now.");
  } else if (status == S_DA_INVALID_FORMAT) {
    Tell(" " + Quoted(path) + " is not a valid DA format!");
  } else {
    Tell("Failed to load DA " + Quoted(path) + "!");
  }
  return false;
}

bool LoadScatterOrConfigFile(const AnsiString& path, bool load_images, MultiLoadNode& node) {
  RomSetting setting{};
  if (RomSetting_Load(path.c_str(), &setting, 0) != S_DONE || setting.m_version == 0) {
    // The library names the file, the line and what was wrong.
    const AnsiString reason(setting.m_error_text);
    Tell(reason.IsEmpty() ? AnsiString("Invalid scatter/config file")
                          : "Invalid scatter/config file\n\n" + reason);
    return false;
  }
  node.m_RomSettingVersion = static_cast<int>(setting.m_version);
  const int status = DL_CreateROMEntries(node.m_DlHandle, &setting);
  const AnsiString head = "Failed to load this scatter file " + Quoted(path) + ".\n\n";
  switch (status) {
    case S_DONE:
      break;
    case S_KOLM_BUSY:
      Tell("Program is busy. Can not reload a scatter/config file right now.");
      return false;
    case S_SCAT_ADDR_NOT_WORD_ALIGNED:
      Tell(head + "The start address of one load region is not word-aligned.");
      return false;
    case S_SCAT_OFFSET_NOT_WORD_ALIGNED:
      Tell(head + "The address offset of one load region is not word-aligned.");
      return false;
    case S_SCAT_ADDR_NOT_ASCENDING:
      Tell(head + "The region start addresses is not in ascending order.");
      return false;
    default: {
      // The reason, as the error messages explain it, after the text.
      const KolmErrorRow* row = FindKolmErrorRow(status);
      const AnsiString reason = row != nullptr && row->explanation[0] != '\0'
                                    ? AnsiString(row->explanation)
                                    : AnsiString(Kolm_StatusToString(status));
      Tell("Failed to create ROM entries\n\n" + reason);
      return false;
    }
  }
  if (load_images) {
    const int loaded = setting.m_version == ROM_SETTING_CONFIG_FILE
                           ? DL_AutoLoadRomImagesByFile(node.m_DlHandle, path.c_str(), 3, 1)
                           : DL_AutoLoadRomImages(node.m_DlHandle);
    if (loaded != S_DONE) {
      Tell("Failed to load ROM files");
      return false;
    }
  }
  return true;
}

void ReadSideFiles(MultiLoadNode& node, const AnsiString& scatter_path) {
  ParamDownloadConfig_T& p = node.m_ParamConfig;
  const AnsiString folder = FolderPart(scatter_path);
  ReadSideFile(JoinPath(folder, "SECURE_RO"), p.m_sec_ro_enable, p.m_sec_ro_path, p.m_sec_ro_len,
               p.m_sec_ro_buf);
  ReadSideFile(JoinPath(folder, "CUST_PARA"), p.m_cust_para_enable, p.m_cust_para_path,
               p.m_cust_para_len, p.m_cust_para_buf);
  ReadGpsFolder(p, folder);
}

bool ParamListWanted(const MultiLoadNode& node, bool after_scatter_load, bool* known) {
  SecureInfo info{};
  *known = DL_GetSecureInfo(node.m_DlHandle, &info) == S_DONE;
  if (!*known) return false;
  if (info.m_param_files_needed) return true;
  if (info.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD &&
      node.m_ParamConfig.m_gps_folder_found) {
    return true;
  }
  return after_scatter_load && info.m_rom_setting_version == SECURE_INFO_CONFIG_LOAD &&
         info.m_storage_type == HW_STORAGE_NOR;
}

namespace {

// Step 4 of a history reload from DL_Rom_GetInfo on: the enable flag, then
// the error and USB rules. False when the entry cannot be read.
bool ApplyImageEnable(DL_HANDLE handle, uint16_t index, bool enable) {
  RomInfo info{};
  if (DL_Rom_GetInfo(handle, index, &info) != S_DONE) {
    Tell("Can NOT Get ROM Info. ");
    return false;
  }
  DL_Rom_SetEnableAttr(handle, index, enable ? 1 : 0);
  if (IsRomErrorKind(info.m_rom_kind) || NotForUsb(handle, info.m_rom_kind)) {
    DL_Rom_SetEnableAttr(handle, index, 0);
  }
  return true;
}

bool ScatterFilePresent(const AnsiString& scatter) {
  if (GetLongPathFileAttributes(scatter) != INVALID_FILE_ATTRIBUTES) return true;
  Tell(AnsiString::Format("Scatter: %s\n%s", GetSystemErrorText(errno).c_str(), scatter.c_str()));
  return false;
}

bool ImageFilesPresent(const DownloadSet& set, bool allow_nodl) {
  for (size_t i = 0; i < set.m_BinFiles.size(); ++i) {
    const DownloadBinFile& file = set.m_BinFiles[i];
    if (!file.m_Enable || file.m_Filepath.IsEmpty()) continue;
    if (allow_nodl && file.m_Filepath == "__NODL") continue;
    if (GetLongPathFileAttributes(file.m_Filepath) != INVALID_FILE_ATTRIBUTES) continue;
    Tell(AnsiString::Format("File[%d] %s\n%s", static_cast<int>(i),
                            GetSystemErrorText(errno).c_str(), file.m_Filepath.c_str()));
    return false;
  }
  return true;
}

}  // namespace

bool LoadDownloadSetIntoNode(const DownloadSet& set, MultiLoadNode& node, LoadFolders* folders) {
  if (!ScatterFilePresent(set.m_Scatter)) return false;
  if (!ImageFilesPresent(set, true)) return false;
  if (!LoadScatterOrConfigFile(set.m_Scatter, false, node)) return false;
  node.m_ScatterPath = set.m_Scatter;
  if (folders != nullptr) folders->last_scatter_folder = FolderPart(set.m_Scatter);

  for (size_t j = 0; j < set.m_BinFiles.size() && j < KOLM_MAX_ROM_ENTRIES; ++j) {
    const DownloadBinFile& file = set.m_BinFiles[j];
    const uint16_t index = static_cast<uint16_t>(j);
    if (file.m_Filepath.IsEmpty()) {
      DL_Rom_SetEnableAttr(node.m_DlHandle, index, 0);
      Tell(AnsiString::Format("The path of File[%d] is NOT set!\n", static_cast<int>(j)));
      continue;
    }
    if (DL_Rom_Load(node.m_DlHandle, index, file.m_Filepath.c_str()) != S_DONE && file.m_Enable) {
      DL_Rom_SetEnableAttr(node.m_DlHandle, index, 0);
      Tell(AnsiString::Format("Failed to load File[%d]!\n\n%s", static_cast<int>(j),
                              file.m_Filepath.c_str()));
      continue;
    }
    if (!ApplyImageEnable(node.m_DlHandle, index, file.m_Enable)) break;
    if (j == 0 && folders != nullptr) folders->scatter_folder = FolderPart(file.m_Filepath);
  }

  SecureInfo info{};
  DL_GetSecureInfo(node.m_DlHandle, &info);
  if (info.m_rom_setting_version == SECURE_INFO_SCATTER_LOAD) ReadSideFiles(node, set.m_Scatter);
  return true;
}

DownloadSet DownloadSetOfNode(const MultiLoadNode& node) {
  DownloadSet set;
  set.m_Scatter = node.m_ScatterPath;
  uint16_t count = 0;
  if (DL_GetCount(node.m_DlHandle, &count) != S_DONE || count == 0) return set;
  std::vector<RomInfo> infos(KOLM_MAX_ROM_ENTRIES);
  if (DL_Rom_GetInfoAll(node.m_DlHandle, infos.data(), KOLM_MAX_ROM_ENTRIES) != S_DONE) return set;
  const size_t n = count < KOLM_MAX_ROM_ENTRIES ? count : KOLM_MAX_ROM_ENTRIES;
  for (size_t i = 0; i < n; ++i) {
    set.m_BinFiles.push_back({AnsiString(infos[i].m_filepath), infos[i].m_enable != 0});
  }
  return set;
}

int BuildLoadCaption(const MultiLoadNode& node, AnsiString* project_id, AnsiString* flash_name,
                     AnsiString* flash_id, AnsiString* caption) {
  char project[128] = {};
  char name[128] = {};
  DL_GetProjectId(node.m_DlHandle, project, sizeof project);
  DL_GetFlashName(node.m_DlHandle, name, sizeof name);
  *project_id = project;
  *flash_name = name;
  *flash_id = AnsiString();
  *caption = *project_id;
  if (g_MultiMemory != 1) return 0;
  char id[40] = {};
  const int result = DL_GetFlashId(node.m_DlHandle, id, sizeof id);
  if (result == S_DONE) {
    *flash_id = id;
    *caption += " [(" + *flash_id + ") " + *flash_name + "]";
  } else {
    *caption += " [" + *flash_name + "]";
  }
  return result;
}

AnsiString TreeTextOfLoad(const MultiLoadNode& node, const AnsiString& caption) {
  if (DL_IsEncrypted(node.m_DlHandle) != 0) return " [Encrypted Bins]";
  if (caption == " []") return " [Unknown Bins]";
  return caption;
}

void ShowDuplicateLoadMessage(int status, int flash_id_result, const AnsiString& project_id,
                              const AnsiString& flash_name, const AnsiString& flash_id) {
  if (status == S_DL_LIST_SAME_FLASH_ID) {
    if (flash_id_result == S_DONE && !flash_id.IsEmpty()) {
      Tell("Load for " + project_id + " project and " + flash_id + " flash already exists!");
    } else {
      Tell("Load for " + project_id + " project and " + flash_name + " flash ID already exists!");
    }
  } else if (status == S_DL_LIST_SAME_BB_CHIP_VERSION) {
    Tell("Load for " + project_id + " already exists!");
  }
}
