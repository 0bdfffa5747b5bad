#include "params/download_parameter.h"

#include "common/log_sink.h"

void EnterFormatActionNames(EnumTable& table) {
  table["NOT_FORMAT"] = NOT_FORMAT;
  table["FAT_FORMAT"] = FAT_FORMAT;
  table["NORMAL_MANUAL_FORMAT"] = NORMAL_MANUAL_FORMAT;
  table["EMMC_MANUAL_FORMAT"] = EMMC_MANUAL_FORMAT;
  table["REGION_FROMAT"] = REGION_FROMAT;
  table["TOTAL_FORMAT"] = TOTAL_FORMAT;
}

void EnterStorageTypeNames(EnumTable& table) {
  table["HW_STORAGE_NOR"] = HW_STORAGE_NOR;
  table["HW_STORAGE_NAND"] = HW_STORAGE_NAND;
  table["HW_STORAGE_EMMC"] = HW_STORAGE_EMMC;
}

void EnterNvramPartitionNames(EnumTable& table) {
  table["LNP_NONE"] = LNP_NONE;
  table["LNP_BACKUP_RESTORE"] = LNP_BACKUP_RESTORE;
  table["LNP_RESTORE_ONLY"] = LNP_RESTORE_ONLY;
}

void DownloadKestrinParameter::Init() {
  LogLine(kTraceLevel) << "DownloadKestrinParameter::Init()";
  KestrinParameter& p = *this;
  p["enable-watchdog-timer"] = "false";
  p["check-fat-range-before-download"] = "false";
  p["backup-linux-nvram-partition"] = "LNP_BACKUP_RESTORE";
  p["enable-nor-sf-safe-mode"] = "false";
  p["keep-cbr-region-intact"] = "false";
  p["scatter-file-path"] = "";
  p["packet-length"] = int32_t{4096};
  p["format-setting-choice$format-action"] = "NOT_FORMAT";
  p["format-setting-choice$storage"] = "HW_STORAGE_NOR";
  p["format-setting-choice$begin-address"] = int32_t{0};
  p["format-setting-choice$length"] = int32_t{33554432};
  InitEnum();
}

void DownloadKestrinParameter::InitEnum() {
  EnterFormatActionNames(m_FormatActionTable);
  EnterStorageTypeNames(m_StorageTypeTable);
  EnterNvramPartitionNames(m_NvramPartitionTable);
}

FORMAT_ACTION_TYPE_E DownloadKestrinParameter::StringToFormatAction(const EnumTable& table,
                                                                    const std::string& key) const {
  return static_cast<FORMAT_ACTION_TYPE_E>(StringToEnum(table, key, 0));
}

HW_StorageType_E DownloadKestrinParameter::StringToStorageType(const EnumTable& table,
                                                               const std::string& key) const {
  return static_cast<HW_StorageType_E>(StringToEnum(table, key, 0));
}

void DownloadKestrinParameter::FillDownloadArg(DownloadArg& arg, DL_HANDLE& handle) const {
  arg = DownloadArg{};
  arg.m_dl_handle = handle;

  const DownloadCallbacks& cb = m_Callbacks;
  arg.m_cb_download_flash_init = cb.m_DownloadFlashInit.callback;
  arg.m_cb_download_flash_init_arg = cb.m_DownloadFlashInit.user;
  arg.m_cb_download_flash = cb.m_DownloadFlash.callback;
  arg.m_cb_download_flash_arg = cb.m_DownloadFlash.user;
  arg.m_cb_download_partition_init = cb.m_DownloadPartitionInit.callback;
  arg.m_cb_download_partition_init_arg = cb.m_DownloadPartitionInit.user;
  arg.m_cb_download_partition = cb.m_DownloadPartition.callback;
  arg.m_cb_download_partition_arg = cb.m_DownloadPartition.user;
  arg.m_cb_download_bootloader_init = cb.m_DownloadBootloaderInit.callback;
  arg.m_cb_download_bootloader_init_arg = cb.m_DownloadBootloaderInit.user;
  arg.m_cb_download_bootloader = cb.m_DownloadBootloader.callback;
  arg.m_cb_download_bootloader_arg = cb.m_DownloadBootloader.user;
  arg.m_cb_post_process_prompt = cb.m_PostProcessPrompt.callback;
  arg.m_cb_post_process_prompt_arg = cb.m_PostProcessPrompt.user;
  arg.m_cb_fat_changed = cb.m_FatChanged.callback;
  arg.m_cb_fat_changed_arg = cb.m_FatChanged.user;
  arg.m_cb_update_param_init = cb.m_UpdateParamInit.callback;
  arg.m_cb_update_param_init_arg = cb.m_UpdateParamInit.user;
  arg.m_cb_update_param = cb.m_UpdateParam.callback;
  arg.m_cb_update_param_arg = cb.m_UpdateParam.user;
  arg.m_cb_format_init = cb.m_FormatInit.callback;
  arg.m_cb_format_init_arg = cb.m_FormatInit.user;
  arg.m_cb_format = cb.m_Format.callback;
  arg.m_cb_format_arg = cb.m_Format.user;
  arg.m_cb_format_report = cb.m_FormatReport.callback;
  arg.m_cb_format_report_arg = cb.m_FormatReport.user;
  arg.m_cb_post_process_init = cb.m_PostProcessInit.callback;
  arg.m_cb_post_process_init_arg = cb.m_PostProcessInit.user;
  arg.m_cb_post_process = cb.m_PostProcess.callback;
  arg.m_cb_post_process_arg = cb.m_PostProcess.user;
  arg.m_cb_pre_format_init = cb.m_PreFormatInit.callback;
  arg.m_cb_pre_format_init_arg = cb.m_PreFormatInit.user;
  arg.m_cb_pre_format = cb.m_PreFormat.callback;
  arg.m_cb_pre_format_arg = cb.m_PreFormat.user;

  arg.m_enable_fat_range_check_before_dl = GetBool("check-fat-range-before-download") ? 1 : 0;
  arg.m_backup_nvram_partition = static_cast<LINUX_NVRAM_PARTITION_OPTION>(
      StringToEnum(m_NvramPartitionTable, "backup-linux-nvram-partition", 0));
  arg.m_nor_safe_mode = GetBool("enable-nor-sf-safe-mode") ? 1 : 0;
  arg.m_keep_cbr_region_intact = GetBool("keep-cbr-region-intact") ? 1 : 0;
  LogLine(kTraceLevel) << "# m_enable_fat_range_check_before_dl:"
                       << arg.m_enable_fat_range_check_before_dl;

  if (!IsAbsent("format-setting-choice$format-action")) {
    const FORMAT_ACTION_TYPE_E action =
        StringToFormatAction(m_FormatActionTable, "format-setting-choice$format-action");
    const HW_StorageType_E storage =
        StringToStorageType(m_StorageTypeTable, "format-setting-choice$storage");
    if (storage == HW_STORAGE_NOR || storage == HW_STORAGE_NAND) {
      arg.m_format_begin_addr = GetUInt32("format-setting-choice$begin-address");
      arg.m_format_length = GetUInt32("format-setting-choice$length");
    }
    arg.m_format_after_download = (action == FAT_FORMAT || action == NORMAL_MANUAL_FORMAT) ? 1 : 0;
    arg.m_auto_format_fat = action == FAT_FORMAT ? 1 : 0;
  }

  arg.m_check_target_resource_layout = 1;
  arg.m_check_bbchip_eco_version = 0;
  arg.m_sequential_download = 0;
  if (GetBool("enable-watchdog-timer")) {
    arg.m_enable_wdt_timeout = 1;
    arg.m_wdt_timeout_ms = 5000;
  }
  LogLine(kTraceLevel) << "# m_enable_wdt_timeout:" << arg.m_enable_wdt_timeout;
}

void DownloadKestrinParameter::ClearDownloadResult(DownloadResult& result) const {
  result = DownloadResult{};
}
