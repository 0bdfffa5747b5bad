// ZELTO_UploadFiles: the files of the [Upload] section into the phone, then
// the phone's IMEI numbers and MAC address back to the caller.

#include <algorithm>
#include <string>
#include <vector>

#include "norvane/zelto/backup_ini.h"
#include "norvane/zelto/backup_list.h"
#include "norvane/zelto/debug_log.h"
#include "norvane/zelto/eng_client.h"
#include "norvane/zelto/library_state.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

using zelto::CallScope;
using zelto::StatusOf;

int ZELTO_UploadFiles(const ZeltoUploadArg* arg, ZeltoStopFlag* stop) {
  CallScope call("ZELTO_UploadFiles", true, stop);
  if (call.status() != ZELTO_OK) return call.status();
  if (arg == nullptr || arg->m_pIniFilePath == nullptr || arg->m_pIniFilePath[0] == '\0') {
    return call.Finish(ZELTO_INVALID_ARGUMENT);
  }
  zelto::BackupIni ini;
  std::string error;
  if (!zelto::ReadBackupIni(win::MapPath(arg->m_pIniFilePath), &ini, &error)) {
    zelto::Log("  " + error);
    return call.Finish(ZELTO_INI_FILE_ERROR);
  }
  // Every file is read before the first goes out.
  std::vector<std::vector<uint8_t>> contents;
  uint64_t total_bytes = 0;
  for (const auto& [name, path] : ini.uploads) {
    std::vector<uint8_t> bytes;
    if (!win::ReadRegularFile(path, zelto::kMaxFactoryFileBytes, &bytes)) {
      zelto::Log("  cannot read " + path);
      return call.Finish(ZELTO_FILE_READ_ERROR);
    }
    total_bytes += bytes.size();
    contents.push_back(std::move(bytes));
  }
  const uint32_t total32 = static_cast<uint32_t>(std::min<uint64_t>(total_bytes, UINT32_MAX));
  zelto::EngClient eng(call.line(), call.stop());
  const uint8_t files = static_cast<uint8_t>(std::min<size_t>(ini.uploads.size(), 255));
  uint64_t sent_before = 0;
  for (size_t i = 0; i < ini.uploads.size(); ++i) {
    const uint32_t index = static_cast<uint32_t>(i + 1);
    auto progress = [&](uint64_t done, uint64_t) {
      if (arg->m_cb_percent == nullptr || total_bytes == 0) return;
      const uint64_t all = sent_before + done;
      arg->m_cb_percent(static_cast<uint8_t>(all * 100 / total_bytes),
                        static_cast<uint32_t>(std::min<uint64_t>(all, UINT32_MAX)), total32, index,
                        arg->m_cb_percent_arg);
    };
    const int status =
        StatusOf(eng.WriteFile(wire::EngArea::Upload, ini.uploads[i].first, contents[i], progress));
    if (status != ZELTO_OK) return call.Finish(status);
    sent_before += contents[i].size();
    zelto::Log("  uploaded " + ini.uploads[i].first);
    if (arg->m_cb_file_progress != nullptr) {
      arg->m_cb_file_progress(files, static_cast<uint8_t>(std::min<uint32_t>(index, 255)),
                              arg->m_cb_file_progress_arg);
    }
  }
  std::vector<std::pair<std::string, std::string>> imeis;
  std::string mac, message;
  const int status = StatusOf(eng.GetIds(&imeis, &mac, &message));
  if (status != ZELTO_OK) return call.Finish(status);
  if (arg->m_cb_imei_list != nullptr && !imeis.empty()) {
    std::vector<const char*> names, values;
    for (const auto& [name, value] : imeis) {
      names.push_back(name.empty() ? nullptr : name.c_str());
      values.push_back(value.empty() ? nullptr : value.c_str());
    }
    arg->m_cb_imei_list(static_cast<uint32_t>(imeis.size()), names.data(), values.data(),
                        arg->m_cb_imei_list_arg);
  }
  if (arg->m_cb_mac_address != nullptr && !mac.empty()) {
    arg->m_cb_mac_address(message.c_str(), mac.c_str(), arg->m_cb_mac_address_arg);
  }
  return ZELTO_OK;
}
